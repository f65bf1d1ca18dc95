/*
 * Lays out the sign-in, rules, home and account screens in the real window and fails on any
 * problem that LayoutCheck reports there. Each test runs once on the short and once on the tall
 * phone, chosen by GetParam(). SetUp() launches that phone and signs in, push() or openHome()
 * brings a screen up, and checkLooks() saves a picture and judges it. Two tests also tap the label
 * beside a check box.
 */
#include <gtest/gtest.h>

#include "account/AccountCell.h"
#include "account/QWJDS_Login_ViewController.h"
#include "account/registerAndGetPasswordViewController.h"
#include "challenge/ActivityBanner.h"
#include "challenge/QWJ_GZ_ViewController.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "tests/challenge/HomeScreenFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

// The sign-in, rules, home and account screens as a person sees them: nothing over anything,
// no text cut or faint, no target too small, and a check box taken by a tap on its label.
class ScreensLookTest : public HomeScreenFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // On the 3.5-inch or the 4-inch phone.
    void SetUp() override {
        // Starts from ClientFixture and passes over the SetUp() of the fixture in between, because
        // the phone's height has to be in the options when the client is launched.
        ClientFixture::SetUp();
        UIScreen::mainScreen()->reset();
        HarnessOptions options;
        options.tallPhone = GetParam();
        launch(options);
        harness.runUntilIdle();
        signIn();
        standin.log().clear();
    }
    void checkLooks(const std::string& name) {
        harness.runUntilIdle();
        auto look = LayoutCheck::of(*harness.window());
        // Saved before the problems are judged, so a failing screen leaves its picture too. The
        // height in front keeps the two runs apart: "480-rules" and "568-rules".
        look.picture(std::string(GetParam() ? "568-" : "480-") + name);
        auto problems = look.problems();
        EXPECT_TRUE(problems.empty()) << name << "\n" << LayoutCheck::describe(problems);
    }
    // A tap on the label ticks the box or takes the tick away, and a tap on the box undoes it.
    void expectLabelTicksTheBox(const std::string& label, const std::shared_ptr<UIButton>& box) {
        // Reads the picture anew at each call, as the same question is asked before and after the
        // taps.
        auto ticked = [&] { return box->currentBackgroundImageName() == "login_selected.png"; };
        const bool before = ticked();
        ASSERT_TRUE(harness.tapText(label));
        // Compared with the state found at the start, so the box may begin ticked or empty.
        EXPECT_NE(ticked(), before);
        // Shows that the box still takes its own taps beside the label, and leaves it as it was
        // found.
        ASSERT_TRUE(harness.tap(box));
        EXPECT_EQ(ticked(), before);
    }
    template <class Screen>
    std::shared_ptr<Screen> push(const std::string& className) {
        // The interface file is looked up by name, and that has to happen before the push puts the
        // screen on show.
        auto screen = std::make_shared<Screen>();
        screen->initWithNibName(className);
        navigation()->pushViewController(screen, true);
        settle();
        return screen;
    }
};

TEST_P(ScreensLookTest, SignInAndItsLabelTakesTheCheckBoxTap) {
    auto signIn = push<QWJDS_Login_ViewController>("QWJDS_Login_ViewController");
    checkLooks("sign-in");
    expectLabelTicksTheBox("记住密码", signIn->rember_pwdBtn_);
}

TEST_P(ScreensLookTest, RulesAndItsLabelTakesTheCheckBoxTap) {
    auto rules = push<QWJ_GZ_ViewController>("QWJ_GZ_ViewController");
    checkLooks("rules");
    expectLabelTicksTheBox("下次登录时不再显示此页", rules->isDisplayBtn_);
}

TEST_P(ScreensLookTest, HomeWithEachBannerSlide) {
    auto home = openHome();
    auto banner = home->activityBanner();
    ASSERT_TRUE(banner && banner->pageControl());
    // One look per slide: the advance by one timer interval at the end of each round brings the
    // next slide. The number in the picture's name counts the rounds and is not read from the
    // banner.
    for (int page = 0; page < banner->pageControl()->numberOfPages(); ++page) {
        checkLooks("home-" + std::to_string(page));
        harness.advance(banner->timer()->interval());
    }
}

TEST_P(ScreensLookTest, AccountRowsBeforeAndDuringTheCountdown) {
    auto signIn = push<QWJDS_Login_ViewController>("QWJDS_Login_ViewController");
    ASSERT_TRUE(harness.tapOutlet("getPasswordbtn"));
    settle();
    auto lookup =
        std::dynamic_pointer_cast<registerAndGetPasswordViewController>(harness.topScreen());
    // The cast fails if the tap led to some other screen, and the dump then tells which one is up.
    ASSERT_TRUE(lookup) << harness.dump();
    lookup->phoneTextfield->setText("13812345678");
    ASSERT_TRUE(harness.tapText("查询"));
    harness.runUntilIdle();
    checkLooks("account-rows");
    auto row = std::dynamic_pointer_cast<AccountCell>(
        lookup->myTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    ASSERT_TRUE(harness.tap(row->getpasswordbtn));
    harness.runUntilIdle();
    // While it is up, the message lies over the rows and would get into the second look, so it has
    // to be gone first.
    harness.advance(3);  // the message that the password went has gone
    ASSERT_TRUE(row->timeLab());
    EXPECT_TRUE(harness.messages().empty());
    checkLooks("account-rows-countdown");
}

// The last argument turns the parameter into the end of the test's name, so a failure reads as
// ".../Short" or ".../Tall" instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Phones, ScreensLookTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tall" : "Short"; });

}  // namespace
