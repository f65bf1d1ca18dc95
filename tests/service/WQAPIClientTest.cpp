#include "service/WQAPIClient.h"

#include "standin/StandinState.h"

#include <gtest/gtest.h>

#include "account/QWJDS_Login_ViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ClientFixture.h"

namespace {

class WQAPIClientTest : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // Drops a timer left on the shared client before the app is launched for this test.
        watchdog()->invalidate();
        launch();
        // Requests made during launch would otherwise be mixed with those of the test.
        standin.log().clear();
    }
    void TearDown() override {
        watchdog()->invalidate();
        ClientFixture::TearDown();
    }
    static std::shared_ptr<WQAPIClient> watchdog() { return WQAPIClient::sharedClient(); }
    // Signs the seeded pupil in on the stand-in and stores the tokens as the sign-in would.
    void signIn(const json& lifetime) {
        auto pupil = standin.state().pupils().signIn(PupilRegistry::Account::StudyNumber,
                                                     "430102140017", "xm2014ab");
        ASSERT_TRUE(pupil);
        UserDefaults::standard().set("TOKEN", pupil->token);
        UserDefaults::standard().set("JXTCODE", pupil->jxtCode);
        // Takes json because the lifetime may be stored as text or as a number; the tests use both
        // "600" and 600.
        UserDefaults::standard().set("TOKENTIME", lifetime);
        jxtCode = pupil->jxtCode;
    }
    std::string jxtCode;
    // Checks sent to the single-sign-on endpoint so far.
    std::vector<json> checks() {
        // Lets due work finish first, so calling this can itself cause a check to be sent. Read
        // the log directly where that is unwanted.
        harness.runUntilIdle();
        std::vector<json> found;
        for (const auto& entry : standin.log().entries())
            if (entry["path"] == "/SSO.ashx") found.push_back(entry);
        return found;
    }
};

TEST_F(WQAPIClientTest, NoStoredTokenArmsNothing) {
    // A null token and an empty one both count as not signed in.
    for (const json& token : {json(nullptr), json("")}) {
        UserDefaults::standard().set("TOKEN", token);
        watchdog()->StartTimer();
        EXPECT_FALSE(watchdog()->myTimer());
    }
    harness.advance(10000);
    EXPECT_TRUE(checks().empty());
}

TEST_F(WQAPIClientTest, ChecksAfterTheLifetimeAndAgainAfterEachGoodAnswer) {
    signIn("600");
    watchdog()->StartTimer();
    harness.advance(599);
    EXPECT_TRUE(checks().empty());
    harness.advance(1);
    auto sent = checks();
    ASSERT_EQ(sent.size(), 1u);
    json fields = sent[0]["fields"];
    EXPECT_EQ(fields["method"], "token.sso");
    EXPECT_EQ(fields["appid"], "qwjds");
    EXPECT_EQ(fields["src"], "qwjds");
    EXPECT_EQ(fields["studycode"], jxtCode);
    EXPECT_EQ(fields["source"], "qwjdsiphone");
    EXPECT_TRUE(fields.contains("clientip"));
    EXPECT_TRUE(harness.alerts().empty()) << "the stand-in accepted the signature and the token";
    // The wait starts over after the answer: with a lifetime of 600 the checks come at 600 and
    // 1200, so 599 more after the first adds nothing.
    harness.advance(599);
    EXPECT_EQ(checks().size(), 1u);
    harness.advance(1);
    EXPECT_EQ(checks().size(), 2u);
}

TEST_F(WQAPIClientTest, InvalidateReachesOnlyTheTimerArmedLast) {
    signIn(600);
    watchdog()->StartTimer();
    // The second call takes over myTimer but does not stop the first timer. Invalidating then
    // reaches the second one, and the first still sends its single check at 600.
    watchdog()->StartTimer();
    watchdog()->invalidate();
    EXPECT_FALSE(watchdog()->myTimer());
    harness.advance(600);
    EXPECT_EQ(checks().size(), 1u);
}

// However short a lifetime the service gives, the checks come at most every 30 seconds.
TEST_F(WQAPIClientTest, ShortLifetimesTakeTheThirtySecondFloor) {
    for (const json& lifetime : {json("0"), json("-5"), json(0), json("1"), json("29")}) {
        standin.log().clear();
        signIn(lifetime);
        watchdog()->StartTimer();
        harness.advance(29);
        EXPECT_TRUE(checks().empty()) << lifetime;
        harness.advance(1);
        EXPECT_EQ(checks().size(), 1u) << lifetime;
        harness.advance(30);
        EXPECT_EQ(checks().size(), 2u) << lifetime;
        watchdog()->invalidate();
    }
}

TEST_F(WQAPIClientTest, LifetimeOfZeroSendsAtMostThreeChecksInAMinute) {
    signIn("0");
    watchdog()->StartTimer();
    for (int second = 0; second < 60; ++second) harness.advance(1);
    auto sent = checks();
    EXPECT_GE(sent.size(), 1u);
    EXPECT_LE(sent.size(), 3u);
}

TEST_F(WQAPIClientTest, ARefusedTokenSignsThePupilOutThroughTheAlert) {
    signIn("30");
    standin.refuseTokens(true);
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.window()->rootViewController());
    navigation->pushViewController(std::make_shared<FLViewController>(), false);
    watchdog()->StartTimer();
    harness.advance(30);
    ASSERT_EQ(checks().size(), 1u);
    auto alerts = harness.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "");
    EXPECT_EQ(alerts[0].message, "您的账号在另外一台设备登录，您被迫下线!");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"确定"});
    EXPECT_FALSE(watchdog()->myTimer());

    ASSERT_TRUE(harness.tapAlertButton(0));
    auto fresh =
        std::dynamic_pointer_cast<UINavigationController>(harness.window()->rootViewController());
    ASSERT_NE(fresh, navigation);
    ASSERT_EQ(fresh->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJDS_Login_ViewController>(fresh->topViewController()));
    harness.advance(100);
    EXPECT_EQ(checks().size(), 1u) << "the chain ends with a refusal";
}

TEST_F(WQAPIClientTest, AFailedOrMalformedCheckEndsTheChainSilently) {
    struct Case {
        const char* name;
        Fault fault;
    };
    Fault http500, nonJson;
    http500.answer = Fault::Answer::Http500;
    nonJson.answer = Fault::Answer::NonJson;
    for (const auto& c : {Case{"http 500", http500}, Case{"not json", nonJson}}) {
        standin.log().clear();
        standin.setFault("token.sso", c.fault);
        signIn("30");
        watchdog()->StartTimer();
        harness.advance(30);
        EXPECT_EQ(checks().size(), 1u) << c.name;
        harness.advance(100);
        EXPECT_EQ(checks().size(), 1u) << c.name;
        EXPECT_TRUE(harness.alerts().empty()) << c.name;
    }
}

}  // namespace
