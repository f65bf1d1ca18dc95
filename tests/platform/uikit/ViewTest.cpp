/*
 * Builds small view trees and checks geometry, z-order, touch routing, animation, layout and
 * drawing against worked numbers. Conversion and hit testing both pass through frames, bounds
 * origins and transforms, so some tests ask both about the same spot. Animation completions and
 * deferred layout wait for the run loop and virtual clock of the fixture, while the animated
 * values themselves change at once. Each test makes its own views; the animation log is shared, so
 * the test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

using ViewTest = VirtualTime;

std::shared_ptr<UIView> viewAt(double x, double y, double w, double h) {
    return std::make_shared<UIView>(CGRectMake(x, y, w, h));
}

TEST_F(ViewTest, FrameIsCentreAndBoundsSizeAndBoundsOriginShiftsSubviews) {
    auto view = viewAt(10, 20, 100, 50);
    // The centre is the origin plus half the size: 10 + 50 and 20 + 25.
    EXPECT_EQ(view->center(), CGPointMake(60, 45));
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 100, 50));
    // Moving the centre keeps the size, so the origin follows: 100 - 50 and 100 - 25.
    view->setCenter({100, 100});
    EXPECT_EQ(view->frame(), CGRectMake(50, 75, 100, 50));

    // A scrolled container: bounds origin is the content offset.
    auto root = viewAt(0, 0, 320, 480);
    auto scroller = viewAt(0, 100, 320, 200);
    auto content = viewAt(0, 300, 50, 50);
    root->addSubview(scroller);
    scroller->addSubview(content);
    // The content at y 300 now shows 300 - 250 = 50 below the scroller's top, and the scroller
    // itself starts at 100, which gives y 150 in the root.
    scroller->setBounds(CGRectMake(0, 250, 320, 200));
    // A null view asks for coordinates at the top of the tree.
    EXPECT_EQ(content->convertRectToView(CGRectMake(0, 0, 50, 50), nullptr),
              CGRectMake(0, 150, 50, 50));
    // The same conversion asked from both ends must agree: y 160 in the root is 160 - 150 = 10
    // inside the content.
    EXPECT_EQ(root->convertPointToView({10, 160}, content.get()), CGPointMake(10, 10));
    EXPECT_EQ(content->convertPointFromView({10, 160}, root.get()), CGPointMake(10, 10));
    // Hit testing has to apply the bounds origin too; the content's unscrolled place would begin
    // at y 400.
    EXPECT_EQ(root->hitTest({10, 160}), content);
}

TEST_F(ViewTest, SubviewsKeepZOrderThroughInsertRemoveBringAndSend) {
    auto parent = viewAt(0, 0, 100, 100);
    auto a = viewAt(0, 0, 1, 1), b = viewAt(0, 0, 1, 1), c = viewAt(0, 0, 1, 1);
    a->setTag(1), b->setTag(2), c->setTag(3);
    parent->addSubview(a);
    parent->addSubview(b);
    // Index 0 is the back of the order, so this view comes before the two added earlier.
    parent->insertSubview(c, 0);
    // Reads the order afresh at each call, from the back view to the front one.
    auto tags = [&] {
        std::vector<int> out;
        for (auto& v : parent->subviews()) out.push_back(v->tag());
        return out;
    };
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 2}));
    parent->bringSubviewToFront(c.get());
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
    parent->sendSubviewToBack(b.get());
    EXPECT_EQ(tags(), (std::vector<int>{2, 1, 3}));
    // The view is already a child here, so this moves it instead of listing it twice: 2, 1, 3
    // becomes 1, 2, 3.
    parent->insertSubviewAbove(b, a.get());
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
    b->removeFromSuperview();
    EXPECT_EQ(tags(), (std::vector<int>{1, 3}));
    EXPECT_EQ(b->superview(), nullptr);

    // Moving a view to another parent takes it out of the first.
    auto other = viewAt(0, 0, 10, 10);
    other->addSubview(a);
    EXPECT_EQ(tags(), (std::vector<int>{3}));
    EXPECT_EQ(a->superview(), other.get());

    // Puts the view two levels down, so the tag search and the descendant check below must look
    // past direct children.
    c->addSubview(b);
    EXPECT_EQ(parent->viewWithTag(2), b);
    EXPECT_EQ(parent->viewWithTag(9), nullptr);
    EXPECT_TRUE(b->isDescendantOfView(parent.get()));
    EXPECT_FALSE(a->isDescendantOfView(parent.get()));
}

// What lies over a button, and the state of its container, decide whether a tap reaches it.
TEST_F(ViewTest, HitTestingSkipsHiddenTransparentDisabledAndNonInteractiveViews) {
    // Returns a maker instead of a view, so each case gets a fresh cover with no parent. The cover
    // spans 200 by 100 from the corner and so hides the whole target.
    auto plain = [](void (*change)(UIView&)) {
        return [change]() -> std::shared_ptr<UIView> {
            auto cover = viewAt(0, 0, 200, 100);
            change(*cover);
            return cover;
        };
    };
    auto button = [](bool enabled) {
        return [enabled]() -> std::shared_ptr<UIView> {
            auto cover = std::make_shared<UIButton>(CGRectMake(0, 0, 200, 100));
            cover->setEnabled(enabled);
            return cover;
        };
    };
    // The cover, if there is one, goes in front of the target; the container function then changes
    // the parent of both. The last field says whether the tap should arrive.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>()> cover;
        void (*container)(UIView&);
        bool buttonEnabled;
        bool reaches;
    };
    auto same = [](UIView&) {};
    // Alpha 0.01 is the boundary: at 0.009 a cover is passed over, at exactly 0.01 it takes the
    // touch. A disabled button in front lets the touch through to what lies behind it, while an
    // unavailable container shuts out everything inside it.
    const Case cases[] = {
        {"nothing over it", nullptr, same, true, true},
        {"itself disabled", nullptr, same, false, false},
        {"covered by a plain view", plain([](UIView&) {}), same, true, false},
        {"cover hidden", plain([](UIView& c) { c.setHidden(true); }), same, true, true},
        {"cover alpha 0", plain([](UIView& c) { c.setAlpha(0); }), same, true, true},
        {"cover alpha below 0.01", plain([](UIView& c) { c.setAlpha(0.009); }), same, true, true},
        {"cover alpha 0.01", plain([](UIView& c) { c.setAlpha(0.01); }), same, true, false},
        {"cover takes no interaction", plain([](UIView& c) { c.setUserInteractionEnabled(false); }),
         same, true, true},
        {"covered by a disabled button", button(false), same, true, true},
        {"covered by an enabled button", button(true), same, true, false},
        {"container hidden", nullptr, [](UIView& k) { k.setHidden(true); }, true, false},
        {"container alpha 0", nullptr, [](UIView& k) { k.setAlpha(0); }, true, false},
        {"container takes no interaction", nullptr,
         [](UIView& k) { k.setUserInteractionEnabled(false); }, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        auto container = viewAt(0, 0, 320, 480);
        auto target = std::make_shared<UIButton>(CGRectMake(10, 10, 100, 40));
        int taps = 0;
        // Gives the action an object to be bound to; the counting itself happens in the lambda.
        auto counter = std::make_shared<NSObject>();
        target->addTarget(TargetAction(counter, [&](NSObject&, const id&) { ++taps; }),
                          UIControlEvents::TouchUpInside);
        target->setEnabled(test.buttonEnabled);
        window->addSubview(container);
        container->addSubview(target);
        // Added after the target, so it lies in front. An empty function means no cover.
        if (test.cover) container->addSubview(test.cover());
        // Applied once the tree is complete, so the change meets children that are already in
        // place.
        test.container(*container);
        window->sendTap({20, 20});
        EXPECT_EQ(taps, test.reaches ? 1 : 0);
        // Hit testing has to agree with the delivered tap; a disabled target is not found by it
        // either.
        EXPECT_EQ(window->hitTest({20, 20}) == target, test.reaches);
    }
}

TEST_F(ViewTest, ATapNotTakenGoesUpToTheNearestRecognizer) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto panel = viewAt(0, 0, 320, 200);
    auto label = std::make_shared<UILabel>(CGRectMake(10, 10, 100, 20));
    // In UIKit a label takes no touches by default. It must take them here, or the tap would land
    // directly on the panel and nothing would travel upwards.
    label->setUserInteractionEnabled(true);
    window->addSubview(panel);
    panel->addSubview(label);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    int recognised = 0;
    auto counter = std::make_shared<NSObject>();
    tap->addTarget(TargetAction(counter, [&](NSObject&, const id& sender) {
        // The action receives the recognizer as its sender, not the view that was touched.
        EXPECT_EQ(sender.get(), tap.get());
        ++recognised;
    }));
    panel->addGestureRecognizer(tap);
    // The result names the view whose recognizer took the tap, not the label under the finger.
    EXPECT_EQ(window->sendTap({15, 15}), panel);
    EXPECT_EQ(recognised, 1);
    // A disabled recognizer is passed over, so the count stays at 1.
    tap->setEnabled(false);
    EXPECT_EQ(window->sendTap({15, 15}), label);  // the label gets the touches themselves
    EXPECT_EQ(recognised, 1);
}

TEST_F(ViewTest, AnimationsSetEndValuesAtOnceAndCompleteOnTheClock) {
    // The size and indexes checked at the end count from an empty log.
    UIView::clearAnimationLog();
    auto view = viewAt(0, 0, 10, 10);
    std::vector<std::string> done;
    // No delay is given, so this one completes at 0.3 seconds.
    UIView::animateWithDuration(
        0.3, [&] { view->setAlpha(0); },
        [&](bool finished) { done.push_back(finished ? "fade" : "cut"); });
    // Half a second after a delay of one, so it completes at 1.5 seconds.
    UIView::animateWithDuration(
        0.5, 1.0, UIViewAnimationOptions::CurveEaseIn,
        [&] {
            view->setCenter({100, 100});
        },
        [&](bool) { done.push_back("move"); });
    // No time has passed, yet both views of the state are final, even for the animation that is
    // still in its delay.
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    EXPECT_EQ(view->center(), CGPointMake(100, 100));
    // Just short of the first end, to show that completion is not early.
    advance(0.29);
    EXPECT_TRUE(done.empty());
    advance(0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"fade"}));
    // Brings the clock to 0.3 + 1.2 = 1.5, the end of the delayed animation.
    advance(1.2);
    EXPECT_EQ(done, (std::vector<std::string>{"fade", "move"}));

    // The older style: the settings and changes between begin and commit belong to one named
    // animation.
    UIView::beginAnimations("loadingView_In");
    UIView::setAnimationDuration(0.3);
    UIView::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    UIView::setAnimationDidStop([&] { done.push_back("named"); });
    view->setAlpha(1);
    UIView::commitAnimations();
    EXPECT_DOUBLE_EQ(view->alpha(), 1);
    advance(0.3);
    EXPECT_EQ(done.back(), "named");
    const auto& log = UIView::animationLog();
    // One entry for each animation in the order they were started: the fade, the move, the named
    // one.
    ASSERT_EQ(log.size(), 3u);
    // The ease-in option of the block style is recorded as the same curve that the older style
    // sets by name.
    EXPECT_EQ(log[1].curve, UIViewAnimationCurve::EaseIn);
    EXPECT_DOUBLE_EQ(log[1].delay, 1.0);
    EXPECT_EQ(log[2].name, "loadingView_In");
    EXPECT_DOUBLE_EQ(log[2].duration, 0.3);
}

TEST_F(ViewTest, LayoutRunsOnTheNextTurnAndDrawingIsRecorded) {
    // Counts layout passes and does nothing else.
    struct Counting : UIView {
        using UIView::UIView;
        int layouts = 0;
        void layoutSubviews() override { ++layouts; }
    };
    auto view = std::make_shared<Counting>(CGRectMake(0, 0, 10, 10));
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);  // the first frame asked for a layout
    // Two requests before the loop turns lead to one pass, so the count goes from 1 to 2, not 3.
    view->setNeedsLayout();
    view->setNeedsLayout();
    loop().runUntilIdle();
    EXPECT_EQ(view->layouts, 2);

    auto root = viewAt(0, 0, 100, 100);
    root->setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(10, 20, 50, 20));
    label->setText("题目");
    label->setShadowColor(UIColor::blackColor());
    auto hidden = std::make_shared<UILabel>(CGRectMake(0, 0, 50, 20));
    // Has text of its own, so it would add an operation if hidden views were drawn.
    hidden->setText("hidden");
    hidden->setHidden(true);
    root->addSubview(label);
    root->addSubview(hidden);
    DrawingContext context;
    root->render(context);
    const auto& ops = context.operations();
    // One fill for the root's background, then a shadow and a text for the label. The shadow comes
    // first so that the text is painted over it.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, DrawingContext::Operation::Kind::FillRect);
    EXPECT_EQ(ops[1].kind, DrawingContext::Operation::Kind::Shadow);
    EXPECT_EQ(ops[2].text, "题目");
    // The rectangle is in the root's coordinates; the label's own bounds would start at 0,0.
    EXPECT_EQ(ops[2].rect, CGRectMake(10, 20, 50, 20));
}

TEST_F(ViewTest, SubviewsFollowTheirSuperviewsSizeByTheirAutoresizingMask) {
    using namespace UIViewAutoresizing;
    struct Case {
        const char* name;
        unsigned mask;
        CGRect after;  // of a child at (10, 100, 100, 200) when the parent grows by 80 × 88
    };
    // The parent grows from 320 to 400 and from 480 to 568. Pinned to the bottom, y becomes 100 +
    // 88 = 188; stretching adds the whole growth to the size, 180 by 288. The child starts with
    // 100 above it and 480 - 300 = 180 below, so centring moves it down by about 31.43.
    const Case cases[] = {
        {"fixed", None, CGRectMake(10, 100, 100, 200)},
        {"pinned to the top", FlexibleBottomMargin, CGRectMake(10, 100, 100, 200)},
        {"pinned to the bottom", FlexibleTopMargin, CGRectMake(10, 188, 100, 200)},
        {"stretching", FlexibleWidth | FlexibleHeight, CGRectMake(10, 100, 180, 288)},
        // Margins of 100 and 180 share 88 as 100:180.
        {"centred vertically", FlexibleTopMargin | FlexibleBottomMargin,
         CGRectMake(10, 100 + 88 * 100.0 / 280, 100, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = viewAt(0, 0, 320, 480);
        auto child = viewAt(10, 100, 100, 200);
        child->setAutoresizingMask(c.mask);
        // Must come before the parent's new frame, since it is the change of size that moves the
        // children.
        parent->addSubview(child);
        parent->setFrame(CGRectMake(0, 0, 400, 568));
        // The shared margins come from a division, so the comparison allows a tiny error.
        EXPECT_NEAR(child->frame().origin.x, c.after.origin.x, 1e-9);
        EXPECT_NEAR(child->frame().origin.y, c.after.origin.y, 1e-9);
        EXPECT_NEAR(child->frame().size.width, c.after.size.width, 1e-9);
        EXPECT_NEAR(child->frame().size.height, c.after.size.height, 1e-9);
    }
}

TEST_F(ViewTest, TransformsRecordTranslationRotationAndScale) {
    auto view = viewAt(0, 0, 10, 10);
    // The steps apply in the order written. The translation is last, so it is neither doubled nor
    // turned.
    auto t = CGAffineTransform::scale(2, 2)
                 .concat(CGAffineTransform::rotation(M_PI / 2))
                 .concat(CGAffineTransform::translation(5, 7));
    // The bounds turn about the centre at 5,5, which the translation moves to 10,12. Doubled, the
    // box is 20 by 20, so its corner lies at 10 - 10 = 0 and 12 - 10 = 2.
    view->setTransform(t);
    EXPECT_NEAR(view->transform().rotationAngle(), M_PI / 2, 1e-9);
    EXPECT_NEAR(view->transform().scaleX(), 2, 1e-9);
    EXPECT_DOUBLE_EQ(view->transform().tx, 5);
    EXPECT_DOUBLE_EQ(view->transform().ty, 7);
    // The frame is the box the turned, doubled bounds take about the moved centre.
    EXPECT_EQ(view->frame(), CGRectMake(0, 2, 20, 20));
    // A transform changes the frame but leaves the view's own coordinates alone.
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 10, 10));
}

// A landscape screen inside a portrait window, as the test screen turns itself: 480 x 320
// bounds turned a quarter clockwise about the window's middle.
TEST_F(ViewTest, ATurnedViewIsHitAndConvertedWhereItIsDrawn) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto screen = viewAt(0, 0, 320, 480);
    window->addSubview(screen);
    screen->setTransform(CGAffineTransform::rotation(M_PI / 2));
    // Set after the turn, so the frame is fitted through it and the bounds come out as 480 by 320.
    // In the other order the bounds would stay 320 by 480.
    screen->setFrame(window->bounds());
    EXPECT_EQ(screen->bounds(), CGRectMake(0, 0, 480, 320));
    EXPECT_EQ(screen->frame(), CGRectMake(0, 0, 320, 480));

    auto button = std::make_shared<UIButton>();
    button->setFrame(CGRectMake(400, 10, 60, 40));  // top right of the landscape screen
    // A screen point x,y lands at 320 - y,x in the window. The button's x from 400 to 460 becomes
    // the window's y, and its y from 10 to 50 becomes x from 310 down to 270.
    screen->addSubview(button);
    // Turned clockwise, the screen's top edge runs down the window's right side.
    EXPECT_EQ(button->convertRectToView(button->bounds(), nullptr), CGRectMake(270, 400, 40, 60));
    // The way back: x is the window's y, 430, and y is 320 - 290 = 30, which is inside the button.
    EXPECT_EQ(screen->convertPointFromView({290, 430}, nullptr), CGPointMake(430, 30));
    EXPECT_EQ(window->hitTest({290, 430}), button);
    // Where the button would lie unturned is empty screen.
    EXPECT_EQ(window->hitTest({430, 30}), nullptr);
    // Converts to 20,300 on the turned screen, away from the button, so the screen itself is hit.
    EXPECT_EQ(window->hitTest({20, 20}), screen);
}

}  // namespace
