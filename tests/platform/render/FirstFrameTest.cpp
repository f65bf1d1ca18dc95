/*
 * Checks a picture drawn ahead for a root view and a scale, and when it may still be handed over.
 * The tests call prepare for the fixture's window at scale 2, may let work run on the virtual-time
 * loop, and then call take. A surface that take returns belongs to the test, which destroys it.
 * The kept picture lives outside the fixture, so TearDown takes whatever is left before the next
 * test starts.
 */
#include "platform/render/FirstFrame.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

class FirstFrameTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIScreen::mainScreen()->reset();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->setBackgroundColor(UIColor::whiteColor());
        box = std::make_shared<UIView>(CGRectMake(20, 40, 100, 60));
        box->setBackgroundColor(UIColor::redColor());
        window->addSubview(box);
    }
    void TearDown() override {
        // Nothing kept outlives the test.
        if (cairo_surface_t* left = FirstFrame::take(window.get(), 2)) cairo_surface_destroy(left);
        VirtualTime::TearDown();
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> box;
};

TEST_F(FirstFrameTest, TheKeptPictureIsTheScreenAsItWouldBeDrawnNowAndIsTakenOnce) {
    FirstFrame::prepare(window.get(), 2);
    cairo_surface_t* kept = FirstFrame::take(window.get(), 2);
    ASSERT_NE(kept, nullptr);
    cairo_surface_t* drawn = ScreenRenderer::renderSurface(window.get(), 2);
    // The window's 320 points at scale 2 make 640 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(kept), 640);
    EXPECT_TRUE(ScreenRenderer::samePixels(kept, drawn));
    cairo_surface_destroy(drawn);
    cairo_surface_destroy(kept);
    EXPECT_EQ(FirstFrame::take(window.get(), 2), nullptr);
}

// Work that changes nothing shown (a timer that only counts) leaves the picture current, and
// with it the time its moving parts move on.
TEST_F(FirstFrameTest, WorkThatChangesNothingShownLeavesThePictureCurrent) {
    auto spinner = std::make_shared<UIActivityIndicatorView>();
    window->addSubview(spinner);
    spinner->startAnimating();
    FirstFrame::prepare(window.get(), 2);
    int counted = 0;
    loop().performAfterDelay(0.01, [&] { ++counted; });
    // Passes the timer's 0.01 but stops short of the spinner's step at 1/12, about 0.083, so the
    // loop has worked while the picture is still right.
    advance(0.02);
    EXPECT_EQ(counted, 1);
    double moves = 0;
    cairo_surface_t* kept = FirstFrame::take(window.get(), 2, &moves);
    ASSERT_NE(kept, nullptr);
    cairo_surface_destroy(kept);
    // The value is a point on the loop's clock, not a wait from now: at 0.02 it is still 1/12, not
    // about 0.063.
    EXPECT_NEAR(moves, 1.0 / 12, 1e-9) << "the spinner's next step";
}

TEST_F(FirstFrameTest, APictureThatMayBeOutOfDateIsNotHandedOver) {
    auto other = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    struct Case {
        const char* what;
        std::function<void()> between;
        const UIView* root;
        double scale;
    };
    const Case cases[] = {
        {"a task changed a view",
         [this] {
             loop().post([this] { box->setAlpha(box->alpha() / 2); });
             loop().runOnce();
         },
         window.get(), 2},
        {"a timer moved a view",
         [this] {
             // Moves the centre from (70, 70) to (71, 0). Advancing by 0.2 carries the clock past
             // the 0.1 delay, so the move happens before take.
             loop().performAfterDelay(0.1, [this] { box->setCenter({box->center().x + 1, 0}); });
             advance(0.2);
         },
         window.get(), 2},
        {"the window has another scale", [] {}, window.get(), 1.5},
        {"the window shows another root", [] {}, other.get(), 2},
    };
    for (const auto& c : cases) {
        FirstFrame::prepare(window.get(), 2);
        c.between();
        // In the last two cases nothing in the window changes, so the second take, with the
        // prepared root and scale, finds nothing only because the first refusal dropped the
        // picture.
        EXPECT_EQ(FirstFrame::take(c.root, c.scale), nullptr) << c.what;
        // Refused, it is dropped, not kept for a later taker.
        EXPECT_EQ(FirstFrame::take(window.get(), 2), nullptr) << c.what;
    }
}

}  // namespace
