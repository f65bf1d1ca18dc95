#include "account/QWJDS_Login_ViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "challenge/QWJ_GZ_ViewController.h"
#include "challenge/QWJ_Main_ViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/FileCredentialStore.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "service/WQAPIClient.h"
#include "standin/Fault.h"
#include "tests/account/SignInFixture.h"

namespace {

using Dictionary = PropertyList::Dictionary;

// The flags are the texts "YES" and "NO", not booleans. No password entry is included, so
// comparing a file with this dictionary also fails when a password is left in it; the legacy tests
// add the entry themselves.
Dictionary userFile(const std::string& account, const char* automatic, const char* remember) {
    return {{"username", account}, {"isAutoLogin", automatic}, {"isRememberMM", remember}};
}

// The tick is judged by the picture the button shows at the moment, so a renamed image would read
// as unticked.
bool ticked(const std::shared_ptr<QWJDS_Login_ViewController>& screen) {
    return screen->rember_pwdBtn_->currentBackgroundImageName() == "login_selected.png";
}

using SignInScreenTest = SignInFixture;

// A hand-back wins over the file. The last row has both flags on and a stored password, yet the
// screen shows the handed account with an empty password and no tick, and sends nothing.
TEST_F(SignInScreenTest, AppearanceFollowsTheHandBackThenTheFileFlags) {
    struct Case {
        const char* name;
        Device device;
        bool handBack;  // an account screen hands "qwhh2015" over
        std::string account, password;
        bool ticked;
        const char* request;  // sent on appearance, or nullptr
    };
    const Case cases[] = {
        {"nothing remembered", {}, false, "", "", false, nullptr},
        {"flags both off",
         {userFile("qwxm2014", "NO", "NO"), "xm2014ab"},
         false,
         "",
         "",
         false,
         nullptr},
        {"remembered",
         {userFile("qwxm2014", "NO", "YES"), "xm2014ab"},
         false,
         "qwxm2014",
         "xm2014ab",
         true,
         nullptr},
        {"automatic",
         {userFile("qwxm2014", "YES", "YES"), "xm2014ab"},
         false,
         "qwxm2014",
         "xm2014ab",
         true,
         "login.challenge.sso"},
        {"handed back",
         {userFile("qwxm2014", "YES", "YES"), "xm2014ab"},
         true,
         "qwhh2015",
         "",
         false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        prepare(c.device);
        // What the account screens do before they open a new sign-in screen.
        app()->setGettingAccountByRegister("qwhh2015");
        // The account is handed over in every row and just this flag varies. With it false,
        // "qwhh2015" must not turn up in the field.
        app()->setIsLoginFromRegister(c.handBack);
        // Cleared before the push, because an automatic sign-in is sent as the screen appears.
        standin.log().clear();
        auto screen = pushFreshSignIn();
        EXPECT_EQ(screen->userName->text(), c.account);
        EXPECT_EQ(screen->userPwd->text(), c.password);
        EXPECT_EQ(ticked(screen), c.ticked);
        // False even in the row that set it: one appearance uses the flag up.
        EXPECT_FALSE(app()->isLoginFromRegister());
        EXPECT_EQ(screen->isQW_AutoLogin(), c.request != nullptr);
        auto methods = methodsSent();
        // An empty log and a nullptr request both become "", so one comparison covers the rows
        // that must stay silent and those that must send.
        EXPECT_EQ(methods.empty() ? "" : methods.front(), c.request ? c.request : "");
    }
}

// The automatic flag alone is enough to start the sign-in, even with "remember" off. The account
// comes from the file and the missing password goes out as an empty text, not as a missing field.
TEST_F(SignInScreenTest, AutomaticSignInSendsAnEmptyPasswordWhenNoneIsStored) {
    launchOn({userFile("qwxm2014", "YES", "NO"), std::nullopt});
    auto logins = sent("login.challenge.sso");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["uid"], "qwxm2014");
    EXPECT_EQ(logins[0]["pwd"], "");
    EXPECT_EQ(harness.topScreen(), app()->viewController()) << "refused: the pupil stays";
}

// After a typed sign-in the file and the store follow the box as it stands then: ticked from the
// file and tapped once, it is off, so the flag becomes "NO" and the password goes. An automatic
// sign-in keeps what the file said, even when the box changes while the request is under way.
TEST_F(SignInScreenTest, TheRememberedSignInAndTheCredentialStorePerState) {
    struct Case {
        const char* name;
        Device device;
        bool tick;  // the pupil taps the check box
        const char* automatic;
        const char* remember;
        std::optional<std::string> password;
    };
    // The first row starts with a leftover password and no file: signing in with the box unticked
    // must remove that password, not merely avoid writing a new one.
    const Case cases[] = {
        {"typed, box unticked", {std::nullopt, "old secret"}, false, "NO", "NO", std::nullopt},
        {"typed, box ticked", {}, true, "NO", "YES", "xm2014ab"},
        {"remembered, box unticked again",
         {userFile("qwxm2014", "NO", "YES"), "xm2014ab"},
         true,
         "NO",
         "NO",
         std::nullopt},
        {"automatic",
         {userFile("qwxm2014", "YES", "YES"), "xm2014ab"},
         false,
         "YES",
         "YES",
         "xm2014ab"},
        {"automatic, box unticked meanwhile",
         {userFile("qwxm2014", "YES", "YES"), "xm2014ab"},
         true,
         "YES",
         "YES",
         "xm2014ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        prepare(c.device);
        // An automatic sign-in is under way once the screen has appeared.
        auto screen = pushFreshSignIn();
        // The waiting indicator keeps a finger off the box during the automatic sign-in.
        if (c.tick && screen->isQW_AutoLogin()) screen->rember_pwdBtn(nullptr);
        if (c.tick && !screen->isQW_AutoLogin()) {
            ASSERT_TRUE(harness.tapOutlet("rember_pwdBtn"));
        }
        // An automatic sign-in has already been sent and needs just time to finish; the other rows
        // have to type theirs.
        if (screen->isQW_AutoLogin())
            settle();
        else
            typeAndSignIn("qwxm2014", "xm2014ab");
        // Stops at a sign-in that did not get through, since the file and the store are compared
        // as a successful one leaves them.
        ASSERT_TRUE(std::dynamic_pointer_cast<QWJ_GZ_ViewController>(harness.topScreen()));
        EXPECT_EQ(PropertyList::readDictionary(RememberedSignIn::file()),
                  userFile("qwxm2014", c.automatic, c.remember));
        EXPECT_EQ(storedPassword(), c.password);
    }
}

// "Remember" turned off while the credential file cannot be read (a folder where it should be,
// as root reads any file): the pupil is told, and the password goes at the store's next use.
TEST_F(SignInScreenTest, APasswordThatCannotBeRemovedYetIsReportedAndRemovedLater) {
    launch();
    prepare({userFile("qwxm2014", "NO", "YES"), "xm2014ab"});
    // The test needs the path of the store's file, which it asks of the file-backed class, so it
    // stops if the shared store is of another kind.
    auto store = std::dynamic_pointer_cast<FileCredentialStore>(CredentialStore::shared());
    ASSERT_TRUE(store);
    const auto content = Files::read(store->file());
    // Making folders at the file's own path leaves a directory there, so reading it as a file
    // fails. The content was kept beforehand to be put back later.
    ASSERT_TRUE(content && Files::remove(store->file()) && Files::makeFolders(store->file()));
    auto screen = pushFreshSignIn();
    // The tick comes from the flag in the sign-in file, so it shows although the password cannot
    // be read.
    ASSERT_TRUE(ticked(screen));
    ASSERT_TRUE(harness.tapOutlet("rember_pwdBtn"));
    typeAndSignIn("qwxm2014", "xm2014ab");
    auto alerts = harness.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "本机保存的密码暂时无法删除，下次将再次删除。");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"确定"});

    // The file returns with the old password still in it. That the next read yields nothing shows
    // that the removal was remembered and is carried out on that use.
    ASSERT_TRUE(Files::remove(store->file()));
    ASSERT_TRUE(Files::writeAtomic(store->file(), *content));
    EXPECT_EQ(storedPassword(), std::nullopt);
    // The raw file is searched too, because the store's answer alone would not show that the text
    // has left the disk.
    EXPECT_EQ(Files::read(store->file())->find("xm2014ab"), std::string::npos);
}

// Legacy here means a password kept as an entry of the sign-in file. Reading the file is enough to
// fill the field, put the password in the store and take it out of the file.
TEST_F(SignInScreenTest, ALegacyPasswordMovesIntoTheStoreWhenTheFileIsFirstRead) {
    Dictionary legacy = userFile("qwxm2014", "NO", "YES");
    legacy["password"] = "xm2014ab";
    launchOn({legacy, std::nullopt});
    auto screen = signInScreen();
    EXPECT_EQ(screen->userPwd->text(), "xm2014ab");
    EXPECT_EQ(storedPassword(), "xm2014ab");
    EXPECT_EQ(PropertyList::readDictionary(RememberedSignIn::file()),
              userFile("qwxm2014", "NO", "YES"))
        << "rewritten without the password before any sign-in";
    // Searches the raw text as well, which does not depend on how the dictionary is parsed.
    auto text = TextFile::read(RememberedSignIn::file());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("xm2014ab"), std::string::npos);
}

// Two rules of precedence. With "older" in the file and "xm2014ab" in the store, the stored one
// fills the field. With "remember" off, the file's password reaches neither the field nor the
// store, and is still taken out of the file.
TEST_F(SignInScreenTest, ALegacyPasswordGivesWayToAStoredOneAndIsDroppedWhenNothingWantsIt) {
    Dictionary legacy = userFile("qwxm2014", "NO", "YES");
    legacy["password"] = "older";
    launchOn({legacy, "xm2014ab"});
    EXPECT_EQ(signInScreen()->userPwd->text(), "xm2014ab");

    Dictionary unwanted = userFile("qwxm2014", "NO", "NO");
    unwanted["password"] = "xm2014ab";
    launchOn({unwanted, std::nullopt});
    EXPECT_EQ(signInScreen()->userPwd->text(), "");
    EXPECT_EQ(storedPassword(), std::nullopt);
    EXPECT_EQ(PropertyList::readDictionary(RememberedSignIn::file()),
              userFile("qwxm2014", "NO", "NO"));
}

// Records the tag under which each answer is read.
class TagRecordingSignIn : public QWJDS_Login_ViewController {
  public:
    // The tag is noted before the call goes on to the base class, which does the real work and may
    // open the next screen.
    void loaded(const json& payload, const std::string& tag) override {
        tags.push_back(tag);
        QWJDS_Login_ViewController::loaded(payload, tag);
    }
    // A failure arrives without a tag, so it is listed as "error" among the tags.
    void error(const std::string& message) override {
        tags.push_back("error");
        QWJDS_Login_ViewController::error(message);
    }
    std::vector<std::string> tags;
};

// Length as typed, blanks counted, picks the method: the 12-character accounts here go to
// "login.challenge.test", the shorter ones to "login.challenge.sso". So "qwxm2014" with four
// blanks, 8 + 4 = 12, is sent as a study number and refused, though the account exists. The two
// ways also refuse differently: the first still answers through loaded under "log", the second
// through error.
TEST_F(SignInScreenTest, TheTagFollowsTheAccountAsTheMethodReadsIt) {
    struct Case {
        const char* name;
        std::string account;
        const char* password;
        const char* tag;
        const char* method;
        const char* accountField;
        bool signedIn;
    };
    const Case cases[] = {
        {"platform account", "qwxm2014", "xm2014ab", "zzlog", "login.challenge.sso", "uid", true},
        {"11 characters", "13812345678", "x", "error", "login.challenge.sso", "uid", false},
        {"11 with a blank", "1381234 567", "x", "error", "login.challenge.sso", "uid", false},
        {"study number, 12", kXiaoming, "xm2014ab", "log", "login.challenge.test", "token", true},
        {"12 with a blank, 11 without", "1381234 5678", "x", "log", "login.challenge.test", "token",
         false},
        {"platform account and blanks, 12 as typed", "qwxm2014    ", "xm2014ab", "log",
         "login.challenge.test", "token", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        // The recording subclass has to be created, given its nib name and pushed by hand, on top
        // of the screen the launch opened.
        auto screen = std::make_shared<TagRecordingSignIn>();
        screen->initWithNibName("QWJDS_Login_ViewController");
        navigation()->pushViewController(screen, false);
        standin.log().clear();
        typeAndSignIn(c.account, c.password);
        EXPECT_EQ(screen->tags, std::vector<std::string>{c.tag});
        auto logins = sent(c.method);
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0][c.accountField], c.account) << "sent as typed, blanks included";
        // The pushed screen still being on top means a refusal. The next check is its mirror
        // image: a refusal must show a message and a success none.
        EXPECT_EQ(harness.topScreen() != screen, c.signedIn);
        EXPECT_EQ(harness.messages().empty(), c.signedIn);
    }
}

// Three sign-ins share one launch, because the point is what a later one overwrites and what it
// leaves. The platform way stores the study number as "studeid" and the typed account as "UserID";
// qw_userid holds the study number after both kinds.
TEST_F(SignInScreenTest, EachSignInStoresItsIdsAndTokens) {
    launchOn({});
    typeAndSignIn("qwxm2014", "xm2014ab");
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.string("studeid"), kXiaoming);
    EXPECT_EQ(defaults.string("UserID"), "qwxm2014");
    EXPECT_EQ(defaults.string("JXTCODE"), "zy430102140017");
    EXPECT_EQ(defaults.string("TOKENTIME"), "600");
    EXPECT_FALSE(defaults.string("TOKEN").value_or("").empty());
    EXPECT_EQ(app()->qw_userid(), kXiaoming);
    EXPECT_EQ(app()->qw_usermm(), "xm2014ab");

    // By study number: "ok" is the stored token and the typed account the user id.
    navigation()->popToRootViewControllerAnimated(false);
    settle();
    typeAndSignIn(kHuahua, "hh2015cd");
    EXPECT_EQ(defaults.string("studeid"), "ok");
    EXPECT_EQ(defaults.string("UserID"), kHuahua);
    EXPECT_EQ(app()->qw_userid(), kHuahua);

    // A refusal stores the answer's tokens (none) and leaves the rest.
    navigation()->popToRootViewControllerAnimated(false);
    settle();
    typeAndSignIn(kXiaoming, "wrong");
    EXPECT_EQ(harness.topScreen(), app()->viewController());
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"登录失败！"});
    EXPECT_FALSE(defaults.has("TOKEN")) << "the watchdog has nothing to arm";
    EXPECT_FALSE(defaults.has("JXTCODE"));
    EXPECT_EQ(defaults.string("studeid"), "ok");
    EXPECT_EQ(app()->qw_userid(), kHuahua);
}

// Answers are passed straight to loaded, without a request. A null "STUDYNO" fails the sign-in
// although the token beside it is stored, and neither "studeid" nor the remembered file is
// written.
TEST_F(SignInScreenTest, AZzlogAnswerWithoutStudyNumberIsAFailureAndANumberIsItsText) {
    launchOn({});
    auto screen = signInScreen();
    screen->userName->setText("qwxm2014");
    screen->loaded({{"STUDYNO", nullptr}, {"TOKEN", "T1"}}, "zzlog");
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"登录失败！"});
    EXPECT_EQ(UserDefaults::standard().string("TOKEN"), "T1");
    EXPECT_FALSE(UserDefaults::standard().has("studeid"));
    EXPECT_FALSE(Files::exists(RememberedSignIn::file()));

    // The same screen takes a second answer after the failure; the number 123 must be stored as
    // the text "123".
    screen->loaded({{"STUDYNO", 123}}, "zzlog");
    EXPECT_EQ(UserDefaults::standard().string("studeid"), "123");
    EXPECT_EQ(app()->qw_userid(), "123");
}

// Blanks alone count as empty. Each row leaves the other field properly filled, so the message can
// come from the blank one alone.
TEST_F(SignInScreenTest, BlankFieldsShakeThePanelAndSendNothing) {
    launchOn({});
    struct Case {
        const char* account;
        const char* password;
        const char* message;
    };
    for (const Case& c :
         {Case{"   ", "xm2014ab", "请输入账户！"}, Case{"qwxm2014", "  ", "请输入密码！"}}) {
        SCOPED_TRACE(c.message);
        auto screen = signInScreen();
        screen->userName->setText(c.account);
        screen->userPwd->setText(c.password);
        ASSERT_TRUE(harness.tapText("登录"));
        harness.runUntilIdle();
        EXPECT_EQ(harness.messages(), std::vector<std::string>{c.message});
        auto panel = screen->login_backView;
        // Each position is compared first and then the clock moves on by 0.1, so the panel is
        // caught left, right, left and right of its place in turn.
        for (double offset : {-8.0, 8.0, -8.0, 8.0}) {
            EXPECT_EQ(panel->transform(), CGAffineTransform::translation(offset, 0));
            harness.advance(0.1);
        }
        EXPECT_TRUE(panel->transform().isIdentity()) << "back after half a second";
        // Gives the message time to go, since the next row expects its own message to be the
        // single one shown.
        harness.advance(3);
    }
    EXPECT_TRUE(methodsSent().empty());
}

// The default portrait screen is 480 points high, so a panel resting on the keyboard ends at 480
// minus the keyboard's height. Its size is compared too: it must move, not shrink.
TEST_F(SignInScreenTest, ThePanelRestsOnTheKeyboardAndGoesBackWhenItHides) {
    launchOn({});
    auto screen = signInScreen();
    const CGRect home = screen->login_backView->frame();
    ASSERT_TRUE(harness.type(screen->userName, "qwxm2014"));
    harness.runUntilIdle();
    EXPECT_EQ(screen->login_backView->frame().maxY(), 480 - Keyboard::kPortraitHeight);
    EXPECT_EQ(screen->login_backView->frame().size, home.size);
    // Passing to the second field while the keyboard is up must not shift the panel a second time.
    ASSERT_TRUE(harness.type(screen->userPwd, "x")) << "from field to field it stays";
    EXPECT_EQ(screen->login_backView->frame().maxY(), 480 - Keyboard::kPortraitHeight);

    // Stands for a touch beside the fields: it ends the typing, and the panel must return to
    // exactly the frame noted before.
    screen->touchesBegan({}, nullptr);
    harness.runUntilIdle();
    EXPECT_FALSE(Keyboard::isShown());
    EXPECT_EQ(screen->login_backView->frame(), home);
}

TEST_F(SignInScreenTest, ATallScreenMovesTheTitleAndThePanelDown) {
    HarnessOptions tall;
    tall.tallPhone = true;
    launch(tall);
    auto screen = signInScreen();
    EXPECT_EQ(screen->title_imageView->center().y, 36 + 40 + 35);
    EXPECT_EQ(screen->login_backView->center().y, 140 + 125 + 59);
    // The main screen is shared by the whole process, so the tall size is undone for tests that
    // reckon with 480 points. The checks above are EXPECTs, so this line is reached even when one
    // fails.
    UIScreen::mainScreen()->reset();
}

// While the rules are not skipped they open even for a pupil who takes part. Once they are skipped
// the attendance answer decides: the home screen for a pupil taking part, the rules for the other.
TEST_F(SignInScreenTest, RoutesAfterSignIn) {
    struct Case {
        const char* name;
        bool skipRules;
        const char* account;
        const char* password;
        bool home;
    };
    const Case cases[] = {
        {"rules shown, taking part", false, "qwhh2015", "hh2015cd", false},
        {"rules skipped, not taking part", true, "qwxm2014", "xm2014ab", false},
        {"rules skipped, taking part", true, "qwhh2015", "hh2015cd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchOn({std::nullopt, std::nullopt, c.skipRules});
        typeAndSignIn(c.account, c.password);
        auto top = harness.topScreen();
        EXPECT_EQ(std::dynamic_pointer_cast<QWJ_Main_ViewController>(top) != nullptr, c.home);
        EXPECT_EQ(std::dynamic_pointer_cast<QWJ_GZ_ViewController>(top) != nullptr, !c.home);
        // Two screens for either destination: the new one lies directly on the sign-in screen,
        // with nothing left in between.
        EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    }

    // An answer without "AttendResult" opens the rules too.
    launchOn({std::nullopt, std::nullopt, true});
    // No sign-in comes before this; the tag alone leads into the attendance branch.
    signInScreen()->loaded(json::object(), "checkAttendChallenge");
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_GZ_ViewController>(harness.topScreen()));
}

// The sign-in succeeds and the request after it fails, so what the first one stored, the user id
// and the remembered password, must outlast the second one's failure.
TEST_F(SignInScreenTest, AFailedAttendanceCheckLeavesThePupilSignedInOnTheSignInScreen) {
    standin.setFault("check.is.attend", *Fault::parse("http500"));
    launchOn({std::nullopt, std::nullopt, true});
    typeAndSignIn("qwhh2015", "hh2015cd", true);
    EXPECT_EQ(harness.topScreen(), app()->viewController());
    EXPECT_EQ(app()->qw_userid(), kHuahua);
    EXPECT_EQ(storedPassword(), "hh2015cd");
}

// The timer belongs to the shared client, not to the rules screen, so leaving that screen is not
// what ends it: the sign-in screen has to stop it on appearing.
TEST_F(SignInScreenTest, ReportsItsPageAndStopsTheWatchdogWhenShown) {
    launchOn({});
    typeAndSignIn("qwxm2014", "xm2014ab");
    auto watchdog = WQAPIClient::sharedClient();
    ASSERT_TRUE(watchdog->myTimer()) << "the rules screen arms it";
    navigation()->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(watchdog->myTimer());
    // Other screens report events into the same list, so it is searched for the page instead of
    // being compared whole.
    bool began = false;
    for (const auto& event : UsageStatistics::shared().events())
        began = began ||
                (event.kind == UsageStatistics::Event::Kind::PageBegin && event.page == "登录界面");
    EXPECT_TRUE(began);
}

// handOver returns with the lookup answered but the delay of one second not yet begun to pass, so
// each test moves the clock itself to reach the sign-in or the alert.
class ParentHandOverTest : public SignInFixture {
  protected:
    // The parent app hands the study code over; the next sign-in screen to load takes it.
    void handOver(const std::string& jxtcode, const std::string& password) {
        // The URL carries code and password first, parted by commas, and percent-encoded texts
        // after them. A failing ASSERT in here leaves just this helper; the test itself goes on.
        launchOn({});
        ASSERT_TRUE(harness.openURLFromApplication(
            "QWJDSBySelf://?" + jxtcode + "," + password + ",%E7%94%B7,%E5%B0%8F%E6%98%8E,138,",
            "cn.qingwu.parent"));
        standin.log().clear();
        app()->showMain();
        harness.runUntilIdle();
    }
};

// The lookup swaps the code for an account: jxuserid is emptied and jxzysgid takes the study
// number, which fills the field. Nothing is sent at 0.9 seconds; the sign-in goes out at 1.0.
TEST_F(ParentHandOverTest, AKnownAccountIsFilledInAndSignedInASecondLater) {
    handOver("zy430102140017", "xm2014ab");
    // at(0) throws when no lookup was sent, which fails the test instead of reading past the end.
    EXPECT_EQ(sent("jxtuser.check").at(0)["jxtcode"], "zy430102140017");
    auto screen = signInScreen();
    EXPECT_EQ(app()->jxuserid(), "");
    EXPECT_EQ(app()->jxzysgid(), kXiaoming);
    EXPECT_EQ(screen->userName->text(), kXiaoming);
    EXPECT_EQ(screen->userPwd->text(), "xm2014ab");
    harness.advance(0.9);
    EXPECT_TRUE(sent("login.challenge.test").empty());
    harness.advance(0.1);
    harness.runUntilIdle();
    EXPECT_EQ(sent("login.challenge.test").size(), 1u);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_GZ_ViewController>(harness.topScreen()));
}

TEST_F(ParentHandOverTest, AnUnknownAccountGetsTheNoAccountAlertWhoseButtonsOnlyClose) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        handOver("zy000", "p");
        // An answer that finds no account still uses the code up, unlike a lookup that fails.
        EXPECT_EQ(app()->jxuserid(), "");
        EXPECT_TRUE(harness.alerts().empty());
        harness.advance(1);
        auto alerts = harness.alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "友情提示");
        EXPECT_EQ(alerts[0].message, "您还没有知源书阁学习帐号，先去注册知源书阁帐号吧！");
        EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"取消", "注册"}));
        ASSERT_TRUE(harness.tapAlertButton(button));
        settle();
        EXPECT_TRUE(harness.alerts().empty());
        // Button 1 is labelled for registering, yet like button 0 it opens no screen and sends no
        // further request.
        EXPECT_EQ(navigation()->viewControllers().size(), 1u);
        EXPECT_EQ(methodsSent(), std::vector<std::string>{"jxtuser.check"});
    }
}

// Three tries with one code: a server error, no network, then a lookup that works. The code must
// survive the first two and is emptied by the third.
TEST_F(ParentHandOverTest, AFailedLookupKeepsTheHandOverForTheNextSignInScreen) {
    standin.setFault("jxtuser.check", *Fault::parse("http500"));
    handOver("zy430102140017", "xm2014ab");
    EXPECT_EQ(app()->jxuserid(), "zy430102140017");
    EXPECT_EQ(harness.messages().size(), 1u);
    EXPECT_TRUE(harness.waitingIndicators().empty());

    // Offline nothing is sent or reported: the indicator waits for its safety close.
    Reachability::force(Reachability::Status::None);
    app()->showMain();
    harness.runUntilIdle();
    EXPECT_EQ(harness.waitingIndicators().size(), 1u);
    harness.advance(60);
    EXPECT_TRUE(harness.waitingIndicators().empty());
    EXPECT_EQ(app()->jxuserid(), "zy430102140017");

    // Both obstacles have to go before the last try; with either in place the lookup could not be
    // answered.
    Reachability::force(Reachability::Status::WiFi);
    standin.clearFaults();
    app()->showMain();
    harness.runUntilIdle();
    EXPECT_EQ(app()->jxuserid(), "");
    EXPECT_EQ(signInScreen()->userName->text(), kXiaoming);
}

// The remembered pupil and the one handed over are different, and neither sign-in path may hold
// the other back.
TEST_F(ParentHandOverTest, TheHandOverAndAnAutomaticSignInBothGoOut) {
    prepare({userFile("qwhh2015", "YES", "YES"), "hh2015cd"});
    launch();
    ASSERT_TRUE(harness.openURLFromApplication(
        "QWJDSBySelf://?zy430102140017,xm2014ab,%E7%94%B7,x,138,", "cn.qingwu.parent"));
    standin.log().clear();
    app()->showMain();
    harness.runUntilIdle();
    auto methods = methodsSent();
    // Cuts off later requests and also pads a shorter list, so a missing request shows up as an
    // empty name in the comparison.
    methods.resize(2);
    // Both are in flight at once, so they may reach the stand-in in either order.
    std::sort(methods.begin(), methods.end());
    EXPECT_EQ(methods, (std::vector<std::string>{"jxtuser.check", "login.challenge.sso"}));
}

}  // namespace
