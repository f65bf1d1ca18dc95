/*
 * Checks the activity banner on the home screen: where it sits, how it turns with its timer, how a
 * tap leads to the activity's page and back, and that its timer ends with the screen. Time moves
 * through harness.advance(), in steps matched to the banner's interval of 4.
 */
#include <gtest/gtest.h>

#include "challenge/ActivityBanner.h"
#include "challenge/HDViewController.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/UIPageControl.h"
#include "tests/challenge/HomeScreenFixture.h"

namespace {

class HomeBannerTest : public HomeScreenFixture {};

TEST_F(HomeBannerTest, TheHomeScreenCarriesTheTurningBannerAndItsTapsOpenTheActivity) {
    standin.log().clear();
    auto home = openHome();
    EXPECT_EQ(sent("getActivity_chg").size(), 1u);
    auto banner = home->activityBanner();
    ASSERT_TRUE(banner && banner->huodongbackView()) << harness.dump();
    EXPECT_EQ(banner->huodongbackView()->superview(), home->view().get());
    // The last subview is drawn on top, so nothing on the screen covers the banner.
    EXPECT_EQ(home->view()->subviews().back(), banner->huodongbackView());
    EXPECT_EQ(banner->timer()->interval(), 4);
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 3);

    // Turning the banner leaves the subject arrows as they were.
    ASSERT_TRUE(home->leftImg && home->rightImg);
    const bool left = home->leftImg->isHidden();
    const bool right = home->rightImg->isHidden();
    harness.advance(4);
    EXPECT_EQ(banner->pageControl()->currentPage(), 1);
    // Slides are 320 wide and the first lies at x 320, not 0, so page 1 stands at 640.
    EXPECT_EQ(banner->scrollView()->contentOffset().x, 640);
    EXPECT_EQ(home->leftImg->isHidden(), left);
    EXPECT_EQ(home->rightImg->isHidden(), right);

    // Round to the first slide, whose activity has started: its page opens, back returns.
    harness.advance(8);
    // Two more turns of 4 take the three pages from 1 to 2 and round to 0.
    ASSERT_EQ(banner->pageControl()->currentPage(), 0);
    std::shared_ptr<UIView> first;
    for (const auto& view : banner->scrollView()->subviews())
        if (view->frame().origin.x == 320) first = view;
    ASSERT_TRUE(harness.tap(first));
    settle();
    auto page = std::dynamic_pointer_cast<HDViewController>(harness.topScreen());
    ASSERT_TRUE(page) << harness.dump();
    EXPECT_EQ(intForKey(page->HDdict(), "ID"), 31);
    ASSERT_TRUE(harness.tapOutlet("backbtn"));
    settle();
    EXPECT_EQ(harness.topScreen(), home);
}

TEST_F(HomeBannerTest, TheBannerStopsWithTheHomeScreen) {
    // The timer is held outside the block so that it can still be questioned once the screen has
    // been popped and the local reference to it is gone.
    std::shared_ptr<Timer> timer;
    {
        auto home = openHome();
        ASSERT_TRUE(home->activityBanner() && home->activityBanner()->timer());
        timer = home->activityBanner()->timer();
        navigation()->popViewControllerAnimated(false);
    }
    settle();
    // Long enough for fifteen turns, had the timer gone on.
    harness.advance(61);
    harness.runUntilIdle();
    EXPECT_FALSE(timer->isValid());
}

}  // namespace
