/*
 * Holds one application object and drives it through its states, telling the delegate at each
 * step. Launching and returning to the foreground both end in becomeActive, and going to the
 * background first passes through resignActive. The methods return early when the state is already
 * right, so repeated calls tell the delegate nothing twice. Callbacks receive the object from
 * sharedApplication, while notifications name the object the method was called on. Changes of key
 * window or orientation are marked for display.
 */
#include "platform/uikit/UIApplication.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Built on first use. The function returns a reference so that reset can swap the pointer; whoever
// still holds the old object keeps it alive, but sharedApplication no longer returns it.
std::shared_ptr<UIApplication>& shared() {
    static auto application = std::make_shared<UIApplication>();
    return application;
}

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    bool plain = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    return plain ? scheme : "";
}

UIApplication::WebOpener& webOpener() {
    static UIApplication::WebOpener opener;
    return opener;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
    return shared();
}

void UIApplication::reset() {
    shared() = std::make_shared<UIApplication>();
}

void UIApplication::setKeyWindow(std::shared_ptr<UIWindow> window) {
    // A window enters the list once and stays there when another becomes key. A null window clears
    // the key window and leaves the list alone.
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end())
        windows_.push_back(window);
    if (window == keyWindow_) return;
    keyWindow_ = std::move(window);
    DisplayChanges::mark();
}

void UIApplication::setStatusBarHidden(bool hidden, UIStatusBarAnimation animation) {
    statusBarHidden_ = hidden;
    statusBarAnimation_ = animation;
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle style, bool) {
    statusBarStyle_ = style;
}

void UIApplication::setStatusBarOrientation(UIInterfaceOrientation orientation, bool) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    DisplayChanges::mark();
}

bool UIApplication::canOpenURL(const std::string& url) const {
    std::string scheme = lower(schemeOf(url));
    if (scheme.empty()) return false;
    if (scheme == "http" || scheme == "https") return true;
    return std::any_of(schemes_.begin(), schemes_.end(),
                       [&](const std::string& s) { return lower(s) == scheme; });
}

bool UIApplication::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    // Recorded before the opener is looked for, so true means the scheme was accepted, even when
    // no opener is registered.
    opened_.push_back(url);
    std::string scheme = lower(schemeOf(url));
    if ((scheme == "http" || scheme == "https") && webOpener()) webOpener()(url);
    return true;
}

void UIApplication::setWebOpener(WebOpener opener) {
    webOpener() = std::move(opener);
}

bool UIApplication::launch(const json& options) {
    auto self = sharedApplication();
    bool ok = delegate_ ? delegate_->didFinishLaunchingWithOptions(self, options) : true;
    // Runs whatever the delegate answered; a false answer only reaches the caller.
    becomeActive();
    return ok;
}

void UIApplication::resignActive() {
    if (state_ != UIApplicationState::Active) return;
    state_ = UIApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillResignActive(sharedApplication());
}

void UIApplication::enterBackground() {
    // Must come first: an active application tells its delegate it resigns before it hears of the
    // background. In the other states this call does nothing.
    resignActive();
    if (state_ == UIApplicationState::Background) return;
    state_ = UIApplicationState::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(sharedApplication());
    NotificationCenter::defaultCenter().post(UIApplicationDidEnterBackgroundNotification, this);
}

void UIApplication::enterForeground() {
    if (state_ != UIApplicationState::Background) return;
    // Set before the notification and the callback, so both see an inactive application;
    // becomeActive then completes the return.
    state_ = UIApplicationState::Inactive;
    NotificationCenter::defaultCenter().post(UIApplicationWillEnterForegroundNotification, this);
    if (delegate_) delegate_->applicationWillEnterForeground(sharedApplication());
    becomeActive();
}

void UIApplication::becomeActive() {
    if (state_ == UIApplicationState::Active) return;
    state_ = UIApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(sharedApplication());
}

void UIApplication::terminate() {
    if (delegate_) delegate_->applicationWillTerminate(sharedApplication());
}

bool UIApplication::openURLFromApplication(const std::string& url,
                                           const std::string& sourceApplication,
                                           const json& annotation) {
    if (!delegate_) return false;
    return delegate_->openURL(sharedApplication(), url, sourceApplication, annotation);
}

// On a 320 by 480 screen, landscape right takes (320, 0) to (0, 0) and (320, 480) to (480, 0);
// landscape left takes (0, 480) to (0, 0). Upside-down portrait is left unturned.
CGPoint UIApplication::uprightPointOf(CGPoint p) const {
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    switch (orientation_) {
        case UIInterfaceOrientation::LandscapeRight:
            return {p.y, screen.width - p.x};
        case UIInterfaceOrientation::LandscapeLeft:
            return {screen.height - p.y, p.x};
        default:
            return p;
    }
}

// The opposite turn to uprightPointOf, with y pointing down: in landscape right a quarter turn
// lays the upright x axis along the screen's y axis. The signs here and the cases there must
// change together.
double UIApplication::contentTurn() const {
    switch (orientation_) {
        case UIInterfaceOrientation::LandscapeRight:
            return M_PI / 2;
        case UIInterfaceOrientation::LandscapeLeft:
            return -M_PI / 2;
        default:
            return 0;
    }
}
