/*
 * Renders small view trees into bitmaps and checks chosen pixels, counts of dark or coloured
 * pixels, or whole pictures against each other. Tests add views to the fixture's white 320 x 480
 * window, render it, mostly at two pixels a point, and read the result through helpers that turn
 * points into pixels. Text is checked by where its ink lies, not by its exact shape. Resources,
 * text metrics, alert panels and the image cache are shared state, which the fixture resets around
 * each test. The web view and table tests build on the same fixture.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/render/FontBook.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

// Points are multiplied by the scale and cut to whole pixels: (25, 122) at scale 2 is pixel (50,
// 244). Nothing checks the bounds, so the caller must stay inside the bitmap and pass the scale it
// was rendered at.
Pixel at(const Bitmap& bitmap, double xPoints, double yPoints, double scale = 2) {
    int x = static_cast<int>(xPoints * scale), y = static_cast<int>(yPoints * scale);
    const std::uint8_t* p = &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The sum runs from 0 to 765, so dark means an average channel below 100.
bool dark(Pixel p) {
    return p.r + p.g + p.b < 300;
}

// More than 30 below pure white in the sum, so light grey text counts here though it is not dark.
bool inked(Pixel p) {
    return p.r + p.g + p.b < 255 * 3 - 30;
}

// Blue well above red. White, black and greys have equal channels and fail, whatever their
// brightness.
bool tinted(Pixel p) {
    return p.b - p.r > 100;
}

// How many pixels of a rectangle (in points) pass the check.
int countPixels(const Bitmap& bitmap, const CGRect& rect, bool (*check)(Pixel)) {
    // Fixed at 2, so the bitmap has to be rendered at that scale. The loop already walks in
    // pixels, hence the scale of 1 passed to at().
    const double scale = 2;
    int count = 0;
    for (int y = static_cast<int>(rect.minY() * scale); y < static_cast<int>(rect.maxY() * scale);
         ++y)
        for (int x = static_cast<int>(rect.minX() * scale);
             x < static_cast<int>(rect.maxX() * scale); ++x)
            count += check(at(bitmap, x, y, 1)) ? 1 : 0;
    return count;
}

int darkPixels(const Bitmap& bitmap, const CGRect& rect) {
    return countPixels(bitmap, rect, dark);
}

class ScreenRendererTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIScreen::mainScreen()->reset();
        // Points at the source tree's pictures, since imageNamed looks names up there. The cache
        // is cleared next so that no picture kept from an earlier test answers.
        Resources::setRoot(std::filesystem::path(QWJDS_SOURCE_DIR) / "resources");
        UIImage::clearCache();
        AlertPanel::dismissAllSilently();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->setBackgroundColor(UIColor::whiteColor());
    }
    void TearDown() override {
        AlertPanel::dismissAllSilently();
        // Undone here as well as in the test that installs the metrics, so an assertion that ends
        // that test early leaves nothing behind.
        UIFont::setTextMetrics(nullptr);
        Resources::setRoot({});
        UIImage::clearCache();
        VirtualTime::TearDown();
    }

    // Returns the view without adding it to the window; the caller chooses its parent. The colour
    // may be null for a view without a background.
    std::shared_ptr<UIView> box(const CGRect& frame, std::shared_ptr<UIColor> color) {
        auto view = std::make_shared<UIView>(frame);
        view->setBackgroundColor(std::move(color));
        return view;
    }

    std::shared_ptr<UIWindow> window;
};

TEST_F(ScreenRendererTest, LabelButtonAndImageShowWhereTheirFramesAre) {
    auto label = std::make_shared<UILabel>(CGRectMake(20, 20, 200, 30));
    label->setText("青梧竞答赛");
    window->addSubview(label);
    auto button = std::make_shared<UIButton>(CGRectMake(20, 100, 140, 44));
    button->setBackgroundImage(UIImage::imageNamed("qwj_challenge_btn_bg_normal.png"), 0);
    button->setTitle("开始", 0);
    window->addSubview(button);
    auto stars = std::make_shared<UIImageView>(UIImage::imageNamed("qw_5星.png"));
    // A missing picture would leave the image null and make the colour checks below meaningless,
    // so the test stops here.
    ASSERT_TRUE(stars->image());
    stars->setFrame(CGRectMake(200, 200, 90, 18));
    window->addSubview(stars);

    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    // 320 x 480 points at two pixels a point.
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 960);
    // The text inks its frame and nothing beside it.
    EXPECT_GT(darkPixels(shot, CGRectMake(20, 20, 120, 30)), 200);
    // The band from y = 55 to 95 lies between the label, which ends at 50, and the button, which
    // starts at 100.
    EXPECT_EQ(darkPixels(shot, CGRectMake(20, 55, 280, 40)), 0);
    // The button's green background, with its white title in the middle.
    Pixel edge = at(shot, 25, 122);
    EXPECT_GT(edge.g, 100);
    EXPECT_LT(edge.r, 100);
    // Row 122 runs through the button's middle, and columns 70 to 109 surround its centre at x =
    // 90, where the title stands.
    int white = 0;
    for (int x = 70; x < 110; ++x) white += at(shot, x, 122).b > 200 ? 1 : 0;
    EXPECT_GT(white, 0);
    // The first star's gold centre, the white screen between the stars' row and the button.
    Pixel gold = at(shot, 209, 209);
    // The row of five stars is 90 points wide, 18 for each, so the first star's centre is 9 points
    // in from the corner at (200, 200).
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 100);
    Pixel blank = at(shot, 250, 300);
    EXPECT_EQ(blank.r + blank.g + blank.b, 255 * 3);
}

// The mean x of the dark pixels in a rectangle, in points.
double inkCentre(const Bitmap& bitmap, const CGRect& rect) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(rect.minY() * 2); y < static_cast<int>(rect.maxY() * 2); ++y)
        for (int x = static_cast<int>(rect.minX() * 2); x < static_cast<int>(rect.maxX() * 2);
             ++x) {
            // x and y are pixels here, so at() is given a scale of 1; the division below turns x
            // back into points.
            if (!dark(at(bitmap, x, y, 1))) continue;
            sum += x / 2.0;
            ++count;
        }
    // With no dark pixel the answer is -1, which lies below the low bounds in use and so fails the
    // check instead of dividing by zero.
    return count ? sum / count : -1;
}

// A button shows its state as the phone's do: dimmed while disabled, its title and background
// alike, darker while pressed; a state given a look of its own shows that look instead.
TEST_F(ScreenRendererTest, AButtonIsDrawnDimmedWhenDisabledAndDarkerWhilePressed) {
    struct Case {
        const char* what;
        std::function<void(UIButton&)> state;
        int brighter;  // the background's brightness against the enabled button's: -1, 0, 1
    };
    const Case cases[] = {
        {"disabled", [](UIButton& b) { b.setEnabled(false); }, 1},
        {"pressed", [](UIButton& b) { b.setHighlighted(true); }, -1},
        {"disabled with a background of its own",
         [](UIButton& b) {
             // The picture and the white title match the normal state's, so the disabled button
             // must come out identical, with no dimming laid over them.
             b.setBackgroundImage(UIImage::imageNamed("qwj_challenge_btn_bg_normal.png"),
                                  UIControlState::Disabled);
             b.setTitleColor(UIColor::whiteColor(), UIControlState::Disabled);
             b.setEnabled(false);
         },
         0},
    };
    auto shade = [](Pixel p) { return p.r + p.g + p.b; };
    for (const auto& c : cases) {
        // A new window and button for each case, so a state set by one case does not reach the
        // next.
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->setBackgroundColor(UIColor::whiteColor());
        auto button = std::make_shared<UIButton>(CGRectMake(20, 100, 140, 44));
        button->setBackgroundImage(UIImage::imageNamed("qwj_challenge_btn_bg_normal.png"), 0);
        button->setTitle("下一题", 0);
        window->addSubview(button);
        // Rendered before the state is changed, since the same button serves as its own reference.
        Bitmap enabled = ScreenRenderer::render(window.get(), 2);
        c.state(*button);
        Bitmap shown = ScreenRenderer::render(window.get(), 2);
        // The point (30, 122) is near the button's left end, clear of the centred title, so it
        // reads the background.
        const int before = shade(at(enabled, 30, 122)), after = shade(at(shown, 30, 122));
        // Changes of 30 or less in the sum count as none: 300 to 420 gives 1, 300 to 310 gives 0.
        const int sign = after > before + 30 ? 1 : after < before - 30 ? -1 : 0;
        EXPECT_EQ(sign, c.brighter) << c.what << ": " << before << " -> " << after;
        // Counts differing bytes, so one changed pixel can add up to three or more.
        int differ = 0;
        for (std::size_t i = 0; i < shown.rgba.size(); ++i)
            differ += shown.rgba[i] != enabled.rgba[i];
        if (c.brighter == 0)
            EXPECT_EQ(differ, 0) << c.what;
        else
            EXPECT_GT(differ, 1000) << c.what;
    }
}

TEST_F(ScreenRendererTest, LabelsAlignTheirTextAndKeepItInsideTheirFrame) {
    struct Case {
        NSTextAlignment alignment;
        double low, high;  // where the ink's centre may lie
    };
    // The label spans x = 20 to 300 with its middle at 160; each range leaves room for the width
    // of four characters.
    const Case cases[] = {{NSTextAlignment::Left, 20, 70},
                          {NSTextAlignment::Center, 140, 180},
                          {NSTextAlignment::Right, 250, 300}};
    const CGRect frame = CGRectMake(20, 20, 280, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        auto label = std::make_shared<UILabel>(frame);
        label->setText("青梧竞答");
        label->setTextAlignment(c.alignment);
        window->addSubview(label);
        double centre = inkCentre(ScreenRenderer::render(window.get(), 2), frame);
        EXPECT_GT(centre, c.low);
        EXPECT_LT(centre, c.high);
        // Left in place, this label's ink would shift the centre measured for the next alignment.
        label->removeFromSuperview();
    }
    // A text too long for one line is cut at the frame's edge, not drawn past it.
    auto narrow = std::make_shared<UILabel>(CGRectMake(20, 100, 100, 30));
    narrow->setText("青梧竞答赛青梧竞答赛青梧竞答赛");
    window->addSubview(narrow);
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    EXPECT_GT(darkPixels(shot, CGRectMake(20, 100, 100, 30)), 100);
    // The label ends at x = 120. The area starts one point further on and reaches the window's
    // right edge.
    EXPECT_EQ(darkPixels(shot, CGRectMake(121, 95, 199, 40)), 0);
}

// A view of its own kind that draws a green bar in its lower half.
class BarView : public UIView {
  public:
    using UIView::UIView;
    // The base class draws first, so the bar lies on top of it. The current context can be null,
    // and then nothing is filled. The bar is placed in the view's own coordinates.
    void drawRect(const CGRect& rect) override {
        UIView::drawRect(rect);
        if (auto* context = UIGraphicsGetCurrentContext())
            context->fillRect(
                CGRectMake(0, rect.size.height / 2, rect.size.width, rect.size.height / 2),
                UIColor(0, 1, 0, 1));
    }
};

TEST_F(ScreenRendererTest, WhatAViewOfItsOwnDrawsInDrawRectIsShown) {
    auto bar = std::make_shared<BarView>(CGRectMake(100, 100, 100, 100));
    bar->setBackgroundColor(UIColor::blackColor());
    // The corner's circle has its centre at (120, 120) and a radius of 20. The point (101, 101) is
    // about 27 points from it, so it lies outside the curve and must stay white.
    bar->layer().cornerRadius = 20;
    window->addSubview(bar);
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    EXPECT_LT(at(shot, 150, 120).g, 30);   // its background above
    EXPECT_GT(at(shot, 150, 180).g, 220);  // its bar below
    // The background keeps the layer's rounded corner.
    Pixel corner = at(shot, 101, 101);
    EXPECT_EQ(corner.r + corner.g + corner.b, 255 * 3);
}

TEST_F(ScreenRendererTest, OddFramesFontsAndShadowsDrawWithinBoundsAndInTime) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bare window is the reference: a view whose frame or transform cannot be drawn must leave
    // it unchanged to the byte.
    const Bitmap empty = ScreenRenderer::render(window.get(), 2);
    struct Case {
        const char* name;
        std::function<void(UIView&)> make;
    };
    // Zero lines means no limit, so the wrapping code runs on these frames too.
    auto label = [](CGRect frame, double fontSize) {
        auto view = std::make_shared<UILabel>(frame);
        view->setText("青梧竞答赛 text");
        view->setNumberOfLines(0);
        view->setFont(UIFont::systemFontOfSize(fontSize));
        return view;
    };
    const Case cases[] = {
        {"negative height",
         [&](UIView& w) { w.addSubview(label(CGRectMake(20, 100, 200, -50), 17)); }},
        {"negative width",
         [&](UIView& w) { w.addSubview(label(CGRectMake(220, 100, -200, 50), 17)); }},
        {"not a number",
         [&](UIView& w) { w.addSubview(label(CGRectMake(nan, nan, nan, nan), nan)); }},
        {"off every edge",
         [&](UIView& w) { w.addSubview(label(CGRectMake(-inf, 900, inf, 1e300), 17)); }},
        {"no scale",
         [&](UIView& w) {
             auto flat = label(CGRectMake(20, 100, 200, 50), 17);
             // A scale of zero has no inverse, and cairo puts a context given such a matrix into
             // an error state in which later drawing is ignored.
             flat->setTransform(CGAffineTransform::scale(0, 0));
             w.addSubview(flat);
         }},
    };
    for (const auto& c : cases) {
        // The loop variable is a copy of the pointer, which keeps the view alive while its parent
        // lets go of it.
        for (auto view : window->subviews()) view->removeFromSuperview();
        c.make(*window);
        EXPECT_EQ(ScreenRenderer::render(window.get(), 2).rgba, empty.rgba) << c.name;
    }
    for (auto view : window->subviews()) view->removeFromSuperview();

    // Text of a tiny or huge font and a far-reaching shadow still draw, within their bounds.
    window->addSubview(label(CGRectMake(20, 20, 200, 40), 1e-9));
    window->addSubview(label(CGRectMake(20, 80, 200, 40), 1e9));
    auto shadowed = box(CGRectMake(100, 300, 100, 100), UIColor::whiteColor());
    shadowed->layer().shadowOpacity = 1;
    // A blur of this reach taken literally would cover the whole screen and cost far too much
    // time. The endless corner radius and the NaN border on the same layer must not break the
    // drawing either.
    shadowed->layer().shadowRadius = 1e6;
    shadowed->layer().cornerRadius = inf;
    shadowed->layer().borderWidth = nan;
    window->addSubview(shadowed);
    // Real time, not the fixture's virtual clock, since the work done by the renderer is what is
    // measured.
    auto started = std::chrono::steady_clock::now();
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took.count(), 2.0);
    // Even at a font size of 1e-9 the first label has to leave dark pixels in its frame.
    EXPECT_GT(darkPixels(shot, CGRectMake(20, 20, 200, 40)), 0);
    // The box ends at y = 400, so the band from 460 on begins 60 points below it.
    EXPECT_EQ(countPixels(shot, CGRectMake(0, 460, 320, 20), dark), 0)
        << "shadow held near its box";
}

// A square image of one colour, as decoded pixels.
Bitmap filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Bitmap bitmap{8, 8, {}};
    // One RGBA group for each of the 8 x 8 pixels, fully opaque.
    for (int i = 0; i < 64; ++i) bitmap.rgba.insert(bitmap.rgba.end(), {r, g, b, 255});
    return bitmap;
}

TEST_F(ScreenRendererTest, AnImageKeepsItsSurfaceAcrossFramesUntilItsPixelsChange) {
    auto image = std::make_shared<UIImage>(CGSizeMake(8, 8), 1.0, "");
    image->setBitmap(filled(255, 0, 0));
    auto view = std::make_shared<UIImageView>(image);
    view->setFrame(CGRectMake(10, 10, 40, 40));
    window->addSubview(view);
    Pixel red = at(ScreenRenderer::render(window.get(), 2), 30, 30);
    // Read after the first render, which is what fills it in. The address is kept for comparison
    // and is not used to reach the surface.
    const void* kept = image->drawing().get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(at(ScreenRenderer::render(window.get(), 2), 30, 30).r, red.r);
    EXPECT_EQ(image->drawing().get(), kept);  // drawn again from the same surface
    EXPECT_GT(red.r, 200);

    image->setBitmap(filled(0, 0, 255));
    Pixel blue = at(ScreenRenderer::render(window.get(), 2), 30, 30);
    // Judged by colour and not by address, because a new surface could happen to get the old one's
    // memory.
    EXPECT_LT(blue.r, 50);
    EXPECT_GT(blue.b, 200);
}

// When (run-loop time) the picture drawn moves on by itself; infinity when nothing in it moves.
double nextChange(const UIView& root) {
    double at = 0;
    // The last argument receives the time. The surface itself is not needed, but it belongs to the
    // caller and must be destroyed.
    cairo_surface_destroy(ScreenRenderer::renderSurface(&root, 1, nullptr, &at));
    return at;
}

TEST_F(ScreenRendererTest, APictureThatMovesByItselfTellsWhenItsNextStepIsDue) {
    const double never = std::numeric_limits<double>::infinity();
    window->addSubview(box(CGRectMake(0, 0, 100, 40), UIColor::redColor()));
    // A plain view does not move, so no time is due.
    EXPECT_EQ(nextChange(*window), never);

    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    spinner->setCenter({160, 200});
    window->addSubview(spinner);
    spinner->startAnimating();
    EXPECT_NEAR(nextChange(*window), 1.0 / 12, 1e-9);
    Bitmap before = ScreenRenderer::render(window.get(), 2);
    advance(0.1);
    // The spinner takes twelve steps a second. At 0.1 s it has reached step 0.1 x 12 = 1.2, so the
    // next change comes at step 2, at 2/12 s.
    EXPECT_NEAR(nextChange(*window), 2.0 / 12, 1e-9);
    EXPECT_NE(ScreenRenderer::render(window.get(), 2).rgba, before.rgba) << "it spins";

    // Stopped but left showing, it stands still.
    spinner->setHidesWhenStopped(false);
    spinner->stopAnimating();
    // Taken anew, because the earlier picture shows the spinner at another step.
    before = ScreenRenderer::render(window.get(), 2);
    EXPECT_EQ(nextChange(*window), never);
    advance(0.3);
    EXPECT_EQ(ScreenRenderer::render(window.get(), 2).rgba, before.rgba);

    // Spinning where nothing shows it moves nothing.
    auto covered = box(CGRectMake(0, 300, 50, 50), nullptr);
    covered->setHidden(true);
    auto hiddenSpinner = std::make_shared<UIActivityIndicatorView>();
    covered->addSubview(hiddenSpinner);
    // The spinner itself is running and not hidden; its parent is. The renderer must not report a
    // time for it.
    hiddenSpinner->startAnimating();
    window->addSubview(covered);
    EXPECT_EQ(nextChange(*window), never);

    // Two frames a second: the next frame is due at the next half second.
    auto frames = std::make_shared<UIImageView>(CGRectMake(200, 0, 40, 40));
    frames->setAnimationImages({std::make_shared<UIImage>(CGSizeMake(8, 8), 1.0, ""),
                                std::make_shared<UIImage>(CGSizeMake(8, 8), 1.0, "")});
    frames->setAnimationDuration(1);
    frames->startAnimating();
    window->addSubview(frames);
    // Two pictures over one second make 0.5 s each. The animation began at 0.4, yet 0.5 is
    // expected and not 0.9: the steps are counted from the clock's zero.
    EXPECT_NEAR(nextChange(*window), 0.5, 1e-9);  // the clock stands at 0.4
}

TEST_F(ScreenRendererTest, HiddenAndTransparentViewsDrawNothing) {
    Bitmap empty = ScreenRenderer::render(window.get(), 2);
    auto hidden = box(CGRectMake(10, 10, 100, 100), UIColor::redColor());
    hidden->setHidden(true);
    // The black child is not hidden itself, so this also checks that hiding a view hides what is
    // in it.
    hidden->addSubview(box(CGRectMake(0, 0, 50, 50), UIColor::blackColor()));
    window->addSubview(hidden);
    auto clear = box(CGRectMake(150, 150, 100, 100), UIColor::blueColor());
    clear->setAlpha(0);
    window->addSubview(clear);
    EXPECT_EQ(ScreenRenderer::render(window.get(), 2).rgba, empty.rgba);
    // The contrary check: the same views do draw once shown, so the equality above was no
    // accident.
    hidden->setHidden(false);
    EXPECT_NE(ScreenRenderer::render(window.get(), 2).rgba, empty.rgba);
}

TEST_F(ScreenRendererTest, HalfAlphaBlendsWithWhatIsBelow) {
    auto veil = box(CGRectMake(0, 0, 100, 100), UIColor::blackColor());
    veil->setAlpha(0.5);
    window->addSubview(veil);
    Pixel p = at(ScreenRenderer::render(window.get(), 2), 50, 50);
    // Half black over white gives 127.5; the margin of 3 takes in rounding.
    EXPECT_NEAR(p.r, 128, 3);
}

TEST_F(ScreenRendererTest, TheLandscapeScreenIsDrawnTurned) {
    // A landscape body turned a quarter round, as the test screen shows itself.
    auto body = box(CGRectMake(-80, 80, 480, 320), UIColor::whiteColor());
    body->addSubview(box(CGRectMake(0, 0, 100, 50), UIColor::redColor()));
    body->setTransform(CGAffineTransform::rotation(M_PI / 2));
    window->addSubview(body);
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    // The body's top left corner lies at the screen's top right.
    Pixel turned = at(shot, 295, 50);
    EXPECT_GT(turned.r, 200);
    EXPECT_LT(turned.g, 60);
    Pixel unturned = at(shot, 50, 25);
    EXPECT_GT(unturned.g, 200);
}

TEST_F(ScreenRendererTest, ClippingViewsShowTheirContentAtTheOffset) {
    auto list = box(CGRectMake(0, 100, 320, 100), UIColor::whiteColor());
    list->setClipsToBounds(true);
    list->addSubview(box(CGRectMake(0, 0, 320, 150), UIColor::redColor()));
    list->addSubview(box(CGRectMake(0, 150, 320, 150), UIColor::blueColor()));
    // Moving the bounds' origin scrolls the content: y = 120 inside the list now stands at the
    // list's top, y = 100 on the screen. Red thus shows from 100 to 130 and blue from 130 to 200.
    list->setBounds(CGRectMake(0, 120, 320, 100));
    window->addSubview(list);
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    EXPECT_GT(at(shot, 10, 110).r, 200);  // the red row's last 30 points
    EXPECT_GT(at(shot, 10, 150).b, 200);  // then the blue row
    EXPECT_LT(at(shot, 10, 150).r, 60);
    // Nothing spills over the list's edges.
    Pixel below = at(shot, 10, 205);
    EXPECT_EQ(below.r + below.g + below.b, 255 * 3);
    Pixel above = at(shot, 10, 95);
    EXPECT_EQ(above.r + above.g + above.b, 255 * 3);
}

TEST_F(ScreenRendererTest, SecureEntryShowsDotsAndAnEmptyFieldItsPlaceholder) {
    auto field = std::make_shared<UITextField>(CGRectMake(20, 20, 200, 30));
    field->setPlaceholder("密码");
    window->addSubview(field);
    Bitmap placeholder = ScreenRenderer::render(window.get(), 2);
    // The placeholder is grey: ink, but nothing dark.
    EXPECT_GT(countPixels(placeholder, CGRectMake(20, 20, 200, 30), inked), 50);
    EXPECT_EQ(darkPixels(placeholder, CGRectMake(20, 20, 200, 30)), 0);
    field->setText("secret");
    field->setSecureTextEntry(true);
    Bitmap dots = ScreenRenderer::render(window.get(), 2);
    // The same text without secure entry, so the difference checked below comes from the dots
    // alone.
    field->setSecureTextEntry(false);
    Bitmap plain = ScreenRenderer::render(window.get(), 2);
    EXPECT_GT(darkPixels(dots, CGRectMake(20, 20, 200, 30)), 0);
    EXPECT_NE(dots.rgba, plain.rgba);
}

TEST_F(ScreenRendererTest, AlertsAndSheetsAreDrawnAboveTheScreen) {
    Bitmap before = ScreenRenderer::render(window.get(), 2);
    auto alert = std::make_shared<UIAlertView>("提示", "网络不给力", nullptr, "确定",
                                               std::vector<std::string>{});
    auto sheet = std::make_shared<UIActionSheet>("选择", nullptr, "取消", "删除",
                                                 std::vector<std::string>{"保存"});
    struct Case {
        std::shared_ptr<AlertPanel> panel;
        std::function<void()> show;
        CGRect text;  // where its words are
    };
    // The lambdas put off showing until the loop reaches them, so one panel at a time is up.
    const Case cases[] = {
        {alert, [&] { alert->show(); }, CGRectMake(25, 180, 270, 120)},
        {sheet, [&] { sheet->showInView(window); }, CGRectMake(12, 300, 296, 180)},
    };
    for (const auto& c : cases) {
        c.show();
        ASSERT_TRUE(c.panel->isVisible());
        Bitmap shot = ScreenRenderer::render(window.get(), 2);
        // The screen is dimmed around the panel, whose buttons carry their titles in the tint.
        EXPECT_LT(at(shot, 5, 5).r, 200);
        EXPECT_GT(countPixels(shot, c.text, tinted), 50);
        // The screen without a panel has no tint in this area, so the pixels counted above belong
        // to the panel.
        EXPECT_EQ(countPixels(before, c.text, tinted), 0);
        // Without this the alert would still be up when the sheet is drawn.
        AlertPanel::dismissAllSilently();
    }
}

TEST_F(ScreenRendererTest, LabelsMeasureWhatIsDrawnOnceTheFontMetricsAreInstalled) {
    // Has to come before the label is measured; sizeToFit then uses the same font widths as the
    // drawing.
    FontBook::installAsTextMetrics();
    auto label = std::make_shared<UILabel>(CGRectMake(10, 10, 300, 30));
    label->setText("青梧 Quiz 竞答");
    label->sizeToFit();
    double width = label->frame().size.width;
    EXPECT_NEAR(width, FontBook::shared()->widthOfText(*label->font(), label->text()), 1e-9);
    window->addSubview(label);
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    // The ink reaches into the last tenth of the measured width and not past it.
    EXPECT_GT(darkPixels(shot, CGRectMake(10 + width * 0.9, 10, width * 0.1, 30)), 0);
    // Starts one point past the measured width, which leaves room for a smoothed edge.
    EXPECT_EQ(darkPixels(shot, CGRectMake(10 + width + 1, 0, 60, 50)), 0);
    UIFont::setTextMetrics(nullptr);
    // Once the metrics are removed, widths no longer come from the font: these two characters
    // measure 15.5 at size 10.
    EXPECT_DOUBLE_EQ(UIFont::systemFontOfSize(10).get()->widthOfText("青a"), 15.5);
}

TEST_F(ScreenRendererTest, AScreenshotIsAPngOfThePhonesPixels) {
    TempFolder folder;
    auto path = folder.path() / "shot.png";
    ASSERT_TRUE(ScreenRenderer::writePng(window.get(), path, 2));
    // The file is read back through the normal image loader, so the test covers both the writing
    // and the format.
    auto image = UIImage::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->bitmap());
    EXPECT_EQ(image->bitmap()->width, 640);
    EXPECT_EQ(image->bitmap()->height, 960);
}

}  // namespace

namespace {

class WebViewRenderingTest : public ScreenRendererTest {};

TEST_F(WebViewRenderingTest, APageIsDrawnAtItsScrollOffsetWithinTheView) {
    auto web = std::make_shared<UIWebView>(CGRectMake(0, 100, 320, 200));
    window->addSubview(web);
    web->loadHTMLString(
        "<body style=\"margin:0\"><div style=\"background-color:#0000ff;"
        "height:60px\"></div><p>青梧竞答赛青梧竞答赛</p></body>",
        "");
    // The page is loaded on the run loop, so before this its height and content are not ready.
    ASSERT_TRUE(loop().runUntilIdle());
    ASSERT_GT(web->contentHeight(), 60);
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    // The view starts at y = 100, so this is 30 points down the page, inside the 60-point blue
    // block.
    EXPECT_GT(at(shot, 10, 130).b, 200);
    EXPECT_LT(at(shot, 10, 130).r, 60);
    EXPECT_GT(darkPixels(shot, CGRectMake(0, 160, 320, 60)), 100);
    // Scrolled by 40 points, the blue block ends 20 points below the view's top.
    web->scrollView()->setContentOffset({0, 40});
    Bitmap scrolled = ScreenRenderer::render(window.get(), 2);
    // Now y = 110 on the screen is 50 on the page, still blue, while y = 125 is 65, just past the
    // block.
    EXPECT_GT(at(scrolled, 10, 110).b, 200);
    EXPECT_GT(at(scrolled, 10, 125).r, 200);
    // Nothing of the page shows above the view.
    Pixel above = at(scrolled, 10, 95);
    EXPECT_EQ(above.r + above.g + above.b, 255 * 3);
}

}  // namespace

namespace {

// Twenty rows, each a coloured cell: red for even rows, blue for odd ones.
class StripedRows : public NSObject,
                    public UITableViewDataSource::NumberOfRows,
                    public UITableViewDataSource::CellForRow {
  public:
    int numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) override { return 20; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& table, const NSIndexPath& path) override {
        // Yields null when no cell is free for reuse; the new cell carries the same identifier so
        // that it can be found here later.
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
        // Set on each call, because a reused cell still has the colour of the row it showed
        // before.
        cell->setBackgroundColor(path.row() % 2 ? UIColor::blueColor() : UIColor::redColor());
        return cell;
    }
};

class TableRenderingTest : public ScreenRendererTest {};

TEST_F(TableRenderingTest, AScrolledTableShowsTheRowsAtItsOffsetWithinItsFrame) {
    // This local pointer keeps the data source alive for the whole test, however the table holds
    // on to it.
    auto rows = std::make_shared<StripedRows>();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 100, 320, 200));
    table->setDataSource(rows);
    window->addSubview(table);
    table->layoutIfNeeded();
    // With rows of 44 points the offset is 230. Row 5 spans 220 to 264, so it shows on the screen
    // from y = 100 to 134, and row 6 follows down to 178.
    table->setContentOffset({0, 44 * 5 + 10});  // row 5 (blue) shows its last 34 points first
    // The offset has changed, so the table is laid out again to bring in the rows there before the
    // render.
    table->layoutIfNeeded();
    Bitmap shot = ScreenRenderer::render(window.get(), 2);
    EXPECT_GT(at(shot, 100, 110).b, 200);
    EXPECT_LT(at(shot, 100, 110).r, 60);
    EXPECT_GT(at(shot, 100, 150).r, 200);  // row 6
    EXPECT_LT(at(shot, 100, 150).b, 60);
    // The table ends at y = 300; a row drawn past that edge would colour this point.
    Pixel below = at(shot, 100, 305);
    EXPECT_EQ(below.r + below.g + below.b, 255 * 3);
}

}  // namespace
