/*
 * Tests UINavigationController with its bar, and the presenting of screens over it, mainly by the
 * order of lifecycle calls. Screen objects write each call into one journal held by the fixture,
 * and the tests compare that journal before and after virtual time is advanced, since an animated
 * change finishes only later. Most tests start from shownStack(), which puts a stack into a
 * visible window; without one, screens get no appearance calls. Other tests cover frames, touches,
 * the bar's contents and the release of replaced stacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/VirtualTime.h"

namespace {

using Calls = std::vector<std::string>;

// A screen that writes each lifecycle call into a shared journal.
class Screen : public UIViewController {
  public:
    // The journal is kept by reference and shared by all screens of a test, so it records the
    // order between screens and has to outlive them.
    Screen(std::string name, Calls& journal) : name_(std::move(name)), journal_(journal) {}
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    // Starts as true, so a false value can only have been written by a viewDidDisappear call.
    bool navigationSeenInDidDisappear = true;

  private:
    // Besides writing the entry, looks at the navigation controller during viewDidDisappear,
    // because a later look could not tell whether the stack had let go before or after that call.
    void note(const std::string& call) {
        journal_.push_back(name_ + "." + call);
        if (call == "viewDidDisappear")
            navigationSeenInDidDisappear = navigationController() != nullptr;
    }
    std::string name_;
    Calls& journal_;
};

class NavigationTest : public VirtualTime {
  protected:
    // The application and the main screen are shared objects, so both are reset before each test;
    // the windows take their size from the screen's bounds.
    void SetUp() override {
        VirtualTime::SetUp();
        UIApplication::reset();
        UIScreen::mainScreen()->reset();
    }
    std::shared_ptr<Screen> screen(const std::string& name) {
        // Nothing is loaded here. viewDidLoad is written only once the stack or a test needs the
        // view.
        return std::make_shared<Screen>(name, journal);
    }
    // A window showing a stack with root A.
    std::shared_ptr<UINavigationController> shownStack(const std::shared_ptr<Screen>& root) {
        // The window is stored in the fixture so that it outlives this function. A later call
        // replaces the window of an earlier one.
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        auto nav = std::make_shared<UINavigationController>(root);
        window->setRootViewController(nav);
        // Makes the root appear, so the journal already holds its three calls on return. Tests
        // that look at later calls clear it first.
        window->makeKeyAndVisible();
        return nav;
    }

    // Declared before the window and therefore destroyed after it, so screens let go by the window
    // can still write into it.
    Calls journal;
    std::shared_ptr<UIWindow> window;
};

TEST_F(NavigationTest, PushAndPopCallTheLifecycleInTheFrameworksOrder) {
    struct Case {
        const char* name;
        bool animated;
        // The journal as it stands when the push returns, before any time has passed.
        Calls beforeTransitionEnds;
        // What is added once the transition's duration has gone by. It is empty for the unanimated
        // push, where everything happens within the call.
        Calls afterTransitionEnds;
    };
    const Case cases[] = {
        {"push",
         false,
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
          "B.viewDidAppear"},
         {}},
        {"push animated",
         true,
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"},
         {"A.viewDidDisappear", "B.viewDidAppear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New screens for each case, because a view loads once and a reused B would lack its
        // viewDidLoad entry.
        auto a = screen("A"), b = screen("B");
        auto nav = shownStack(a);
        EXPECT_EQ(journal, (Calls{"A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"}));
        journal.clear();
        nav->pushViewController(b, c.animated);
        EXPECT_EQ(nav->topViewController(), b);
        EXPECT_EQ(journal, c.beforeTransitionEnds);
        // Also done for the unanimated case, to show that nothing further arrives late.
        advance(UINavigationController::kTransitionDuration);
        Calls all = c.beforeTransitionEnds;
        all.insert(all.end(), c.afterTransitionEnds.begin(), c.afterTransitionEnds.end());
        EXPECT_EQ(journal, all);
        journal.clear();

        EXPECT_EQ(nav->popViewControllerAnimated(c.animated), b);
        advance(UINavigationController::kTransitionDuration);
        // No viewDidLoad for A, whose view was kept while it was covered.
        EXPECT_EQ(journal, (Calls{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear",
                                  "A.viewDidAppear"}));
        EXPECT_EQ(b->navigationController(), nullptr);
        // The stack lets go of the popped screen before telling it that it has disappeared, so
        // code in viewDidDisappear already finds no navigation controller.
        EXPECT_FALSE(b->navigationSeenInDidDisappear);
        EXPECT_EQ(a->navigationController(), nav);
        journal.clear();
    }
}

TEST_F(NavigationTest, PopToScreensAndReplacingTheStack) {
    auto a = screen("A"), b = screen("B"), c = screen("C"), stranger = screen("X");
    auto nav = shownStack(a);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    journal.clear();

    // A screen that is not in the stack can't be popped to: nothing is removed, nothing is called
    // and the result is empty.
    EXPECT_TRUE(nav->popToViewController(stranger, false).empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(nav->viewControllers().size(), 3u);

    auto popped = nav->popToViewController(a, false);
    // The removed screens come back in stack order, lowest first. The journal names only C and A,
    // since B was covered and never came into view on the way.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<UIViewController>>{b, c}));
    EXPECT_EQ(journal, (Calls{"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
                              "A.viewDidAppear"}));
    // The root is never popped: one call answers null and the other an empty list.
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(false).empty());

    journal.clear();
    auto d = screen("D"), e = screen("E");
    // The last entry is the top, so D is shown. E lies under it and is not loaded yet, which is
    // why the journal has no entry for it.
    nav->setViewControllers({e, d}, false);
    EXPECT_EQ(journal, (Calls{"D.viewDidLoad", "A.viewWillDisappear", "D.viewWillAppear",
                              "A.viewDidDisappear", "D.viewDidAppear"}));
    EXPECT_EQ(a->navigationController(), nullptr);
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(e->navigationController(), nav);
    // The screen under the top loads when it is revealed.
    journal.clear();
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(journal, (Calls{"E.viewDidLoad", "D.viewWillDisappear", "E.viewWillAppear",
                              "D.viewDidDisappear", "E.viewDidAppear"}));
}

// A screen that pushes two more as soon as it has loaded.
class Forwarding : public Screen {
  public:
    // Journals under the name B and takes the two further screens from outside, so the test can
    // check them afterwards.
    Forwarding(Calls& journal, std::shared_ptr<Screen> c, std::shared_ptr<Screen> d)
        : Screen("B", journal), c_(std::move(c)), d_(std::move(d)) {}
    void viewDidLoad() override {
        Screen::viewDidLoad();
        // This runs while the stack is still in the middle of pushing this very screen. The first
        // push is unanimated and the second animated, so both kinds have to wait their turn.
        navigationController()->pushViewController(c_, false);
        navigationController()->pushViewController(d_, true);
    }

  private:
    std::shared_ptr<Screen> c_, d_;
};

TEST_F(NavigationTest, ChangesAskedForDuringAChangeRunWhenItIsDone) {
    auto a = screen("A"), c = screen("C"), d = screen("D");
    auto nav = shownStack(a);
    journal.clear();
    auto b = std::make_shared<Forwarding>(journal, c, d);
    nav->pushViewController(b, false);
    // Gives the animated push of D time to finish.
    advance(1);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, b, c, d}));
    // The calls don't interleave: B goes through its whole transition, then C, then D, although
    // both were asked for inside B's viewDidLoad.
    EXPECT_EQ(journal, (Calls{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                              "A.viewDidDisappear", "B.viewDidAppear", "C.viewDidLoad",
                              "B.viewWillDisappear", "C.viewWillAppear", "B.viewDidDisappear",
                              "C.viewDidAppear", "D.viewDidLoad", "C.viewWillDisappear",
                              "D.viewWillAppear", "C.viewDidDisappear", "D.viewDidAppear"}));
    // Only the top screen's view stays in the stack's view; the covered ones are taken out.
    EXPECT_EQ(d->view()->superview(), nav->view().get());
    EXPECT_EQ(b->view()->superview(), nullptr);
}

TEST_F(NavigationTest, ScreensOffTheWindowGetNoAppearanceCallsAndBarHidesContent) {
    auto a = screen("A"), b = screen("B");
    auto nav = std::make_shared<UINavigationController>(a);
    nav->pushViewController(b, true);
    // Without a window not even viewDidLoad is called, though the push itself has taken effect, as
    // the navigation controller of A shows.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a->navigationController(), nav);
    EXPECT_EQ(screen("Z")->navigationController(), nullptr);

    window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // When the window appears, only the top screen is loaded and shown. A is covered and stays
    // silent.
    EXPECT_EQ(journal, (Calls{"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}));
    // The bar takes the top 44 of 480, which leaves 436 for the content. Hiding the bar gives the
    // content the full height from y 0.
    EXPECT_EQ(b->view()->frame(), CGRectMake(0, 44, 320, 436));
    nav->setNavigationBarHidden(true);
    EXPECT_EQ(b->view()->frame(), CGRectMake(0, 0, 320, 480));
    EXPECT_TRUE(nav->navigationBar()->isHidden());
}

// A bar of the application's own class with a strip of its own.
class StripBar : public UINavigationBar {
  public:
    using UINavigationBar::UINavigationBar;
    void setNeedsLayout() override {
        UINavigationBar::setNeedsLayout();
        // This can be called many times; the tag keeps the strip from being added more than once.
        if (viewWithTag(99900)) return;
        // Lies above the bar's own top edge, from y -20 to 0, with the width the bar has at the
        // first call.
        auto strip = std::make_shared<UIView>(CGRectMake(0, -20, bounds().size.width, 20));
        strip->setTag(99900);
        addSubview(strip);
    }
};

TEST_F(NavigationTest, CustomBarsKeepTheirOwnSubviewsWhileItemsChange) {
    auto a = screen("A"), b = screen("B");
    auto nav = std::make_shared<UINavigationController>(a);
    nav->setNavigationBar(std::make_shared<StripBar>(CGRectMake(0, 0, 320, 44)));
    window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    ASSERT_TRUE(std::dynamic_pointer_cast<StripBar>(nav->navigationBar()));
    // Asks for a layout explicitly, so the strip is in the bar at the latest here, before the
    // items change.
    nav->navigationBar()->setNeedsLayout();
    nav->pushViewController(b, false);
    b->navigationItem()->setTitle("第二页");
    // Pushing B and setting its title both change what the bar shows, and the strip has to survive
    // next to the new back button.
    EXPECT_TRUE(nav->navigationBar()->viewWithTag(99900));
    EXPECT_TRUE(nav->navigationBar()->backButton());
    // Screen does not override this, so the refusal of landscape is the base class's default.
    EXPECT_FALSE(a->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeLeft));
}

TEST_F(NavigationTest, BarShowsItemsAndBackButtonPops) {
    auto a = screen("A"), b = screen("B");
    // Never shown as a title in this test; it matters because the back button on B takes its text
    // from the screen below.
    a->setTitle("首页");
    auto nav = shownStack(a);
    nav->pushViewController(b, false);
    auto right = std::make_shared<UIButton>(CGRectMake(0, 0, 40, 30));
    int rightTaps = 0;
    auto target = std::make_shared<NSObject>();
    right->addTarget(TargetAction(target, [&](NSObject&, const id&) { ++rightTaps; }),
                     UIControlEvents::TouchUpInside);
    b->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(right));
    // The item's own button is put into the bar, not a copy, so the target added above is reached
    // by the tap.
    EXPECT_EQ(right->superview(), nav->navigationBar().get());
    // The right end of a 320 wide bar, at half its height of 44. The tap at x 20 further down hits
    // the back button at the other end.
    window->sendTap({300, 22});
    EXPECT_EQ(rightTaps, 1);

    auto back = nav->navigationBar()->backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shownText(), "首页");
    window->sendTap({20, 22});
    // The back button's pop may be animated, so time is advanced before the top is checked.
    advance(1);
    EXPECT_EQ(nav->topViewController(), a);
}

// A screen that ends editing on a touch on its background, as the forms do.
class TouchedScreen : public UIViewController {
  public:
    int backgroundTouches = 0;
    void touchesBegan(const UITouches& touches, const UIEvent*) override {
        ++backgroundTouches;
        // The screen's view starts below the 44 high bar, so the window point (100, 200) is (100,
        // 156) in the view's own coordinates.
        EXPECT_EQ(touches.front().locationInView(view().get()), CGPointMake(100, 200 - 44));
    }
};

TEST_F(NavigationTest, BackgroundTouchesTravelUpTheResponderChainToTheScreen) {
    auto screen = std::make_shared<TouchedScreen>();
    window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(std::make_shared<UINavigationController>(screen));
    window->makeKeyAndVisible();
    // In the window the panel reaches from y 144 to 344, 44 for the bar plus its own 100. The tap
    // at y 200 lands on it at y 56, below the 50 high button, and travels on up to the screen.
    auto panel = std::make_shared<UIView>(CGRectMake(0, 100, 320, 200));
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 50, 50));
    screen->view()->addSubview(panel);
    panel->addSubview(button);
    window->sendTap({100, 200});
    EXPECT_EQ(screen->backgroundTouches, 1);
    // y 154 is 10 below the panel's top and so inside the button, which keeps the touch; the count
    // stays at 1.
    window->sendTap({10, 154});  // the button takes this one
    EXPECT_EQ(screen->backgroundTouches, 1);
}

TEST_F(NavigationTest, PresentedScreensCoverTheStackUntilDismissed) {
    auto a = screen("A"), picker = screen("P");
    auto nav = shownStack(a);
    journal.clear();
    bool presented = false;
    a->presentViewController(picker, true, [&] { presented = true; });
    // A has been told that it will disappear, but P's viewDidAppear and the completion come only
    // after the modal duration.
    EXPECT_EQ(journal, (Calls{"P.viewDidLoad", "A.viewWillDisappear", "P.viewWillAppear"}));
    advance(UIViewController::kModalDuration);
    EXPECT_TRUE(presented);
    EXPECT_EQ(journal.back(), "P.viewDidAppear");
    EXPECT_EQ(a->presentedViewController(), picker);
    // The presented view is the window's last subview, so it lies over the whole stack, bar
    // included, and takes the touches there.
    EXPECT_EQ(window->subviews().back(), picker->view());
    EXPECT_TRUE(window->hitTest({100, 100})->isDescendantOfView(picker->view().get()));

    journal.clear();
    // The presented screen dismisses itself, and A as presenter gets its appearance calls back.
    // Without animation the whole sequence is over when the call returns.
    picker->dismissViewControllerAnimated(false);
    EXPECT_EQ(journal, (Calls{"P.viewWillDisappear", "A.viewWillAppear", "P.viewDidDisappear",
                              "A.viewDidAppear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(picker->view()->superview(), nullptr);
}

// The stack and its top screen are watched through weak pointers, while `a` is held by the test
// and has to survive.
TEST_F(NavigationTest, ReplacingTheRootReleasesTheOldStack) {
    auto a = screen("A");
    std::weak_ptr<UINavigationController> oldNav;
    std::weak_ptr<Screen> oldTop;
    {
        // The inner block ends these strong references, so from there on the test itself holds
        // neither the stack nor B.
        auto nav = shownStack(a);
        auto b = screen("B");
        nav->pushViewController(b, true);  // still animating when replaced
        oldNav = nav;
        oldTop = b;
    }
    journal.clear();
    auto fresh = screen("L");
    window->setRootViewController(std::make_shared<UINavigationController>(fresh));
    // Gives the interrupted push and the new root time to finish before the old objects are
    // expected to be gone.
    advance(1);
    EXPECT_TRUE(oldNav.expired());
    EXPECT_TRUE(oldTop.expired());
    // A outlives its stack, so it has to answer null and not point at a controller that no longer
    // exists.
    EXPECT_EQ(a->navigationController(), nullptr);
    EXPECT_EQ(journal.back(), "L.viewDidAppear");
    // Only the new stack's view is left, so the old one was taken out of the window.
    EXPECT_EQ(window->subviews().size(), 1u);
}

}  // namespace

namespace {

// The bar's back button and its items can be read over the bar.
TEST_F(NavigationTest, TheBarsButtonsStandOutFromTheBar) {
    // Both screens get the same right item, and B also gets a back button, so the check sees both
    // ends of the bar filled.
    auto nav = shownStack(screen("A"));
    nav->topViewController()->navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>("完成", UIBarButtonItemStyle::Plain));
    nav->pushViewController(screen("B"), false);
    nav->topViewController()->navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>("完成", UIBarButtonItemStyle::Plain));
    // Pending work and layout have to be done first, because LayoutCheck examines the window as it
    // stands at that moment.
    loop().runUntilIdle();
    window->layoutIfNeeded();
    auto problems = LayoutCheck::of(*window).problems();
    EXPECT_TRUE(problems.empty()) << LayoutCheck::describe(problems);
}

}  // namespace
