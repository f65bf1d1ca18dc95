#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

class UIWindow;

enum class UIStatusBarStyle { Default, LightContent, BlackTranslucent, BlackOpaque };
enum class UIStatusBarAnimation { None, Fade, Slide };
// The framework's values: landscape right is 3, landscape left 4.
enum class UIInterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};
enum class UIApplicationState { Active, Inactive, Background };

// Posted by the application object: going to the background once the delegate has been told,
// coming to the foreground before it is told.
inline constexpr const char* UIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";

// The one application object: its delegate, key window, status bar and URL opening. The
// automation drives its lifecycle.
class UIApplication : public UIResponder {
  public:
    static std::shared_ptr<UIApplication> sharedApplication();
    // A fresh application object, for launches and tests.
    static void reset();

    const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_; }
    void setKeyWindow(std::shared_ptr<UIWindow> window);
    const std::vector<std::shared_ptr<UIWindow>>& windows() const { return windows_; }
    const std::vector<std::string>& arguments() const { return arguments_; }
    void setArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    UIApplicationState applicationState() const { return state_; }

    // Status bar, recorded.
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden,
                            UIStatusBarAnimation animation = UIStatusBarAnimation::None);
    UIStatusBarAnimation lastStatusBarAnimation() const { return statusBarAnimation_; }
    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false);
    UIInterfaceOrientation statusBarOrientation() const { return orientation_; }
    bool isLandscape() const {
        return orientation_ == UIInterfaceOrientation::LandscapeLeft ||
               orientation_ == UIInterfaceOrientation::LandscapeRight;
    }
    // A point of the screen (portrait) as a person holding the phone sees it: turned a quarter
    // back while the status bar is in landscape, long side across.
    CGPoint uprightPointOf(CGPoint screenPoint) const;
    // The turn, in radians, of what the screen shows while the status bar stands as it does.
    double contentTurn() const;
    // How long a change of the status bar's orientation takes.
    double statusBarOrientationAnimationDuration() const { return 0.3; }
    void setStatusBarOrientation(UIInterfaceOrientation orientation, bool animated = false);
    bool isNetworkActivityIndicatorVisible() const { return networkIndicator_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkIndicator_ = visible; }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

    // URLs of other apps: schemes of the apps installed on this device ("OrisTalk").
    void setInstalledURLSchemes(std::set<std::string> schemes) { schemes_ = std::move(schemes); }
    bool canOpenURL(const std::string& url) const;
    // Opens the URL when an installed app takes its scheme ("http" and "https" always); opened
    // URLs are recorded, and web addresses go to the web opener when one is registered.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    // What opens web addresses outside the client (the desktop window registers the
    // desktop's browser); none by default. Kept across fresh application objects.
    using WebOpener = std::function<void(const std::string& url)>;
    static void setWebOpener(WebOpener opener);

    // The lifecycle, as the system would drive it.
    bool launch(const json& options = nullptr);
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    // Another app (by its bundle identifier) opens this one with a URL.
    bool openURLFromApplication(const std::string& url, const std::string& sourceApplication,
                                const json& annotation = nullptr);

  private:
    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::shared_ptr<UIWindow> keyWindow_;
    std::vector<std::shared_ptr<UIWindow>> windows_;
    std::vector<std::string> arguments_;
    UIApplicationState state_ = UIApplicationState::Inactive;
    bool statusBarHidden_ = false;
    UIStatusBarAnimation statusBarAnimation_ = UIStatusBarAnimation::None;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    UIInterfaceOrientation orientation_ = UIInterfaceOrientation::Portrait;
    bool networkIndicator_ = false;
    bool idleTimerDisabled_ = false;
    std::set<std::string> schemes_;
    std::vector<std::string> opened_;
};
