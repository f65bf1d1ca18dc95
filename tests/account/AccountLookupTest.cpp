#include "account/registerAndGetPasswordViewController.h"

#include <gtest/gtest.h>

#include "account/AccountCell.h"
#include "account/QWJDS_Login_ViewController.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "standin/Fault.h"
#include "standin/StandinState.h"
#include "tests/support/ClientFixture.h"

namespace {

constexpr const char* kXiaomingMobile = "13812345678";  // two accounts of 小明同学
constexpr const char* kFreeMobile = "13900001111";      // none

// The lookup opened from the sign-in screen's button, as a person opens it.
class AccountLookupTest : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        launch();
        // The screen is reached by its button, and settle lets the change finish before the top
        // screen is read.
        ASSERT_TRUE(harness.tapOutlet("getPasswordbtn"));
        settle();
        lookup =
            std::dynamic_pointer_cast<registerAndGetPasswordViewController>(harness.topScreen());
        ASSERT_TRUE(lookup) << harness.dump();
        // Drops the requests made while launching, so that the tests count only their own.
        standin.log().clear();
    }
    // Types the number, taps the query button and runs until the answer has been handled, without
    // moving the clock on purpose.
    void find(const std::string& mobile) {
        lookup->phoneTextfield->setText(mobile);
        ASSERT_TRUE(harness.tapText("查询"));
        harness.runUntilIdle();
    }
    // Null when there is no cell at the index or it is of another type, so tests assert the row
    // before reading it where that is in doubt.
    std::shared_ptr<AccountCell> row(int index) {
        return std::dynamic_pointer_cast<AccountCell>(
            lookup->myTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    std::shared_ptr<registerAndGetPasswordViewController> lookup;
};

TEST_F(AccountLookupTest, ANumberIsCheckedAsTypedBeforeAnythingIsSent) {
    struct Case {
        const char* mobile;
        const char* message;
    };
    // The number with a space is refused, not tidied up. Two others have 11 digits but refused
    // prefixes, 154 and 199, and the last two have 10 and 12 digits.
    for (const Case& c :
         {Case{"", "请输入手机号码"}, Case{"1381234 5678", "输入的手机号码无效，请重新输入"},
          Case{"15412345678", "输入的手机号码无效，请重新输入"},
          Case{"19912345678", "输入的手机号码无效，请重新输入"},
          Case{"1381234567", "输入的手机号码无效，请重新输入"},
          Case{"138123456789", "输入的手机号码无效，请重新输入"}}) {
        SCOPED_TRACE(c.mobile);
        find(c.mobile);
        EXPECT_EQ(harness.messages(), std::vector<std::string>{c.message});
        // Lets the message go, as the next case expects exactly one.
        harness.advance(3);
    }
    // One check after the loop covers every case, since the log was emptied in SetUp.
    EXPECT_TRUE(standin.log().entries().empty());
}

TEST_F(AccountLookupTest, TheAccountsOfTheNumberAreListedAndTheNumberKept) {
    find(kXiaomingMobile);
    lookup->phoneTextfield->setText("13700000000");  // edited while the lookup is under way
    harness.runUntilIdle();
    auto lookups = sent("user.app.getuserinfobymobile");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0]["mobile"], kXiaomingMobile);
    EXPECT_EQ(app()->mobile(), kXiaomingMobile) << "the rows belong to the number sent";
    // Two rows for one number: each account under the mobile has its own.
    ASSERT_EQ(lookup->dateList().size(), 2u);
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_EQ(row(0)->nameLab->text(), "王小明");
    EXPECT_EQ(row(0)->accountLab->text(), "qwxm2014");
    EXPECT_EQ(row(1)->accountLab->text(), "430102140017");
    EXPECT_TRUE(harness.alerts().empty());
}

TEST_F(AccountLookupTest, ANumberWithoutAccountsOffersANewOne) {
    find(kFreeMobile);
    auto alerts = harness.alerts();
    // An empty result is told by an alert with a single button, unlike a failed lookup, which
    // shows a passing message.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "您好，该手机暂未开通，请注册");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"注册"});
    // The number is kept even without accounts.
    EXPECT_EQ(app()->mobile(), kFreeMobile);
    ASSERT_TRUE(harness.tapAlertButton(0));
    settle();
    EXPECT_TRUE(harness.alerts().empty());
}

TEST_F(AccountLookupTest, ThePasswordBySmsAndTheRowsWait) {
    find(kXiaomingMobile);
    // The field now differs from the number looked up, so the request below shows which of the two
    // is used.
    lookup->phoneTextfield->setText(kFreeMobile);  // edited after the lookup
    ASSERT_TRUE(harness.tap(row(0)->getpasswordbtn));
    harness.runUntilIdle();
    EXPECT_TRUE(harness.waitingIndicators().empty()) << "closed by the answer";
    auto requests = sent("user.app.sendaccpass");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["mobile"], kXiaomingMobile);
    EXPECT_EQ(requests[0]["jxtcode"], "qwxm2014");
    EXPECT_EQ(requests[0]["type"], "1");
    EXPECT_EQ(standin.state().pupils().passwordMessages(), std::vector<std::string>{"qwxm2014"});
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"密码已成功获取，请注意短信查收"});

    EXPECT_FALSE(row(0)->getpasswordbtn->isHidden()) << "until the first tick";
    // The wait is 120 seconds, so the first tick leaves 119.
    harness.advance(1);
    ASSERT_TRUE(row(0)->timeLab());
    EXPECT_EQ(row(0)->timeLab()->text(), "重新获取\n   119秒");
    EXPECT_TRUE(row(0)->getpasswordbtn->isHidden());
    EXPECT_FALSE(row(1)->getpasswordbtn->isHidden()) << "the other row does not wait";

    // Shown anew, the row goes on from where it was.
    harness.advance(9);
    // Ten seconds have passed; the reload must not restart the wait, and one more second gives 120
    // − 11 = 109.
    lookup->myTableView()->reloadData();
    harness.runUntilIdle();
    harness.advance(1);
    ASSERT_TRUE(row(0)->timeLab());
    EXPECT_EQ(row(0)->timeLab()->text(), "重新获取\n   109秒");
    // The remaining time is also in the list entry, as a text, so it does not depend on the cell
    // that shows it.
    EXPECT_EQ(lookup->dateList()[0]["resttime"], "109");

    // 11 + 108 = 119 seconds: one is left and the button is still hidden. The next second ends the
    // wait.
    harness.advance(108);
    EXPECT_TRUE(row(0)->getpasswordbtn->isHidden());
    harness.advance(1);
    EXPECT_FALSE(row(0)->getpasswordbtn->isHidden()) << "back 120 s after the tap";
    EXPECT_FALSE(row(0)->timeLab());
}

TEST_F(AccountLookupTest, OnlyRetCodeZeroIsSuccess) {
    // The answer arrives but cannot be read as JSON, so there is no retCode to take for success.
    standin.setFault("user.app.getuserinfobymobile", *Fault::parse("nonjson"));
    find(kXiaomingMobile);
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"账号查询失败，请稍后重试！"});
    EXPECT_TRUE(harness.alerts().empty()) << "not an empty list";
    EXPECT_TRUE(lookup->dateList().empty());
    harness.advance(3);

    // The lookup must work again here, because the password faults need rows to tap.
    standin.clearFaults();
    find(kXiaomingMobile);
    standin.setFault("user.app.sendaccpass", *Fault::parse("nonjson"));
    ASSERT_TRUE(harness.tap(row(0)->getpasswordbtn));
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"密码获取失败，请稍后重试！"});
    harness.advance(3);

    // An HTTP error has a message of its own, different from that of an unreadable answer.
    standin.setFault("user.app.sendaccpass", *Fault::parse("http500"));
    ASSERT_TRUE(harness.tap(row(1)->getpasswordbtn));
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"网络连接有误，请稍后重试！"});
    // None of the failed requests may have counted as a password sent.
    EXPECT_TRUE(standin.state().pupils().passwordMessages().empty());
}

TEST_F(AccountLookupTest, AnAccountGoesToANewSignInScreenAndSignsIn) {
    find(kXiaomingMobile);
    ASSERT_TRUE(harness.tapText("使用账号"));
    settle();
    auto signIn = std::dynamic_pointer_cast<QWJDS_Login_ViewController>(harness.topScreen());
    ASSERT_TRUE(signIn);
    // The sign-in screen must be a new one, not the one the app already holds.
    EXPECT_NE(signIn, app()->viewController());
    EXPECT_EQ(signIn->userName->text(), "qwxm2014");
    // Only the account is carried over; the password is left for the user to type.
    EXPECT_EQ(signIn->userPwd->text(), "");
    EXPECT_FALSE(app()->isLoginFromRegister());
    signIn->userPwd->setText("xm2014ab");
    ASSERT_TRUE(harness.tapText("登录"));
    settle();
    // The user id comes from the sign-in and is not the account name that was filled in.
    EXPECT_EQ(app()->qw_userid(), "430102140017");
}

TEST_F(AccountLookupTest, ACountdownEndsWithItsScreen) {
    find(kXiaomingMobile);
    ASSERT_TRUE(harness.tap(row(0)->getpasswordbtn));
    harness.runUntilIdle();
    harness.advance(3);  // the message has gone
    // Weak pointers watch the row and the screen without keeping them alive.
    std::weak_ptr<AccountCell> cell = row(0);
    std::weak_ptr<registerAndGetPasswordViewController> screen = lookup;
    auto back = harness.tapText("返回");
    ASSERT_TRUE(back) << back.message;
    // The fixture's own pointer would hold the screen and make the checks below fail.
    lookup.reset();
    settle();
    // Only 63 of the countdown's 120 seconds have passed by then, so a timer that held its row
    // would still be running and be noticed.
    harness.advance(60);  // the waiting indicator's safety close holds it that long
    EXPECT_TRUE(screen.expired()) << "its rows and their timers do not hold it";
    EXPECT_TRUE(cell.expired());
}

}  // namespace
