/*
 * Checks that repainting just the parts of a screen a change has marked gives the same pixels as
 * drawing the whole screen. A table pairs small changes with the kind of damage each should leave.
 * The first test draws a picture, empties the shared damage record, applies one change and takes
 * the record again. It then brings the old picture up to date from that record and compares it
 * with a fresh one. The second test calls the area drawing directly, to see that it keeps within
 * its strip and reports moving parts only where they lie.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// A screen with text, a shadowed box, a scrolled list and a spinner; each case changes it one
// way. Drawing only the marked areas over the picture before must give the picture a whole
// redraw gives.
struct Screen {
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    std::shared_ptr<UILabel> title = std::make_shared<UILabel>(CGRectMake(20, 30, 200, 30));
    std::shared_ptr<UIView> box = std::make_shared<UIView>(CGRectMake(40, 100, 80, 60));
    std::shared_ptr<UIScrollView> list =
        std::make_shared<UIScrollView>(CGRectMake(0, 200, 320, 200));
    // The frame is in the list's content: with the list at y 200 and no scrolling, the row appears
    // at 350 on the screen.
    std::shared_ptr<UILabel> row = std::make_shared<UILabel>(CGRectMake(10, 150, 300, 40));
    std::shared_ptr<UIActivityIndicatorView> spinner = std::make_shared<UIActivityIndicatorView>();

    Screen() {
        window->setBackgroundColor(UIColor::whiteColor());
        title->setText("青梧竞答赛");
        window->addSubview(title);
        box->setBackgroundColor(UIColor::redColor());
        // The shadow reaches past the frame: the offset alone takes the right edge from 120 to 123
        // and the bottom from 160 to 165, and the blur goes further. Damage limited to the frame
        // would leave traces of it.
        box->layer().shadowOpacity = 0.6;
        box->layer().shadowRadius = 4;
        box->layer().shadowOffset = {3, 5};
        window->addSubview(box);
        list->setBackgroundColor(UIColor::grayColor());
        list->setContentSize({320, 800});
        row->setText("第一题");
        row->setBackgroundColor(UIColor::colorWithRed(1, 0.9, 0.2, 1));
        list->addSubview(row);
        window->addSubview(list);
        spinner->setCenter({280, 440});
        window->addSubview(spinner);
    }
};

// The change runs once on a fresh Screen, between the picture before and the comparison.
struct Case {
    std::string what;
    std::function<void(Screen&)> change;
    // Whether the screen stands turned (the test screen's way) from before the first picture.
    bool landscape = false;
    // Whether the change marks the whole screen rather than areas of it.
    bool whole = false;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"new text", [](Screen& s) { s.title->setText("欢迎来到青梧竞答赛"); }},
        {"a shadowed box moved", [](Screen& s) { s.box->setFrame(CGRectMake(150, 90, 80, 60)); }},
        {"a box hidden", [](Screen& s) { s.box->setHidden(true); }},
        {"a list scrolled",
         [](Screen& s) {
             // The row's own frame stays the same, yet on the screen it moves from y 350 to 250,
             // so both places need drawing.
             s.list->setContentOffset({0, 100});
         }},
        {"a view added and one removed",
         [](Screen& s) {
             auto badge = std::make_shared<UIView>(CGRectMake(250, 20, 30, 30));
             badge->setBackgroundColor(UIColor::blueColor());
             s.window->addSubview(badge);
             // The title's old place (x 20 to 220) and the badge (x 250 to 280) lie apart, so both
             // must be marked.
             s.title->removeFromSuperview();
         }},
        {"a spinner started", [](Screen& s) { s.spinner->startAnimating(); }},
        {"turned already: a box moved and new text",
         [](Screen& s) {
             s.box->setFrame(CGRectMake(150, 90, 80, 60));
             s.title->setText("横屏");
         },
         true},
        {"turned to landscape, then text",
         [](Screen& s) {
             // The text set after the turn must not reduce the whole-screen mark to an area.
             UIApplication::sharedApplication()->setStatusBarOrientation(
                 UIInterfaceOrientation::LandscapeRight);
             s.title->setText("横屏");
         },
         false, true},
    };
    return table;
}

class DamageDrawingTest : public VirtualTime {
  protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the resets run between the two.
        VirtualTime::SetUp();
        UIScreen::mainScreen()->reset();
        UIApplication::reset();
    }
    void TearDown() override {
        UIApplication::reset();
        VirtualTime::TearDown();
    }
};

TEST_F(DamageDrawingTest, DrawingTheMarkedAreasGivesThePictureOfAWholeRedraw) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // The last two cases both turn the screen; the final one must begin upright for its turn
        // to count as a change.
        UIApplication::reset();
        Screen screen;
        if (c.landscape)
            UIApplication::sharedApplication()->setStatusBarOrientation(
                UIInterfaceOrientation::LandscapeRight);
        cairo_surface_t* shown = ScreenRenderer::renderSurface(screen.window.get(), 2);
        // Drops the marks left by building the screen and by an early turn, so that the next take
        // holds the change alone.
        DisplayChanges::take();
        c.change(screen);
        DisplayChanges::Damage damage = DisplayChanges::take();
        // A small change marked as whole would pass the pixel comparison without testing area
        // drawing.
        EXPECT_EQ(damage.whole, c.whole);
        if (damage.whole) {
            // The result takes the place of the old picture, so one destroy at the end covers
            // either branch.
            shown = ScreenRenderer::renderSurface(screen.window.get(), 2, shown);
        } else {
            ASSERT_FALSE(damage.areas.empty());
            // Damage comes in points and is drawn in pixels, hence the same scale of 2 as the
            // picture.
            auto areas = ScreenRenderer::pixelAreas(damage.areas, 2);
            std::vector<MovingPart> moving;
            ScreenRenderer::renderAreas(screen.window.get(), 2, shown, areas, &moving);
        }
        cairo_surface_t* whole = ScreenRenderer::renderSurface(screen.window.get(), 2);
        EXPECT_TRUE(ScreenRenderer::samePixels(shown, whole));
        cairo_surface_destroy(whole);
        cairo_surface_destroy(shown);
    }
}

TEST_F(DamageDrawingTest, AStripDrawnAgainLeavesTheRestAsItWasAndFindsTheMovingParts) {
    Screen screen;
    screen.spinner->startAnimating();
    cairo_surface_t* shown = ScreenRenderer::renderSurface(screen.window.get(), 2);
    // Paint a mark outside the strip: drawing the strip must not touch it.
    cairo_t* cr = cairo_create(shown);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(shown);
    std::vector<MovingPart> moving;
    // These areas are already in pixels: the strip is the bottom right corner of a 640 by 960
    // picture.
    ScreenRenderer::renderAreas(screen.window.get(), 2, shown, {CGRectMake(500, 840, 140, 120)},
                                &moving);
    auto* corner = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shown));
    // Opaque green with alpha in the top byte; the first pixel needs no stride.
    EXPECT_EQ(corner[0], 0xFF00FF00u) << "outside the strip";
    ASSERT_EQ(moving.size(), 1u);
    // The spinner's centre (280, 440) is pixel (560, 880), the middle of this square.
    EXPECT_TRUE(moving[0].area.intersects(CGRectMake(540, 860, 40, 40)));
    // Emptied so that the spinner found by the first call cannot be taken for a result of the
    // second.
    moving.clear();
    ScreenRenderer::renderAreas(screen.window.get(), 2, shown, {CGRectMake(0, 0, 100, 100)},
                                &moving);
    EXPECT_TRUE(moving.empty()) << "the spinner lies outside this area";
    cairo_surface_destroy(shown);
}

}  // namespace
