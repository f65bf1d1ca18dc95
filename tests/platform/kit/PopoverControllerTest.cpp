/*
 * Checks how a popover is placed, what it does with touches, whom it tells and how long it lives.
 * The fixture builds a window with a tappable screen and a top bar, and openGradeList() presents a
 * menu from an anchor in that bar. Presenting puts a backdrop and a bubble on top of the window; a
 * tap on the backdrop reports the category to the delegate and starts the dismissal, and virtual
 * time is then advanced past the animation to see the views and the controller go. Shown popovers
 * are held in global state, so both SetUp and TearDown dismiss what is left.
 */
#include "platform/kit/PopoverController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// An NSObject that also takes the touch report. The controller accepts an NSObject without it too,
// which a test below relies on.
class CategoryLog : public NSObject, public PopVCdelegate {
  public:
    void arrowdownmiss(int category) override { categories.push_back(category); }
    std::vector<int> categories;
};

class TapTarget : public UIView {
  public:
    using UIView::UIView;
    // Returning true claims the tap, which ends its way here and makes sendTap() return this view.
    bool receiveTap(CGPoint) override {
        ++taps;
        return true;
    }
    int taps = 0;
};

// A screen that notes its appearance calls.
class ChooserScreen : public UIViewController {
  public:
    // The popover takes its content size from this view, 200 by 150.
    void loadView() override { setView(std::make_shared<UIView>(CGRectMake(0, 0, 200, 150))); }
    void viewWillAppear(bool) override { calls.push_back("willAppear"); }
    void viewDidAppear(bool) override { calls.push_back("didAppear"); }
    void viewWillDisappear(bool) override { calls.push_back("willDisappear"); }
    void viewDidDisappear(bool) override { calls.push_back("didDisappear"); }
    std::vector<std::string> calls;
};

class PopoverControllerTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIApplication::reset();
        // Popovers left by an earlier test would still be held and would upset the checks on
        // visiblePopovers().
        PopoverController::dismissAllSilently();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->makeKeyAndVisible();
        screen = std::make_shared<TapTarget>(CGRectMake(0, 0, 320, 480));
        window->addSubview(screen);
        // Sits 20 below the top of the screen, which is what makes the conversion of the anchor
        // matter.
        topView = std::make_shared<UIView>(CGRectMake(0, 20, 320, 44));
        screen->addSubview(topView);
        log = std::make_shared<CategoryLog>();
    }
    void TearDown() override {
        PopoverController::dismissAllSilently();
        VirtualTime::TearDown();
    }

    // As the home screen opens its grade list: category 1, the screen as delegate, anchored at
    // a button of the top bar moved 70 points down.
    std::shared_ptr<PopoverController> openGradeList() {
        menu = std::make_shared<TapTarget>(CGRectMake(175, 64, 100, 270));
        // Presenting takes the menu out of the screen and puts it into the bubble.
        screen->addSubview(menu);
        auto popover = std::make_shared<PopoverController>(menu);
        popover->setCornerRadius(2);
        popover->setCategory(1);
        // The controller does not keep its delegate alive; the fixture's log member does.
        popover->setDelegate(log);
        popover->setBaseColor(UIColor::blackColor());
        popover->setGradient(false);
        CGRect anchor = CGRectMake(170, 7 + 70, 60, 30);
        // The anchor is given in the bar's coordinates and converted to the screen's: y 77 becomes
        // 97, and x stays 170.
        popover->presentPopoverFromRect(topView->convertRectToView(anchor, screen.get()), screen,
                                        PopoverArrowDirection::Any, true);
        return popover;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<TapTarget> screen;
    std::shared_ptr<UIView> topView;
    std::shared_ptr<TapTarget> menu;
    std::shared_ptr<CategoryLog> log;
};

TEST_F(PopoverControllerTest, ShowsTheContentInABubbleOverABackdropOfTheWholeWindow) {
    auto popover = openGradeList();
    ASSERT_TRUE(popover->isPopoverVisible());
    const auto& subviews = window->subviews();
    ASSERT_GE(subviews.size(), 3u);
    // The bubble lies above the backdrop and the backdrop above the screen, so a touch meets them
    // in that order.
    EXPECT_EQ(subviews.back(), popover->popoverView());
    EXPECT_EQ(subviews[subviews.size() - 2], popover->backdrop());
    EXPECT_EQ(popover->backdrop()->frame(), window->bounds());
    EXPECT_EQ(menu->superview(), popover->popoverView().get());
    // Only the content's size counts; its old origin is given up for a place in the bubble.
    EXPECT_EQ(menu->bounds().size, (CGSize{100, 270}));

    // The anchor lies at y 97..127 in the window: the bubble hangs below it, arrow up.
    CGRect bubble = popover->popoverView()->frame();
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Up);
    EXPECT_DOUBLE_EQ(bubble.minY(), 127);
    // The menu's 270 points, an inset above and below it, and the arrow on one side only.
    EXPECT_DOUBLE_EQ(bubble.size.height,
                     270 + 2 * PopoverView::contentInset + PopoverView::arrowHeight);
    // The anchor runs from x 170 to 230, so its middle is 200, and there is room to centre the
    // bubble on it. The arrow's offset is counted from the bubble's left edge.
    EXPECT_DOUBLE_EQ(bubble.midX(), 200);
    EXPECT_DOUBLE_EQ(popover->popoverView()->arrowOffset(), 200 - bubble.minX());
    EXPECT_EQ(popover->popoverView()->layer().cornerRadius, 2);
    EXPECT_EQ(*popover->baseColor(), *UIColor::blackColor());
    EXPECT_FALSE(popover->gradient());

    // A null target converts to window coordinates, which is what sendTap() expects.
    CGPoint inMenu = menu->convertPointToView({50, 100}, nullptr);
    EXPECT_EQ(window->sendTap(inMenu), menu);
    EXPECT_EQ(menu->taps, 1);
    window->sendTap({bubble.minX() + 1, bubble.maxY() - 1});  // the border
    EXPECT_TRUE(popover->isPopoverVisible()) << "touches inside do not dismiss";
    EXPECT_TRUE(log->categories.empty());
}

TEST_F(PopoverControllerTest, TouchOutsideReportsTheCategoryThenDismisses) {
    // Only a weak reference is kept, so whatever keeps the popover alive is the controller's own
    // doing.
    std::weak_ptr<PopoverController> weak = openGradeList();  // nobody else holds it
    ASSERT_FALSE(weak.expired()) << "a shown popover stays alive";
    auto popover = weak.lock();
    ASSERT_EQ(PopoverController::visiblePopovers(), std::vector{popover});
    // The strong reference must go, or the expiry check further down could not succeed.
    popover.reset();

    auto outside = weak.lock()->outsidePoint();
    ASSERT_TRUE(outside);
    EXPECT_EQ(window->sendTap(*outside), weak.lock()->backdrop());
    // The report comes from within the tap, before any time has passed.
    EXPECT_EQ(log->categories, std::vector<int>{1});
    EXPECT_EQ(screen->taps, 0) << "the touch reaches nothing behind";
    // The popover counts as hidden once the dismissal begins, although the object lives on until
    // the animation ends.
    EXPECT_FALSE(weak.lock()->isPopoverVisible());
    EXPECT_TRUE(PopoverController::visiblePopovers().empty());

    advance(PopoverController::animationDuration);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(window->subviews().back(), screen);
    // The same point now reaches the screen, so the backdrop has really left, and no second report
    // is made.
    window->sendTap(*outside);
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(log->categories.size(), 1u);
}

TEST_F(PopoverControllerTest, OwnersDismissalTellsNothing) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        // The log belongs to the fixture and would carry over from the first round.
        log->categories.clear();
        auto popover = openGradeList();
        popover->dismissPopoverAnimated(animated);
        EXPECT_FALSE(popover->isPopoverVisible());
        // A hidden popover has no outside point; the tests that dereference the result do so only
        // while one is shown.
        EXPECT_EQ(popover->outsidePoint(), std::nullopt);
        advance(PopoverController::animationDuration);
        EXPECT_EQ(popover->backdrop()->superview(), nullptr);
        EXPECT_EQ(popover->popoverView()->superview(), nullptr);
        popover->dismissPopoverAnimated(true);  // twice: nothing more
        EXPECT_TRUE(log->categories.empty());
    }
}

TEST_F(PopoverControllerTest, DelegateWithoutTheReportIsSkipped) {
    auto popover = openGradeList();
    // Held by a local variable, so the delegate is alive and merely lacks the report. The second
    // half covers a delegate that is gone.
    auto plain = std::make_shared<NSObject>();
    popover->setDelegate(plain);
    window->sendTap(*popover->outsidePoint());
    EXPECT_FALSE(popover->isPopoverVisible());

    auto second = openGradeList();
    log.reset();  // the delegate is held weakly
    window->sendTap(*second->outsidePoint());
    EXPECT_FALSE(second->isPopoverVisible());
}

TEST_F(PopoverControllerTest, ArrowTakesTheFirstPermittedSideWhereTheBubbleFits) {
    // Shared by all the cases, each of which moves it into a new bubble.
    auto content = std::make_shared<UIView>(CGRectMake(0, 0, 140, 130));
    struct Case {
        CGRect anchor;
        // A set of directions joined as bits, while expected holds just one.
        unsigned permitted;
        unsigned expected;
    };
    // The arrow points at the anchor, so Up puts the bubble below it. In the second case the
    // anchor ends at 430 and leaves 50 points beneath, too few for 130 of content, so the bubble
    // goes above. The third has room both above and to the right, and there Down wins by coming
    // before Left.
    const Case cases[] = {
        {CGRectMake(140, 60, 40, 30), PopoverArrowDirection::Any, PopoverArrowDirection::Up},
        {CGRectMake(140, 400, 40, 30), PopoverArrowDirection::Any, PopoverArrowDirection::Down},
        {CGRectMake(20, 200, 40, 30), PopoverArrowDirection::Down | PopoverArrowDirection::Left,
         PopoverArrowDirection::Down},
        {CGRectMake(20, 100, 40, 30), PopoverArrowDirection::Left | PopoverArrowDirection::Right,
         PopoverArrowDirection::Left},
        {CGRectMake(280, 100, 30, 30), PopoverArrowDirection::Left | PopoverArrowDirection::Right,
         PopoverArrowDirection::Right},
        // Fits nowhere: the first permitted, pushed inside the window.
        {CGRectMake(0, 0, 320, 400), PopoverArrowDirection::Any, PopoverArrowDirection::Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor.origin.x << "," << c.anchor.origin.y);
        auto popover = std::make_shared<PopoverController>(content);
        // The screen fills the window from its origin, so the anchor needs no conversion before it
        // is compared with the bubble's frame.
        popover->presentPopoverFromRect(c.anchor, screen, c.permitted, false);
        ASSERT_EQ(popover->popoverArrowDirection(), c.expected);
        CGRect bubble = popover->popoverView()->frame();
        // The margin to the window's edges holds even for the bubble that fits nowhere.
        double m = PopoverController::edgeMargin;
        EXPECT_GE(bubble.minX(), m);
        EXPECT_LE(bubble.maxX(), 320 - m);
        EXPECT_GE(bubble.minY(), m);
        EXPECT_LE(bubble.maxY(), 480 - m);
        // The bubble's edge that meets the anchor, where it fits.
        std::pair<double, double> edges;
        // Picks the touching pair: for Up, the bubble's top and the anchor's bottom, which is 90
        // in the first case.
        switch (c.expected) {
            case PopoverArrowDirection::Up:
                edges = {bubble.minY(), c.anchor.maxY()};
                break;
            case PopoverArrowDirection::Down:
                edges = {bubble.maxY(), c.anchor.minY()};
                break;
            case PopoverArrowDirection::Left:
                edges = {bubble.minX(), c.anchor.maxX()};
                break;
            default:
                edges = {bubble.maxX(), c.anchor.minX()};
        }
        // The last anchor is 400 high and the bubble is pushed over it, so no edges meet there.
        if (c.anchor.size.height < 400) {
            EXPECT_DOUBLE_EQ(edges.first, edges.second);
        }
        CGRect inside = content->frame();
        // The content is neither shrunk nor stretched, even where the bubble had to be pushed.
        EXPECT_EQ(inside.size, (CGSize{140, 130}));
        EXPECT_GE(inside.minX(), PopoverView::contentInset);
        EXPECT_GE(inside.minY(), PopoverView::contentInset);
        // Takes the bubble away without animation, so the next case can use the content and starts
        // with a clear window.
        popover->dismissPopoverAnimated(false);
    }
}

TEST_F(PopoverControllerTest, ScreenContentGetsItsAppearanceCalls) {
    auto chooser = std::make_shared<ChooserScreen>();
    auto popover = std::make_shared<PopoverController>(chooser);
    popover->presentPopoverFromRect(CGRectMake(100, 100, 80, 30), screen,
                                    PopoverArrowDirection::Any, true);
    EXPECT_EQ(popover->contentView(), chooser->view());
    EXPECT_EQ(chooser->view()->superview(), popover->popoverView().get());
    EXPECT_EQ(popover->popoverContentSize(), (CGSize{200, 150}));
    // The first call comes with the presentation and the second only once the animation is over.
    EXPECT_EQ(chooser->calls, std::vector<std::string>{"willAppear"});
    advance(PopoverController::animationDuration);
    EXPECT_EQ(chooser->calls, (std::vector<std::string>{"willAppear", "didAppear"}));

    // Moved while shown: no new appearance.
    popover->setPopoverContentSize({200, 100});
    // Presenting again moves the shown popover. The anchor now ends at 410 and leaves 70 points
    // for 100 of content, so the arrow turns down.
    popover->presentPopoverFromRect(CGRectMake(100, 380, 80, 30), screen,
                                    PopoverArrowDirection::Any, true);
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Down);
    EXPECT_EQ(chooser->view()->bounds().size, (CGSize{200, 100}));

    window->sendTap(*popover->outsidePoint());
    advance(PopoverController::animationDuration);
    // The whole list is compared, so an extra appearance call caused by the move would show here.
    EXPECT_EQ(chooser->calls, (std::vector<std::string>{"willAppear", "didAppear", "willDisappear",
                                                        "didDisappear"}));
}

TEST_F(PopoverControllerTest, NothingShowsWithoutAView) {
    auto popover = std::make_shared<PopoverController>(std::make_shared<UIView>());
    // First no view at all, then a view that is in no window. Either way there is nothing to
    // attach the bubble to, and the popover must not be counted as visible.
    popover->presentPopoverFromRect(CGRectMake(0, 0, 10, 10), nullptr, PopoverArrowDirection::Any,
                                    true);
    EXPECT_FALSE(popover->isPopoverVisible());
    popover->presentPopoverFromRect(CGRectMake(0, 0, 10, 10), std::make_shared<UIView>(),
                                    PopoverArrowDirection::Any, true);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_TRUE(PopoverController::visiblePopovers().empty());
}

}  // namespace
