/*
 * Checks what the client sets up when it launches, what it takes from a URL opened by another
 * application, and when its timer runs as the client leaves and re-enters the foreground. The
 * tests launch through the shared fixture and then read the result from the delegate that app()
 * returns. Files the launch reads must be written before it, while URLs and the moves to and from
 * the background need a client that is already running.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include "account/QWJDS_Login_ViewController.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/TextFile.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "service/WQAPIClient.h"
#include "tests/support/ClientFixture.h"

namespace {

using AppDelegateTest = ClientFixture;

TEST_F(AppDelegateTest, LaunchStartsStatisticsAndShowsTheSignInScreenAlone) {
    launch();
    auto& statistics = UsageStatistics::shared();
    EXPECT_TRUE(statistics.isStarted());
    EXPECT_EQ(statistics.appKey(), "7e31a90b42");
    auto settings = statistics.settings();
    EXPECT_TRUE(settings.crashReportEnabled);
    EXPECT_EQ(settings.channel, "appstore");
    EXPECT_EQ(settings.sendPolicy, UsageStatistics::SendPolicy::AtSessionStart);
    EXPECT_FALSE(settings.wifiOnly);
    EXPECT_EQ(settings.sessionContinueSeconds, 30);
    EXPECT_EQ(settings.appVersion, "1.1.0");
    EXPECT_FALSE(settings.debugOutput);

    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.window()->rootViewController());
    ASSERT_TRUE(navigation);
    // Guards the lines below: the stack holds one screen, and it is the very object the delegate
    // keeps as its viewController.
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), app()->viewController());
    EXPECT_TRUE(
        std::dynamic_pointer_cast<QWJDS_Login_ViewController>(navigation->topViewController()));
    EXPECT_EQ(app()->window(), harness.window());
}

TEST_F(AppDelegateTest, SessionDefaultsAndFixedTables) {
    launch();
    auto a = app();
    EXPECT_TRUE(a->isAlert());
    EXPECT_EQ(a->isFreeTraffic(), 1);
    EXPECT_EQ(a->isFreeCharge(), 0);
    EXPECT_EQ(a->selectType(), 0);
    // An empty array and not null, so it can be read as a list before an answer has filled it.
    EXPECT_EQ(a->qw_provinceArray(), json::array());
    EXPECT_EQ(a->qw_gradeArray().front(), "一年级");
    EXPECT_EQ(a->qw_gradeArray().back(), "九年级");
    EXPECT_EQ(a->qw_classArray().size(), 30u);
    EXPECT_EQ(a->qw_classArray().front(), "1班");
    EXPECT_EQ(a->qw_classArray().back(), "30班");
    EXPECT_EQ(a->qw_termArray(), (std::vector<std::string>{"上学期", "下学期"}));
    EXPECT_EQ(a->qw_subjectArray(),
              (std::vector<std::string>{"语文", "数学", "英语", "物理", "化学"}));
    // Looks at the places where the spelling changes: 十 alone for ten, 十一 for eleven, 二十 for
    // twenty, 二十一 after it and 三十 at the end.
    const auto& units = a->qw_unitArray();
    ASSERT_EQ(units.size(), 30u);
    EXPECT_EQ(units[0], "第一单元");
    EXPECT_EQ(units[9], "第十单元");
    EXPECT_EQ(units[10], "第十一单元");
    EXPECT_EQ(units[19], "第二十单元");
    EXPECT_EQ(units[20], "第二十一单元");
    EXPECT_EQ(units[29], "第三十单元");
}

TEST_F(AppDelegateTest, StatusBarIsHiddenFromSystemVersionSeven) {
    struct Case {
        const char* version;
        bool hidden;
    };
    // 10.3.1 is there because the version has to be compared by number: as text, "10" sorts before
    // "7" and the bar would stay visible.
    for (const Case& c : {Case{"6.1", false}, Case{"7.0", true}, Case{"10.3.1", true}}) {
        HarnessOptions options;
        options.systemVersion = c.version;
        launch(options);
        EXPECT_EQ(UIApplication::sharedApplication()->isStatusBarHidden(), c.hidden) << c.version;
    }
}

TEST_F(AppDelegateTest, SkipRulesFlagIsTheExactTextYes) {
    struct Case {
        const char* text;  // nullptr: no file
        bool flag;
    };
    // The text is neither trimmed nor changed in case, so a line break after YES already turns the
    // flag off. A missing file counts as off.
    const Case cases[] = {
        {"YES", true}, {"yes", false}, {"YES\n", false}, {"NO", false}, {nullptr, false}};
    for (const auto& c : cases) {
        auto file = harness.home() / "Documents" / "display.plist";
        // The file is written ahead of the launch, so its folder may not exist yet. Removing the
        // file afterwards keeps the text of the last case from reaching the one without a file.
        Files::makeFolders(file.parent_path());
        Files::remove(file);
        if (c.text) {
            ASSERT_TRUE(Files::writeAtomic(file, c.text));
        }
        // A new launch for each case, since the flag is compared with what the file held at that
        // launch.
        launch();
        EXPECT_EQ(app()->isQW_Display(), c.flag) << (c.text ? c.text : "no file");
    }
}

class HandOverTest : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        launch();
    }
    // The default sender is one the client accepts; a test passes another to see the URL refused.
    bool open(const std::string& url, const std::string& sender = "cn.qingwu.parent") {
        return harness.openURLFromApplication(url, sender);
    }
};

TEST_F(HandOverTest, TakesTheFiveFieldsAndDecodesOnlySexAndNickname) {
    // The fields come in a fixed order: account, password, sex, nickname and mobile, each closed
    // by a comma. %E7%94%B7 becomes 男, while the account keeps its %41 and does not turn into
    // jxA001.
    EXPECT_TRUE(open("QWJDSBySelf://?jx%41001,p%41ss,%E7%94%B7,%E5%B0%8F%E6%98%8E,138%30,"));
    auto a = app();
    EXPECT_EQ(a->jxuserid(), "jx%41001");
    EXPECT_EQ(a->jxpass(), "p%41ss");
    EXPECT_EQ(a->jxsex(), "男");
    EXPECT_EQ(a->jxnickname(), "小明");
    EXPECT_EQ(a->jxphone(), "138%30");
    // A hand-over that is taken also writes NO into both files; the cases further down check that
    // the first of them does not appear.
    EXPECT_EQ(TextFile::read(AppDelegate::getLoginFilePath()), "NO");
    EXPECT_EQ(TextFile::read(AppDelegate::getPasswordFilePath()), "NO");
}

TEST_F(HandOverTest, AdjacentCommasGiveAnEmptyField) {
    // An empty field keeps its place, so 女 is still read as the sex although the password before
    // it is missing.
    EXPECT_TRUE(open("QWJDSBySelf://?acc,,%E5%A5%B3,,139,"));
    EXPECT_EQ(app()->jxuserid(), "acc");
    EXPECT_EQ(app()->jxpass(), "");
    EXPECT_EQ(app()->jxsex(), "女");
    EXPECT_EQ(app()->jxnickname(), "");
    EXPECT_EQ(app()->jxphone(), "139");
}

TEST_F(HandOverTest, WhatIsAcceptedAndWhatIsStored) {
    struct Case {
        const char* name;
        std::string url;
        std::string sender;
        bool accepted;
    };
    // Accepted is just the answer to the caller: the last six return true and still store nothing.
    // %ZZ is no valid escape and %FF alone is no UTF-8, and one such field drops the whole
    // hand-over, the readable account included.
    const Case cases[] = {
        {"another sender", "QWJDSBySelf://?a,b,c,d,e,", "com.example.other", false},
        {"no marker", "OtherScheme://?a,b,c,d,e,", "cn.qingwu.parent", false},
        {"token at 14", "QWJDSBySelf://token,b,c,d,e,", "cn.qingwu.parent", true},
        {"shorter than 19", "QWJDSBySelf://?a,b", "cn.qingwu.parent", true},
        {"four fields", "QWJDSBySelf://?a,b,c,d", "cn.qingwu.parent", true},
        {"comma before the payload", "QWJDSBySelf:,/?a,b,c,d,e,", "cn.qingwu.parent", true},
        {"escape that does not decode", "QWJDSBySelf://?a,b,%ZZ,d,e,", "cn.qingwu.parent", true},
        {"escape that is not UTF-8", "QWJDSBySelf://?a,b,c,%FF,e,", "cn.qingwu.parent", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(open(c.url, c.sender), c.accepted) << c.name;
        // The cases share one launch, so an empty value here also means that no earlier case
        // stored anything.
        EXPECT_EQ(app()->jxuserid(), "") << c.name;
        EXPECT_EQ(app()->jxphone(), "") << c.name;
        EXPECT_FALSE(Files::exists(AppDelegate::getLoginFilePath())) << c.name;
    }
}

class WatchdogAroundTheForegroundTest : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // The client is shared by the whole process, so a timer left by an earlier test is ended
        // before this launch.
        WQAPIClient::sharedClient()->invalidate();
        launch();
        // Written after the launch, so these values stand whatever the launch does to the
        // defaults.
        UserDefaults::standard().set("TOKEN", "T1");
        UserDefaults::standard().set("TOKENTIME", "600");
    }
};

TEST_F(WatchdogAroundTheForegroundTest, ForegroundArmsUnlessTheSignInScreenIsOnTop) {
    harness.enterBackground();
    harness.enterForeground();
    EXPECT_FALSE(WQAPIClient::sharedClient()->myTimer());

    // Any screen other than the sign-in will do. Pushing it does not start the timer, as the check
    // after the next move to the background shows; the return to the foreground does.
    navigation()->pushViewController(std::make_shared<FLViewController>(), false);
    harness.runUntilIdle();
    harness.enterBackground();
    EXPECT_FALSE(WQAPIClient::sharedClient()->myTimer());
    harness.enterForeground();
    ASSERT_TRUE(WQAPIClient::sharedClient()->myTimer());
    EXPECT_TRUE(WQAPIClient::sharedClient()->myTimer()->isValid());

    // Going to the background drops the timer altogether instead of leaving an invalid one behind.
    harness.enterBackground();
    EXPECT_FALSE(WQAPIClient::sharedClient()->myTimer());
}

TEST_F(WatchdogAroundTheForegroundTest, ShowMainReplacesTheStackAndKeepsTheSession) {
    app()->setQw_userid("430102140017");
    // Holding the old screen keeps its memory in use, so the new one cannot get the same address
    // and the comparison below is sound.
    auto first = app()->viewController();
    navigation()->pushViewController(std::make_shared<FLViewController>(), false);
    // A weak pointer, because a shared one would itself keep the old stack alive. It expires once
    // nothing holds the replaced stack any more.
    std::weak_ptr<UINavigationController> oldStack = navigation();
    app()->showMain();
    // Work still waiting may hold the old stack, so it is run out before the check.
    harness.runUntilIdle();
    EXPECT_TRUE(oldStack.expired());
    ASSERT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_NE(app()->viewController(), first);
    EXPECT_EQ(navigation()->topViewController(), app()->viewController());
    EXPECT_EQ(app()->qw_userid(), "430102140017");
}

}  // namespace
