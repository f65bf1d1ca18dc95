#include "challenge/QWJ_GZ_ViewController.h"

#include <gtest/gtest.h>

#include <future>

#include "account/QWJDS_Login_ViewController.h"
#include "challenge/QWJ_Main_ViewController.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/net/Reachability.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "service/WQAPIClient.h"
#include "standin/Fault.h"
#include "standin/StandinState.h"
#include "tests/support/ClientFixture.h"

namespace {

constexpr const char* kXiaoming = "430102140017";  // grade 8, not taking part
constexpr const char* kHuahua = "430103150023";    // taking part

// The rules screen pushed over the sign-in screen for a signed-in pupil, as a sign-in leaves
// the session.
class RulesScreenTest : public ClientFixture {
  protected:
    // mainScreen() is a shared object, so the size a tall launch leaves there is reset before the
    // base fixture takes the client down.
    void TearDown() override {
        UIScreen::mainScreen()->reset();
        ClientFixture::TearDown();
    }

    // Every call launches the client again, so a test that calls it twice has app() and
    // navigation() of the second launch from then on. The user id and token go in before the push,
    // because the screen starts its requests when it appears.
    std::shared_ptr<QWJ_GZ_ViewController> open(const std::string& userid, bool tall = false) {
        HarnessOptions options;
        options.tallPhone = tall;
        launch(options);
        app()->setQw_userid(userid);
        auto& defaults = UserDefaults::standard();
        defaults.set("TOKEN", "T");
        defaults.set("TOKENTIME", "600");
        // Cleared between the launch and the push, so the log keeps the screen's own first
        // requests and nothing older.
        standin.log().clear();
        auto rules = std::make_shared<QWJ_GZ_ViewController>();
        rules->initWithNibName("QWJ_GZ_ViewController");
        navigation()->pushViewController(rules, true);
        settle();
        return rules;
    }

    // The methods the stand-in took, up to the first join (the home screen asks more after it).
    std::vector<std::string> methodsUpToTheJoin() {
        // An entry without a method is kept as an empty string, so a stray one spoils the
        // comparison instead of passing unseen. The join is pushed before the loop stops and is
        // therefore part of the result; with no join the whole log is returned.
        std::vector<std::string> methods;
        for (const auto& entry : standin.log().entries()) {
            methods.push_back(entry.value("method", std::string()));
            if (methods.back() == "attend.challenge.test") break;
        }
        return methods;
    }

    // Read from the picture on the button and not from isDisplay(), so the two can be compared
    // with each other.
    static bool ticked(const std::shared_ptr<QWJ_GZ_ViewController>& rules) {
        return rules->isDisplayBtn_->currentBackgroundImageName() == "login_selected.png";
    }
};

TEST_F(RulesScreenTest, ShowsTheFourteenLinesOfRulesWhole) {
    auto rules = open(kXiaoming);
    const std::string& text = rules->contentTextView->text();
    EXPECT_EQ(text, rules->contentStr());
    EXPECT_EQ(Text::length(text), 537u);
    std::vector<std::string> lines;
    // Splits at each newline and keeps empty lines. At the last line find() gives npos, and
    // substr() cuts the oversized count at the end of the text. A newline after the last rule
    // would add a fifteenth, empty line.
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Has to stop the test when it fails, since the indexes below reach up to 13.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "挑战赛规则");
    EXPECT_EQ(lines[6], "     3.  星级升降榜: ");
    EXPECT_EQ(lines[9], "规则： ");
    EXPECT_EQ(lines[13], "     ◆原本是一星级的如果再降一级则会被踢出局。");
    for (size_t i : {2, 4, 5, 6, 7, 8, 10, 11, 12, 13})
        EXPECT_EQ(lines[i].rfind("     ", 0), 0u) << "line " << i + 1;

    // The whole text can be scrolled to.
    auto scroll = dynamic_cast<UIScrollView*>(rules->contentTextView->superview());
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->contentSize().height, scroll->bounds().size.height);
    // The content ends exactly where the text view ends. Less would cut off the last rules, more
    // would scroll into empty space.
    EXPECT_EQ(scroll->contentSize().height, rules->contentTextView->frame().maxY());
}

TEST_F(RulesScreenTest, TheJoinButtonFollowsTheAttendanceAnswer) {
    auto joined = open(kHuahua);
    EXPECT_EQ(joined->attendBtn->currentTitle(), "继续挑战");
    standin.log().clear();
    ASSERT_TRUE(harness.tap(joined->attendBtn));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_Main_ViewController>(harness.topScreen()));
    EXPECT_TRUE(sent("attend.challenge.test").empty()) << "going on needs no request";

    auto newcomer = open(kXiaoming);
    EXPECT_EQ(newcomer->attendBtn->currentTitle(), "马上挑战");
    // The grade comes from the profile and is what the join sends as its gradecode below.
    EXPECT_EQ(Text::textOf(newcomer->grade()), "8");
    standin.log().clear();
    ASSERT_TRUE(harness.tap(newcomer->attendBtn));
    settle();
    auto attended = sent("attend.challenge.test");
    ASSERT_EQ(attended.size(), 1u);
    EXPECT_EQ(attended[0]["gradecode"], "8");
    // The token sent is the user id of the session, not the "T" that open() put in the user
    // defaults.
    EXPECT_EQ(attended[0]["token"], kXiaoming);
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_Main_ViewController>(harness.topScreen()));
    EXPECT_TRUE(standin.state().pupils().byUserId(kXiaoming)->joined);
}

TEST_F(RulesScreenTest, ARefusedJoinSaysSoAndStays) {
    auto rules = open(kXiaoming);
    // The second argument tells the screen which request is being answered. No tap or join request
    // comes before it here.
    rules->loaded({{"result", "full"}}, "attendChallenge");
    settle();
    EXPECT_EQ(harness.topScreen(), rules);
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"参加挑战失败，请稍候参加挑战！"});
}

TEST_F(RulesScreenTest, AJoinWhileTheProfileFailsAsksAgainSaysSoAndJoinsOnceItAnswers) {
    // Set before open(), so the request made as the screen appears fails too and the screen stands
    // there without a grade.
    standin.setFault("user.profile", *Fault::parse("http500"));
    auto rules = open(kXiaoming);
    EXPECT_TRUE(harness.waitingIndicators().empty()) << "the failure closes the indicator";
    EXPECT_TRUE(harness.messages().empty()) << "nobody waits for the profile yet";
    EXPECT_EQ(rules->attendBtn->currentTitle(), "马上挑战");

    standin.log().clear();
    ASSERT_TRUE(harness.tap(rules->attendBtn));
    settle();
    EXPECT_EQ(sent("user.profile").size(), 1u) << "the profile is asked for again";
    EXPECT_TRUE(sent("attend.challenge.test").empty());
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"服务器连接超时, 请检查网络"});
    EXPECT_EQ(harness.topScreen(), rules);

    standin.clearFault("user.profile");
    standin.log().clear();
    harness.advance(3);  // the message has gone
    ASSERT_TRUE(harness.tap(rules->attendBtn));
    settle();
    // One tap gives both requests, and the profile has to come first because the join needs its
    // grade.
    EXPECT_EQ(methodsUpToTheJoin(),
              (std::vector<std::string>{"user.profile", "attend.challenge.test"}));
    auto attended = sent("attend.challenge.test");
    ASSERT_EQ(attended.size(), 1u);
    EXPECT_EQ(attended[0]["gradecode"], "8");
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_Main_ViewController>(harness.topScreen()));
}

TEST_F(RulesScreenTest, TapsWhileTheProfileIsOnItsWayWaitForItAndJoinOnce) {
    // Leaves the screen without a grade, so that the tap below has to ask for the profile. The
    // delay fault set later takes the place of this one.
    standin.setFault("user.profile", *Fault::parse("http500"));
    auto rules = open(kXiaoming);
    std::promise<void> release;
    // A shared future can be copied into the delay function and waited on more than once, which a
    // plain future does not allow.
    auto released = release.get_future().share();
    // Ignores the number of seconds and blocks until the promise is kept, so the answer cannot
    // arrive during the checks between the tap and the release.
    standin.setDelayFunction([released](double) { released.wait(); });
    standin.setFault("user.profile", *Fault::parse("delay:1"));
    standin.log().clear();
    ASSERT_TRUE(harness.tap(rules->attendBtn));
    EXPECT_EQ(harness.waitingIndicators().size(), 1u);
    EXPECT_FALSE(harness.tap(rules->attendBtn)) << "the indicator covers the button";
    // Called directly, as the indicator keeps a second tap from reaching the button. It must join
    // the wait and not send another request.
    rules->takeBtn(rules->attendBtn);
    // Has to come before settle(), as the profile answer is held back until then.
    release.set_value();
    settle();
    EXPECT_EQ(methodsUpToTheJoin(),
              (std::vector<std::string>{"user.profile", "attend.challenge.test"}))
        << "one request while one is on its way";
    EXPECT_TRUE(harness.messages().empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_Main_ViewController>(harness.topScreen()));
}

TEST_F(RulesScreenTest, AJoinOfflineSaysSoAndAProfileWithoutGradeRefusesTheJoin) {
    standin.setFault("user.profile", *Fault::parse("http500"));
    auto rules = open(kXiaoming);
    standin.log().clear();
    Reachability::force(Reachability::Status::None);
    ASSERT_TRUE(harness.tap(rules->attendBtn));
    settle();
    // The forced status is set through a static call and would outlast this step, so the network
    // is put back before the next join is tried.
    Reachability::force(Reachability::Status::WiFi);
    EXPECT_TRUE(standin.log().entries().empty());
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"请检查网络连接！"});

    // Unlike http500, which gives the general timeout message, this fault carries a text of its
    // own, and that text is shown.
    standin.setFault("user.profile", *Fault::parse("error:x"));
    harness.advance(3);
    ASSERT_TRUE(harness.tap(rules->attendBtn));
    settle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"x"}) << "the service's own message";
    harness.advance(3);
    // Leaves a join waiting for the profile. The answer handed over next has an empty user list,
    // so there is no grade to join with and the join is refused without a request.
    rules->takeBtn(rules->attendBtn);
    rules->loaded({{"user", json::array()}}, "userGrade");
    settle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"参加挑战失败，请稍候参加挑战！"});
    EXPECT_TRUE(sent("attend.challenge.test").empty());
    EXPECT_EQ(harness.topScreen(), rules);
}

TEST_F(RulesScreenTest, TheCheckBoxWritesTheSkipFlagAtEveryTap) {
    auto home = harness.home();
    AppHome::setRoot(home);
    // The file is in place before open() launches the client, so the box starts out ticked from
    // it.
    ASSERT_TRUE(TextFile::write(AppDelegate::getDisplayFilePath(), "YES"));
    auto rules = open(kXiaoming);
    EXPECT_TRUE(rules->isDisplay());
    EXPECT_TRUE(ticked(rules));

    ASSERT_TRUE(harness.tap(rules->isDisplayBtn_));
    // A tap has to change three things together: the picture, the session's flag and the text in
    // the file.
    EXPECT_FALSE(ticked(rules));
    EXPECT_FALSE(app()->isQW_Display());
    EXPECT_EQ(TextFile::read(QWJ_GZ_ViewController::getDisplayFilePath()), "NO");

    ASSERT_TRUE(harness.tap(rules->isDisplayBtn_));
    EXPECT_TRUE(ticked(rules));
    EXPECT_TRUE(app()->isQW_Display());
    EXPECT_EQ(TextFile::read(QWJ_GZ_ViewController::getDisplayFilePath()), "YES");
}

TEST_F(RulesScreenTest, TheWatchdogRunsOnlyWhileTheScreenIsShown) {
    auto rules = open(kXiaoming);
    auto watchdog = WQAPIClient::sharedClient();
    EXPECT_TRUE(watchdog->myTimer());
    ASSERT_TRUE(harness.tap(rules->attendBtn));  // joins, then the home screen
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<QWJ_Main_ViewController>(harness.topScreen()));
    EXPECT_FALSE(watchdog->myTimer());
    navigation()->popViewControllerAnimated(false);
    settle();
    // Coming back starts the timer again, so it is tied to each appearance of the screen and not
    // to its creation.
    EXPECT_TRUE(watchdog->myTimer());

    ASSERT_TRUE(harness.tap(rules->noTakeBtn_));
    settle();
    EXPECT_EQ(harness.topScreen(), app()->viewController());
    EXPECT_FALSE(watchdog->myTimer());
    // Any event with this page name will do, whatever its kind, as the list also holds events of
    // other screens.
    bool reported = false;
    for (const auto& event : UsageStatistics::shared().events())
        reported = reported || event.page == "晋级规则界面";
    EXPECT_TRUE(reported);
}

TEST_F(RulesScreenTest, ATallScreenMovesThePanelTheBoxAndTheButtonsDown) {
    struct Moved {
        const char* name;
        // A plain function pointer with one return type for all rows. A lambda converts to it only
        // if it returns exactly that type, so those that give a button or a label spell out the
        // UIView pointer.
        std::shared_ptr<UIView> (*view)(QWJ_GZ_ViewController&);
        double points;
    };
    const Moved moved[] = {
        {"rules panel", [](QWJ_GZ_ViewController& s) { return s.guiZeBackView; }, 30},
        {"check box",
         [](QWJ_GZ_ViewController& s) -> std::shared_ptr<UIView> { return s.isDisplayBtn_; }, 44},
        {"hint", [](QWJ_GZ_ViewController& s) -> std::shared_ptr<UIView> { return s.tishiLab; },
         44},
        {"join", [](QWJ_GZ_ViewController& s) -> std::shared_ptr<UIView> { return s.attendBtn; },
         54},
        {"leave", [](QWJ_GZ_ViewController& s) -> std::shared_ptr<UIView> { return s.noTakeBtn_; },
         54},
    };
    // The first screen is kept by its shared pointer through the second launch, so the centres of
    // both can be subtracted at the end.
    auto small = open(kXiaoming);
    auto tall = open(kXiaoming, true);
    for (const Moved& m : moved)
        EXPECT_EQ(m.view(*tall)->center().y - m.view(*small)->center().y, m.points) << m.name;
}

}  // namespace
