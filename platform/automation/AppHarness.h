#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/NoticeBoard.h"

class TextMetrics;

class UIView;
class UIViewController;
class UIWindow;

// How to launch the client under the harness.
struct HarnessOptions {
    std::string delegateClassName = "AppDelegate";
    // Command-line arguments after the program name.
    std::vector<std::string> arguments;
    // Written to settings.json in the home folder and passed as "--settings PATH".
    json settings;
    json launchOptions;
    bool tallPhone = false;
    std::string systemVersion = "7.0";
    // The interface files and images; empty keeps the current setting.
    std::filesystem::path resources;
    // The URL schemes of the apps installed on the device ("OrisTalk"); none by default.
    std::set<std::string> installedURLSchemes;
    // A home folder to run in and keep, as a relaunch on the same device; empty runs in the
    // harness's own fresh one.
    std::filesystem::path home;
    // Text laid out with the fonts pictures are drawn with (the drawing layer is loaded), so
    // that a picture shows the layout the client makes; otherwise with UIFont's model.
    bool measuresAsDrawn = false;
};

// A step's outcome: whether it passed and, when not, why.
struct StepResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
    static StepResult pass() { return {}; }
    static StepResult fail(std::string why) { return {false, std::move(why)}; }
};

struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// Drives the client without a person: launches its application delegate with a fresh home
// folder and a virtual clock, finds views, taps and types as a person would (refusing what a
// person could not do), reads what is up and prints the screen.
class AppHarness {
  public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    StepResult launch(const HarnessOptions& options = {});
    // The home folder of the launch.
    const std::filesystem::path& home() const {
        return launchedHome_.empty() ? home_ : launchedHome_;
    }

    std::shared_ptr<UIWindow> window() const;
    // The screen on top: the last presented one, else the top of the window's navigation stack
    // (or its root screen).
    std::shared_ptr<UIViewController> topScreen() const;

    // Views in the key window, front-most visible first.
    // Pushes a new screen of the class (made by its interface-file name) on the stack.
    StepResult push(const std::string& className);
    std::shared_ptr<UIView> findByOutlet(const std::string& outlet) const;
    std::shared_ptr<UIView> findByText(const std::string& text) const;
    // The views on screen (not hidden) that show the text, in reading order: top to bottom,
    // then left to right.
    std::vector<std::shared_ptr<UIView>> findAllByText(const std::string& text) const;

    // Why a person could not tap the view now; passes when they could.
    StepResult checkTappable(const std::shared_ptr<UIView>& view) const;
    StepResult tap(const std::shared_ptr<UIView>& view);
    StepResult tapOutlet(const std::string& outlet);
    StepResult tapText(const std::string& text);
    // Taps the text input, then types the text one character at a time through its checks;
    // "\b" is the delete key and "\n" the return key.
    StepResult type(const std::shared_ptr<UIView>& view, const std::string& text);
    // A finger's drag by (dx, dy) from the middle of the view's visible part; the front-most
    // scroll view under it that can follow takes it.
    StepResult drag(const std::shared_ptr<UIView>& view, double dx, double dy);
    // Drags the scroll view until its content offset is (x, y), and lets go (a paging view
    // then snaps to the nearest page).
    StepResult dragTo(const std::shared_ptr<UIView>& view, double x, double y);
    // A drag in steps, as a finger makes it: pressed in the middle of the view's visible part
    // and moved by (dx, dy); then moved on to a total translation of (dx, dy) from the start
    // (the content follows at each step); then let go.
    StepResult beginDrag(const std::shared_ptr<UIView>& view, double dx, double dy);
    StepResult moveDrag(double dx, double dy);
    StepResult endDrag();
    // Taps a row of a table where no control of its cell is; the row must be on screen.
    StepResult tapRow(const std::shared_ptr<UIView>& table, int row, int section = 0);
    // Taps the window outside the popover on top, as a person dismisses it.
    StepResult tapOutsidePopover();
    // Lets every playing video reach its end.
    StepResult finishVideo();
    StepResult tapAlertButton(int index);

    std::vector<AlertInfo> alerts() const;
    // The URLs the client opened (web addresses, other apps), in order.
    std::vector<std::string> openedURLs() const;
    std::vector<std::string> messages() const;
    std::vector<std::string> waitingIndicators() const;
    // Whether a view on screen (not hidden), an alert or a notice shows the text.
    bool showsText(const std::string& text) const;

    // The system's side of the lifecycle, each followed by a run until idle.
    void enterBackground();
    void enterForeground();
    // Another app opens the client with a URL; the delegate's answer.
    bool openURLFromApplication(const std::string& url, const std::string& sourceApplication);

    void advance(double seconds);
    // Runs until nothing is due or in flight; false when the bound (real seconds) ran out.
    bool runUntilIdle(double bound = 10.0);

    // The screen as an indented tree: class, outlet, frame, text, hidden; then alerts and notices.
    std::string dump() const;

  private:
    StepResult measureAsDrawn();

    std::filesystem::path home_;
    std::filesystem::path launchedHome_;
    std::weak_ptr<UIView> dragged_;
    // The text metrics before a launch that measures as drawn, put back when the harness goes.
    std::optional<std::shared_ptr<const TextMetrics>> savedMetrics_;
};
