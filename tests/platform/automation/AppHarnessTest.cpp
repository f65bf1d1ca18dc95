/*
 * Puts small demo applications under AppHarness and ScriptRunner and checks what a person could
 * and could not do to their screens: tap, drag, type, answer alerts, open URLs. Each launch or
 * script run starts an application delegate registered beforehand under a string name; the
 * delegate builds a window with a navigation controller, and the tests read the outcome from the
 * top screen, the dump text or the members of the demo classes. The resource root is static state:
 * harness tests of the first group pass it in the options, those that go through ScriptRunner or
 * UIApplicationMain set it first, and TearDown resets it. The second group builds its screen in
 * code and needs no fixture folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/automation/AppHarness.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/launcher/UIApplicationMain.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/TempFolder.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(QWJDS_SOURCE_DIR) / "tests/platform/uikit/fixtures/automation";

// Has nothing of its own: the tests recognise it by class name once actStart has pushed it.
class DemoNext : public UIViewController {};

// The screen most tests act on. It creates none of its views; the members are filled through the
// outlets table, and the expected frames and titles in the tests have to agree with the fixture
// folder.
class DemoHome : public UIViewController,
                 public UITextFieldDelegate::ShouldChangeCharacters,
                 public UIAlertViewDelegate::ClickedButton {
  public:
    DemoHome() : UIViewController("DemoHome") {}
    std::shared_ptr<UILabel> welcomeLab;
    std::shared_ptr<UITextField> codeField;
    std::shared_ptr<UIButton> btnStart, btnHidden, btnOff, btnUnder, btnAsk;
    std::shared_ptr<UIView> cover;

    // codeField is used without a null check, so the outlets must be connected before this runs.
    // Being its delegate puts each typed change through shouldChangeCharactersInRange.
    void viewDidLoad() override { codeField->setDelegate(self<NSObject>()); }
    void actStart(const id&) {
        navigationController()->pushViewController(std::make_shared<DemoNext>(), true);
    }
    void actAsk(const id&) {
        // The cancel title takes index 0 and the titles of the list follow from 1, which is the
        // numbering clickedButtonAtIndex and tapAlertButton rely on.
        auto alert = std::make_shared<UIAlertView>("提示", "确定退出吗？", self<NSObject>(), "取消",
                                                   std::vector<std::string>{"确定"});
        alert->show();
    }
    // Six digits at most.
    bool shouldChangeCharactersInRange(const std::shared_ptr<UITextField>& field, NSRange range,
                                       const std::string& text) override {
        // Empty replacement text, as a deletion gives, contains no offending character and so
        // counts as digits; otherwise backspace would be refused.
        bool digits = text.find_first_not_of("0123456789") == std::string::npos;
        // The length is worked out as it would be after the edit: present length, less the
        // replaced range, plus the new text. With "123456" in the field a further digit gives 6 -
        // 0 + 1 = 7 and is refused, while a backspace gives 6 - 1 + 0 = 5 and passes. UTF-16 units
        // are used because NSRange counts in them.
        return digits && TextUnits::utf16Length(field->text()) - range.length +
                                 TextUnits::utf16Length(text) <=
                             6;
    }
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&, int index) override {
        welcomeLab->setText(index == 1 ? "已确定" : "已取消");
    }
    const Outlets& outlets() override {
        // The table holds member pointers, not views, so one static copy serves all instances. The
        // names are also what the tests pass to findByOutlet and tapOutlet, so renaming one here
        // breaks the lookups and the fixture connections.
        static const Outlets table = {
            outlet("welcomeLab", &DemoHome::welcomeLab), outlet("codeField", &DemoHome::codeField),
            outlet("btnStart", &DemoHome::btnStart),     outlet("btnHidden", &DemoHome::btnHidden),
            outlet("btnOff", &DemoHome::btnOff),         outlet("btnUnder", &DemoHome::btnUnder),
            outlet("btnAsk", &DemoHome::btnAsk),         outlet("cover", &DemoHome::cover),
            action("actStart:", &DemoHome::actStart),    action("actAsk:", &DemoHome::actAsk),
        };
        return table;
    }
};

// Keeps a log of the application callbacks so that a test can compare both their order and their
// arguments with what it asked the harness to do.
class DemoDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    std::shared_ptr<UIWindow> window;
    std::vector<std::string> heard;
    void applicationDidEnterBackground(const std::shared_ptr<UIApplication>&) override {
        heard.push_back("background");
    }
    void applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) override {
        heard.push_back("foreground");
    }
    bool openURL(const std::shared_ptr<UIApplication>&, const std::string& url,
                 const std::string& source, const json&) override {
        // Logged before the answer is decided, so a URL from a refused source appears in the log
        // as well.
        heard.push_back(url + " " + source);
        return source == "parent.app";
    }
    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                       const json&) override {
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(
            std::make_shared<UINavigationController>(std::make_shared<DemoHome>()));
        window->makeKeyAndVisible();
        // Written from inside the launch callback: the test finds it under the harness's home just
        // when that home was already in force before the delegate ran.
        Files::writeAtomic(AppHome::documents() / "launched.txt", "yes");
        return true;
    }
};

// Prepares the options but leaves launching to each test, so that a test can still change the
// settings or go through ScriptRunner instead.
class AppHarnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The launch names its delegate by string, so the class has to be registered first. This
        // runs again before each test with the same name.
        ApplicationDelegates::add<DemoDelegate>("DemoDelegate");
        options.delegateClassName = "DemoDelegate";
        options.resources = kFixtures;
    }
    void TearDown() override { Resources::setRoot({}); }
    HarnessOptions options;
};

TEST_F(AppHarnessTest, LaunchesWithAFreshHomeAndSettingsThenTapsThroughTheStack) {
    // Declared outside the block so that the path outlives the harness and can be checked after
    // its destruction.
    std::filesystem::path firstHome;
    {
        AppHarness harness;
        options.settings = {{"serviceRoot", "http://127.0.0.1:1/"}};
        ASSERT_TRUE(harness.launch(options));
        firstHome = harness.home();
        EXPECT_EQ(AppHome::root(), harness.home());
        EXPECT_TRUE(Files::exists(AppHome::documents() / "launched.txt"));
        // The settings reach the application as command line arguments: the flag at index 1, and
        // at index 2 the path of a file holding them as compact JSON.
        auto args = UIApplication::sharedApplication()->arguments();
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(args[1], "--settings");
        EXPECT_EQ(*Files::read(args[2]), R"({"serviceRoot":"http://127.0.0.1:1/"})");

        EXPECT_EQ(harness.topScreen()->className(), "DemoHome");
        EXPECT_TRUE(harness.tapText("开始"));
        EXPECT_EQ(harness.topScreen()->className(), "DemoNext");
        // The push was animated, so time is moved on before the back button is used.
        harness.advance(1);
        auto back = std::dynamic_pointer_cast<UINavigationController>(
                        harness.window()->rootViewController())
                        ->navigationBar()
                        ->backButton();
        EXPECT_TRUE(harness.tap(back));
        EXPECT_EQ(harness.topScreen()->className(), "DemoHome");

        harness.enterBackground();
        harness.enterForeground();
        // The result is the delegate's own answer: true for "parent.app", false for any other
        // source. Both calls must still show up in the log below.
        EXPECT_TRUE(harness.openURLFromApplication("QWJDSBySelf:token", "parent.app"));
        EXPECT_FALSE(harness.openURLFromApplication("QWJDSBySelf:token", "other.app"));
        auto delegate =
            std::dynamic_pointer_cast<DemoDelegate>(UIApplication::sharedApplication()->delegate());
        EXPECT_EQ(delegate->heard, (std::vector<std::string>{"background", "foreground",
                                                             "QWJDSBySelf:token parent.app",
                                                             "QWJDSBySelf:token other.app"}));
    }
    // Leaving the block destroyed the harness, which must take its home folder with it.
    EXPECT_FALSE(std::filesystem::exists(firstHome));
}

TEST_F(AppHarnessTest, RefusesTapsAPersonCouldNotMake) {
    AppHarness harness;
    ASSERT_TRUE(harness.launch(options));
    struct Case {
        const char* outlet;
        const char* why;
    };
    // Each entry is stopped by a different check. A message names the class, the outlet and the
    // title in quotes before the reason; the last name matches no view, so there is nothing to
    // describe.
    const Case cases[] = {
        {"btnHidden", "UIButton btnHidden \"隐藏\": it is hidden"},
        {"btnOff", "UIButton btnOff \"外面\" is off screen"},
        {"btnUnder", "UIButton btnUnder \"下面\" is covered by UIView cover"},
        {"nothing", "no view with outlet nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outlet);
        auto result = harness.tapOutlet(c.outlet);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message, c.why);
    }
    // btnStart can be tapped as launched, which makes the disabled state the sole cause of the
    // refusal that follows.
    std::dynamic_pointer_cast<UIButton>(harness.findByOutlet("btnStart"))->setEnabled(false);
    EXPECT_EQ(harness.tapOutlet("btnStart").message, "UIButton btnStart \"开始\": it is disabled");
    // The field is still empty, so the dump shows its placeholder; once it holds text, the typing
    // test expects text= in that place.
    EXPECT_NE(harness.dump().find(
                  "UITextField outlet=codeField frame=(10,200,300,30) placeholder=\"请输入\""),
              std::string::npos);
    // A refusal must also have no effect: had the tap on btnStart run its action, DemoNext would
    // be on top.
    EXPECT_EQ(harness.topScreen()->className(), "DemoHome");
}

// A button of which a panel leaves only the right end free is tapped there, as a person taps
// what they can see; one the panel hides whole is refused.
TEST_F(AppHarnessTest, TapsAPartlyCoveredViewWhereNothingCoversIt) {
    AppHarness harness;
    ASSERT_TRUE(harness.launch(options));
    auto screen = harness.topScreen()->view();
    auto button = std::make_shared<UIButton>();
    // The button spans x 20 to 220 with its centre at 120. The panel reaches x 180 and so hides
    // the centre, leaving 180 to 220 free; a tap aimed blindly at the centre would miss the
    // button.
    button->setFrame(CGRectMake(20, 300, 200, 40));
    int taps = 0;
    auto target = std::make_shared<NSObject>();
    button->addTarget(TargetAction(target, [&taps](NSObject&, const id&) { ++taps; }),
                      UIControlEvents::TouchUpInside);
    auto panel = std::make_shared<UIView>(CGRectMake(0, 290, 180, 60));
    screen->addSubview(button);
    // Added after the button and therefore lying above it; in the other order nothing would be
    // covered.
    screen->addSubview(panel);
    ASSERT_TRUE(harness.tap(button));
    EXPECT_EQ(taps, 1);

    // Now the panel spans x 0 to 320 and y 290 to 350, all of the button's 20 to 220 by 300 to
    // 340.
    panel->setFrame(CGRectMake(0, 290, 320, 60));
    auto refused = harness.tap(button);
    EXPECT_FALSE(refused);
    // Neither view has an outlet name or a title, so the message is left with the bare class
    // names.
    EXPECT_EQ(refused.message, "UIButton is covered by UIView");
    EXPECT_EQ(taps, 1);
}

// A view that scrolls by what it is dragged, as scroll views do.
class Dragged : public UIView {
  public:
    using UIView::UIView;
    // The last translation received, overwritten by each move and not added up.
    CGPoint moved;
    bool beginDrag(CGPoint) override { return true; }
    void moveDrag(CGPoint translation) override { moved = translation; }
};

TEST_F(AppHarnessTest, DragsReachScrollingViewsOnly) {
    AppHarness harness;
    ASSERT_TRUE(harness.launch(options));
    auto strip = std::make_shared<Dragged>(CGRectMake(0, 250, 320, 100));
    auto inside = std::make_shared<UIView>(CGRectMake(0, 0, 50, 50));
    strip->addSubview(inside);
    harness.topScreen()->view()->addSubview(strip);
    EXPECT_TRUE(harness.drag(inside, -320, 0));  // the drag goes up to the scrolling view
    EXPECT_EQ(strip->moved, CGPointMake(-320, 0));
    // Two different refusals: the label is turned down because it takes no touches at all, whereas
    // the button below does take them but neither it nor a view above it accepts a drag.
    auto result = harness.drag(harness.findByOutlet("welcomeLab"), 0, 10);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "UILabel welcomeLab \"欢迎\": it takes no touches");
    result = harness.drag(harness.findByOutlet("btnAsk"), 0, 10);
    EXPECT_EQ(result.message, "UIButton btnAsk \"提问\" does not scroll");
}

TEST_F(AppHarnessTest, TypesThroughChecksAndAnswersAlerts) {
    AppHarness harness;
    ASSERT_TRUE(harness.launch(options));
    auto field = harness.findByOutlet("codeField");
    int returns = 0;
    auto counter = std::make_shared<NSObject>();
    std::dynamic_pointer_cast<UIControl>(field)->addTarget(
        TargetAction(counter, [&](NSObject&, const id&) { ++returns; }),
        UIControlEvents::EditingDidEndOnExit);
    // The characters go in one at a time through the delegate: "a" is refused, 1 to 6 fill the
    // field, and 7 would be a seventh digit. Refused characters do not make type() fail.
    EXPECT_TRUE(harness.type(field, "12a34567"));
    EXPECT_EQ(std::dynamic_pointer_cast<UITextField>(field)->text(), "123456");
    // Two backspaces turn "123456" into "1234", 9 makes "12349", and the line feed acts as the
    // return key, firing EditingDidEndOnExit once instead of adding a character.
    EXPECT_TRUE(harness.type(field, "\b\b9\n"));
    EXPECT_EQ(std::dynamic_pointer_cast<UITextField>(field)->text(), "12349");
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(harness.type(harness.findByOutlet("welcomeLab"), "x"));

    // No alert is up yet, so there is no button to press.
    EXPECT_FALSE(harness.tapAlertButton(0));
    EXPECT_TRUE(harness.tapText("提问"));
    ASSERT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.alerts()[0].buttons, (std::vector<std::string>{"取消", "确定"}));
    EXPECT_FALSE(harness.tapText("开始"));  // the alert is in the way
    // The alert has buttons 0 and 1. An index past them must fail and leave the alert standing,
    // since the next line still answers it.
    EXPECT_FALSE(harness.tapAlertButton(2));
    EXPECT_TRUE(harness.tapAlertButton(1));
    EXPECT_TRUE(harness.alerts().empty());
    EXPECT_TRUE(harness.showsText("已确定"));

    // The searched pieces end in a line feed, so they also prove that no further attribute
    // follows: a shown view carries no mark, a hidden one ends in "hidden". The four leading
    // spaces of the label's line pin its indentation.
    std::string dump = harness.dump();
    EXPECT_NE(dump.find("screen DemoHome\n"), std::string::npos);
    EXPECT_NE(dump.find("UITextField outlet=codeField frame=(10,200,300,30) text=\"12349\"\n"),
              std::string::npos);
    EXPECT_NE(dump.find("    UILabel outlet=welcomeLab frame=(10,10,300,30) text=\"已确定\"\n"),
              std::string::npos);
    EXPECT_NE(dump.find("UIButton outlet=btnHidden frame=(120,50,100,40) text=\"隐藏\" hidden\n"),
              std::string::npos);
}

TEST_F(AppHarnessTest, ScriptsRunStepsAndStopAtTheFirstFailureWithTheScreen) {
    // result is the runner's exit code, 0 for a script that passes and 1 for one that stops at a
    // failing step. output need only occur somewhere in what was printed.
    struct Case {
        const char* name;
        const char* script;
        int result;
        const char* output;
    };
    // The number cases are values that ordinary floating-point parsing accepts but a step cannot
    // use. "nan" compares false with any bound, so a check for too large a value alone would let
    // it through; 1e300 is finite but far beyond what an int index can hold.
    const Case cases[] = {
        {"passing",
         "# start\n"
         "expect screen DemoHome\n"
         "type codeField \"42\"\n"
         "type codeField \"\\b7\"\n"
         "tap \"提问\"\n"
         "expect alert \"确定退出吗？\"\n"
         "alert-button 0\n"
         "expect text \"已取消\"\n"
         "tap btnStart   # to the next screen\n"
         "wait 0.5\n"
         "idle\n"
         "expect screen DemoNext\n",
         0, ""},
        {"hidden button", "expect text \"欢迎\"\ntap btnHidden\nexpect screen DemoNext\n", 1,
         "line 2: tap btnHidden\n  UIButton btnHidden \"隐藏\": it is hidden\nscreen DemoHome\n"},
        {"wrong screen", "expect screen DemoNext\n", 1,
         "line 1: expect screen DemoNext\n  the screen is DemoHome\n"},
        {"unknown step", "jump\n", 1, "line 1: jump\n  not a step\n"},
        {"typed text left out", "type nowhere \"s3cret\"\n", 1,
         "line 1: type nowhere (typed text not shown)\n"},
        {"open quote", "expect text \"欢迎\n", 1, "  a quoted text is not closed\n"},
        {"bad wait", "wait soon\n", 1, "  wait needs a number of seconds, at most a day\n"},
        {"endless wait", "wait inf\n", 1, "  wait needs a number of seconds, at most a day\n"},
        {"wait of no number", "wait nan\n", 1, "  wait needs a number of seconds, at most a day\n"},
        {"wait past a day", "wait 1e300\n", 1, "  wait needs a number of seconds, at most a day\n"},
        {"alert button past any index", "alert-button 1e300\n", 1,
         "  alert-button needs a button index\n"},
        {"row of no number", "tap-row list nan\n", 1,
         "  tap-row needs a row (and a section) number\n"},
        {"drag without end", "drag btnStart inf 0\n", 1, "  drag needs two distances\n"},
    };
    Resources::setRoot(kFixtures);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        // Each call launches the application anew, so cases do not affect one another: the first
        // ends on DemoNext, and the second still finds the home screen's label.
        EXPECT_EQ(ScriptRunner::runText(c.script, "DemoDelegate", {}, out), c.result);
        EXPECT_NE(out.str().find(c.output), std::string::npos) << out.str();
        // Typed text may be a password, so a failing type step prints a note in place of what was
        // to be typed.
        EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
        // On failure the view tree is printed too, to show what the screen looked like when the
        // step failed.
        if (c.result != 0) {
            EXPECT_NE(out.str().find("UIWindow frame=(0,0,320,480)"), std::string::npos);
        }
    }
}

TEST_F(AppHarnessTest, TheProgramEntryRunsAScriptGivenOnTheCommandLine) {
    TempFolder temp;
    const auto& folder = temp.path();
    Resources::setRoot(kFixtures);
    struct Case {
        const char* script;
        int result;
    };
    const Case cases[] = {{"expect screen DemoHome\n", 0}, {"expect screen DemoNext\n", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto path = folder / "steps.txt";
        // Both turns write the same path, so the second script replaces the first.
        ASSERT_TRUE(Files::writeAtomic(path, c.script));
        // argv needs writable char pointers, so the arguments live in named strings that outlast
        // the call. The closing null pointer is not part of the count of 3.
        std::string program = "qwjds", flag = "--script", file = path.string();
        char* argv[] = {program.data(), flag.data(), file.data(), nullptr};
        // Googletest allows one capture of stdout at a time, so each has to be ended by
        // GetCapturedStdout before the next turn starts another.
        testing::internal::CaptureStdout();
        EXPECT_EQ(UIApplicationMain(3, argv, nullptr, "DemoDelegate"), c.result);
        testing::internal::GetCapturedStdout();
    }
    std::string program = "qwjds", flag = "--script", file = (folder / "missing.txt").string();
    char* argv[] = {program.data(), flag.data(), file.data(), nullptr};
    testing::internal::CaptureStderr();
    // A script that cannot be read gives 2, which keeps it apart from the 1 of a script whose step
    // failed.
    EXPECT_EQ(UIApplicationMain(3, argv, nullptr, "DemoDelegate"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
}

}  // namespace

namespace {

// Three buttons of one title, added out of their on-screen order, and one that opens another
// app's URL.
class SameTitles : public UIViewController {
  public:
    void loadView() override {
        setView(std::make_shared<UIView>(CGRectMake(0, 0, 320, 480)));
        for (double y : {300.0, 100.0, 200.0}) {
            auto button = UIButton::buttonWithType(UIButtonType::Custom);
            button->setFrame(CGRectMake(20, y, 100, 40));
            button->setTitle("去", UIControlState::Normal);
            // The screen owns its view and through it the button, so a strong pointer back to the
            // screen would form an ownership cycle. y is captured by value because the loop
            // variable is gone when the tap comes.
            button->addTarget(TargetAction(weak_from_this(),
                                           [y](NSObject& screen, const id&) {
                                               static_cast<SameTitles&>(screen).tapped.push_back(y);
                                           }),
                              UIControlEvents::TouchUpInside);
            view()->addSubview(button);
        }
        auto open = UIButton::buttonWithType(UIButtonType::Custom);
        open->setFrame(CGRectMake(20, 400, 100, 40));
        open->setTitle("打开", UIControlState::Normal);
        open->addTarget(TargetAction(weak_from_this(),
                                     [](NSObject&, const id&) {
                                         // Whether this counts as opened depends on the schemes
                                         // the run was told are installed.
                                         UIApplication::sharedApplication()->openURL("OrisTalk://");
                                     }),
                        UIControlEvents::TouchUpInside);
        view()->addSubview(open);
    }
    std::vector<double> tapped;
};

class SameTitlesDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                       const json&) override {
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        screen = std::make_shared<SameTitles>();
        window->setRootViewController(std::make_shared<UINavigationController>(screen));
        window->makeKeyAndVisible();
        // Gives the test access to the screen of the latest launch. The pointer is weak, so this
        // static does not keep a screen alive after its application has gone.
        shown = screen;
        return true;
    }
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<SameTitles> screen;
    static inline std::weak_ptr<SameTitles> shown;
};

TEST(ScriptRunnerTest, TapsTheNthOfOneTextInReadingOrder) {
    ApplicationDelegates::add<SameTitlesDelegate>("SameTitlesDelegate");
    std::ostringstream out;
    const std::string script =
        "tap \"去\" 2\ntap \"去\" 1\ntap \"去\" 3\n"
        "expect screen SameTitles\n";
    EXPECT_EQ(ScriptRunner::runText(script + "tap \"去\" 4\n", "SameTitlesDelegate", {}, out), 1);
    EXPECT_NE(out.str().find("line 5: tap \"去\" 4\n  3 views show \"去\""), std::string::npos)
        << out.str();
    std::ostringstream zero;
    EXPECT_EQ(ScriptRunner::runText("tap \"去\" 0\n", "SameTitlesDelegate", {}, zero), 1);
    EXPECT_NE(zero.str().find("needs a position from 1"), std::string::npos);

    // The script shows that the taps succeed, not which button each one hit. Here the recorded y
    // values settle it: created as 300, 100, 200, the buttons must be found as 100, 200, 300.
    AppHarness harness;
    HarnessOptions options;
    options.delegateClassName = "SameTitlesDelegate";
    ASSERT_TRUE(harness.launch(options));
    auto found = harness.findAllByText("去");
    ASSERT_EQ(found.size(), 3u);
    for (std::size_t i = 0; i < found.size(); ++i) ASSERT_TRUE(harness.tap(found[i]));
    EXPECT_EQ(SameTitlesDelegate::shown.lock()->tapped, (std::vector<double>{100, 200, 300}));
}

TEST(ScriptRunnerTest, InstalledSchemesAreARunSettingAndOpenedUrlsAreChecked) {
    ApplicationDelegates::add<SameTitlesDelegate>("SameTitlesDelegate");
    const std::string script = "tap \"打开\"\nexpect opened \"OrisTalk://\"\n";
    std::ostringstream none, installed;
    // With no scheme installed the tap still works, but the URL is not recorded as opened, so the
    // second step fails.
    EXPECT_EQ(ScriptRunner::runText(script, "SameTitlesDelegate", {}, none), 1);
    EXPECT_NE(none.str().find("\"OrisTalk://\" was not opened"), std::string::npos) << none.str();
    // The setting takes the scheme without "://". The added dump step shows that opened URLs are
    // listed there too.
    EXPECT_EQ(ScriptRunner::runText(script + "dump\n", "SameTitlesDelegate",
                                    {"--installed-scheme", "OrisTalk"}, installed),
              0)
        << installed.str();
    EXPECT_NE(installed.str().find("opened \"OrisTalk://\""), std::string::npos);
}

}  // namespace
