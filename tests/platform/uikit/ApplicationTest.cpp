/*
 * Checks the shared application object: the order of its lifecycle callbacks, how it opens
 * addresses, and its link to the screen and the key window. The application is process-wide state,
 * so the fixture resets it before each test. A delegate is made by its registered name, attached
 * to the application, and records the callbacks it gets as text for comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

class Recorder : public UIResponder, public UIApplicationDelegate {
  public:
    std::vector<std::string> calls;
    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                       const json&) override {
        calls.push_back("launch");
        return true;
    }
    void applicationWillResignActive(const std::shared_ptr<UIApplication>&) override {
        calls.push_back("resign");
    }
    void applicationDidEnterBackground(const std::shared_ptr<UIApplication>&) override {
        calls.push_back("background");
    }
    void applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) override {
        calls.push_back("foreground");
    }
    void applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) override {
        calls.push_back("active");
    }
    void applicationWillTerminate(const std::shared_ptr<UIApplication>&) override {
        calls.push_back("terminate");
    }
    bool openURL(const std::shared_ptr<UIApplication>&, const std::string& url,
                 const std::string& source, const json&) override {
        calls.push_back("open " + url + " from " + source);
        // The answer depends on the source, so the test can tell that the delegate's result is
        // what reaches the caller.
        return source == "parent";
    }
};

class ApplicationTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        // Drops the delegate, schemes and opened addresses that an earlier test may have left on
        // the shared object.
        UIApplication::reset();
    }
};

TEST_F(ApplicationTest, LifecycleCallbacksComeInTheSystemsOrder) {
    ApplicationDelegates::add<Recorder>("Recorder");
    // The registry hands back a general type, hence the cast. A name that was never registered
    // gives null.
    auto delegate = std::dynamic_pointer_cast<Recorder>(ApplicationDelegates::make("Recorder"));
    ASSERT_TRUE(delegate);
    EXPECT_EQ(ApplicationDelegates::make("Nobody"), nullptr);
    auto app = UIApplication::sharedApplication();
    app->setDelegate(delegate);
    EXPECT_EQ(std::dynamic_pointer_cast<Recorder>(app->delegate()), delegate);

    app->launch();
    app->enterBackground();
    app->enterBackground();  // already there: nothing more
    app->enterForeground();
    app->terminate();
    // Launching makes the application active without a foreground call. Going to the background
    // gives "resign" then "background", and coming back gives "foreground" then "active". The
    // repeated enterBackground adds nothing, which leaves seven entries.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch", "active", "resign", "background",
                                                         "foreground", "active", "terminate"}));
    EXPECT_TRUE(app->openURLFromApplication("QWJDSBySelf://x", "parent"));
    EXPECT_FALSE(app->openURLFromApplication("QWJDSBySelf://x", "other"));
    EXPECT_EQ(delegate->calls.back(), "open QWJDSBySelf://x from other");
}

TEST_F(ApplicationTest, OpensOnlyUrlsOfInstalledSchemesAndRecordsThem) {
    auto app = UIApplication::sharedApplication();
    // No custom scheme is installed yet, so both the question and the attempt are refused.
    EXPECT_FALSE(app->canOpenURL("OrisTalk://open"));
    EXPECT_FALSE(app->openURL("OrisTalk://open"));
    app->setInstalledURLSchemes({"OrisTalk"});
    // Schemes match without regard to case.
    EXPECT_TRUE(app->canOpenURL("oristalk://open"));
    EXPECT_TRUE(app->openURL("OrisTalk://open"));
    // A web address opens although its scheme was not installed.
    EXPECT_TRUE(app->openURL("https://example.invalid/app"));
    EXPECT_FALSE(app->openURL("no scheme here"));
    // Only successful openings are recorded, in order; refused attempts and canOpenURL questions
    // leave no entry.
    EXPECT_EQ(app->openedURLs(),
              (std::vector<std::string>{"OrisTalk://open", "https://example.invalid/app"}));

    // Web addresses, and only they, go on to the registered opener.
    std::vector<std::string> web;
    // The opener is static and captures a local by reference, so it must be cleared before web
    // goes out of scope.
    UIApplication::setWebOpener([&](const std::string& url) { web.push_back(url); });
    app->openURL("OrisTalk://open");
    app->openURL("HTTP://127.0.0.1/store/app");
    app->openURL("mailto:someone");
    UIApplication::setWebOpener(nullptr);
    app->openURL("https://example.invalid/later");
    // The custom scheme and the mail address are not passed on, and the later https address comes
    // after the opener was cleared. The upper-case HTTP address counts as web and arrives
    // unchanged.
    EXPECT_EQ(web, std::vector<std::string>{"HTTP://127.0.0.1/store/app"});

    app->setStatusBarHidden(true, UIStatusBarAnimation::Fade);
    EXPECT_TRUE(app->isStatusBarHidden());
    EXPECT_EQ(app->lastStatusBarAnimation(), UIStatusBarAnimation::Fade);
}

TEST_F(ApplicationTest, ScreenSizesAreSettable) {
    auto screen = UIScreen::mainScreen();
    // The main screen is shared too and is not covered by the fixture's own reset, so the test
    // restores the defaults before and after its changes.
    screen->reset();
    EXPECT_EQ(screen->bounds(), CGRectMake(0, 0, 320, 480));
    // Bounds are in points and pixels are twice that: 480 gives 960, and 568 gives 1136.
    EXPECT_DOUBLE_EQ(screen->pixelHeight(), 960);
    screen->setTallPhone(true);
    EXPECT_EQ(screen->bounds(), CGRectMake(0, 0, 320, 568));
    EXPECT_DOUBLE_EQ(screen->pixelHeight(), 1136);
    screen->reset();

    auto window = std::make_shared<UIWindow>(screen->bounds());
    window->makeKeyAndVisible();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window);
}

}  // namespace
