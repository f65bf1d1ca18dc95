/*
 * Shows alerts, short toasts and progress panels, and drives a panel through timed demonstration
 * tasks or the callbacks of a download. Toasts hide themselves and are not remembered. A progress
 * panel is kept in HUD_, where hideProgress, the tasks and the download callbacks find it, until a
 * newer panel replaces it or it reports that it was hidden. A mutex guards that pointer and the
 * replaceable sleep function.
 */
#include "ui/Dialog.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/kit/TextToast.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"

namespace {

constexpr const char* kCheckmark = "37x-Checkmark.png";
constexpr double kToastMargin = 10;
constexpr int kProgressSteps = 100;
constexpr double kProgressStepSeconds = 0.05;

std::shared_ptr<UIView> keyWindow() {
    return UIApplication::sharedApplication()->keyWindow();
}

struct ToastStyle {
    ProgressPanelMode mode;
    bool zoom;
    double yOffset;
};

void showToast(const std::shared_ptr<UIView>& view, const std::string& text,
               const ToastStyle& style) {
    if (!view) return;
    auto panel = ProgressPanel::showAddedTo(view, true);
    panel->setMode(style.mode);
    if (style.zoom) panel->setAnimationType(ProgressPanelAnimation::Zoom);
    panel->setLabelText(text);
    panel->setMargin(kToastMargin);
    panel->setYOffset(style.yOffset);
    // Toasts get no delegate, so hudWasHidden does not remove them; this setting takes the panel
    // out of its view.
    panel->setRemoveFromSuperViewOnHide(true);
    panel->hide(true, Dialog::kToastSeconds);
}

}  // namespace

std::shared_ptr<Dialog> Dialog::Instance() {
    // A function-local static is made once even when first calls race.
    static const std::shared_ptr<Dialog> shared = std::make_shared<Dialog>();
    return shared;
}

void Dialog::alert(const std::string& message) {
    alertWithTitle("", message);
}

void Dialog::alertWithTitle(const std::string& title, const std::string& message) {
    std::make_shared<UIAlertView>(title, message, nullptr, "确定")->show();
}

void Dialog::toast(const std::shared_ptr<UIViewController>& screen, const std::string& text) {
    if (!screen) return;
    showToast(screen->view(), text, {ProgressPanelMode::Text, false, 150});
}

void Dialog::toast(const std::string& text) {
    showToast(keyWindow(), text, {ProgressPanelMode::Text, true, 150});
}

void Dialog::toastCenter(const std::string& text) {
    showToast(keyWindow(), text, {ProgressPanelMode::Text, true, -20});
}

void Dialog::progressToast(const std::string& text) {
    showToast(keyWindow(), text, {ProgressPanelMode::Spinner, false, -20});
}

void Dialog::simpleToast(const std::string& text) {
    // This goes through TextToast rather than a panel, so it needs no view from the caller.
    TextToast::showOnlyStatus(text, kToastSeconds);
}

void Dialog::hideSimpleToast() {
    TextToast::sharedDismissAfterDelay(kToastSeconds);
}

// Returns its own shared pointer, so the caller's panel stays alive even if HUD_ is replaced a
// moment later.
std::shared_ptr<ProgressPanel> Dialog::HUD() const {
    std::lock_guard<std::mutex> guard(lock_);
    return HUD_;
}

void Dialog::keep(const std::shared_ptr<ProgressPanel>& panel) {
    std::lock_guard<std::mutex> guard(lock_);
    HUD_ = panel;
}

// A null label leaves the panel's text alone, while an empty string is still set as the text. The
// panel is kept before it is shown, so hideProgress can already find it.
void Dialog::showPanel(const std::shared_ptr<UIView>& view, const std::string* label) {
    if (!view) return;
    auto panel = std::make_shared<ProgressPanel>(view);
    // An earlier panel is let go but stays where it is.
    keep(panel);
    view->addSubview(panel);
    panel->setDelegate(self<Dialog>());
    if (label) panel->setLabelText(*label);
    panel->show(true);
}

void Dialog::showProgress(const std::shared_ptr<UIViewController>& screen) {
    if (screen) showPanel(screen->view(), nullptr);
}

void Dialog::showProgress(const std::shared_ptr<UIViewController>& screen,
                          const std::string& label) {
    if (screen) showPanel(screen->view(), &label);
}

void Dialog::showCenterProgressWithLabel(const std::string& label) {
    showPanel(keyWindow(), &label);
}

void Dialog::hideProgress() {
    if (auto panel = HUD()) panel->hide(true);
}

void Dialog::runWhileShown(const std::shared_ptr<UIViewController>& screen,
                           std::function<void()> task) {
    // Without a screen the task is dropped, not run without a panel, so callers must not count on
    // its effects.
    if (!screen) return;
    auto view = screen->view();
    auto panel = std::make_shared<ProgressPanel>(view);
    keep(panel);
    view->addSubview(panel);
    panel->setDelegate(self<Dialog>());
    panel->showWhileExecuting(std::move(task), true);
}

// A panel hidden after another took its place must not take the newer one with it.
void Dialog::hudWasHidden(const std::shared_ptr<ProgressPanel>& panel) {
    if (!panel) return;
    // The view is removed before the lock is taken. A std::mutex cannot be locked twice by one
    // thread, so anything the removal calls may still use HUD().
    panel->removeFromSuperview();
    std::lock_guard<std::mutex> guard(lock_);
    if (HUD_ == panel) HUD_.reset();
}

void Dialog::setSleeper(Sleeper sleeper) {
    std::lock_guard<std::mutex> guard(lock_);
    sleeper_ = std::move(sleeper);
}

void Dialog::sleep(double seconds) const {
    // The function is copied under the lock and called outside it, so a long wait does not block
    // calls that need the panel.
    Sleeper sleeper;
    {
        std::lock_guard<std::mutex> guard(lock_);
        sleeper = sleeper_;
    }
    if (sleeper) {
        sleeper(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Dialog::myTask() {
    sleep(3);
}

// Blocks for 100 steps of 0.05 seconds, about 5 seconds in all. Step 50 sets 50 / 100 = 0.5. A
// null panel skips the updates but not the waiting.
void Dialog::fillProgress(const std::shared_ptr<ProgressPanel>& panel) {
    // Whole steps, so that the last one is exactly 1.
    for (int step = 1; step <= kProgressSteps; ++step) {
        if (panel) panel->setProgress(static_cast<double>(step) / kProgressSteps);
        sleep(kProgressStepSeconds);
    }
}

void Dialog::myProgressTask() {
    // The panel is fetched once, so the run stays with it even if another is shown meanwhile.
    auto panel = HUD();
    if (panel) panel->setProgress(0);
    fillProgress(panel);
}

void Dialog::showCheckmark(const std::shared_ptr<ProgressPanel>& panel, const std::string& label) {
    if (!panel) return;
    panel->setCustomView(std::make_shared<UIImageView>(UIImage::imageNamed(kCheckmark)));
    panel->setMode(ProgressPanelMode::CustomView);
    if (!label.empty()) panel->setLabelText(label);
}

// Blocks the calling thread through all its stages: 2 seconds of waiting, about 5 of filling, 2 of
// cleaning up and 2 with the checkmark, about 11 together. The waits take place even when no panel
// is kept.
void Dialog::myMixedTask() {
    auto panel = HUD();
    sleep(2);
    if (panel) {
        panel->setMode(ProgressPanelMode::Determinate);
        panel->setLabelText("Progress");
        panel->setProgress(0);
    }
    fillProgress(panel);
    if (panel) {
        panel->setMode(ProgressPanelMode::Spinner);
        panel->setLabelText("Cleaning up");
    }
    sleep(2);
    showCheckmark(panel, "Completed");
    sleep(2);
}

void Dialog::didReceiveResponse(const id&, std::int64_t expectedContentLength) {
    // Each response starts a new count, so bytes of an earlier download do not add to this one.
    expectedLength_ = expectedContentLength;
    currentLength_ = 0;
    if (auto panel = HUD()) panel->setMode(ProgressPanelMode::Determinate);
}

// Without an announced length the progress stays where it is rather than dividing by nothing.
void Dialog::didReceiveData(const id&, const std::string& data) {
    // Bytes are counted before the panel is looked up, so a panel shown halfway still gets the
    // right share. With 200 expected and 50 received it shows 0.25, and the cap at 1 covers data
    // beyond the announced length.
    currentLength_ += static_cast<std::int64_t>(data.size());
    auto panel = HUD();
    if (!panel || expectedLength_ <= 0) return;
    panel->setProgress(std::min(1.0, static_cast<double>(currentLength_) / expectedLength_));
}

void Dialog::connectionDidFinishLoading(const id&) {
    auto panel = HUD();
    if (!panel) return;
    // The empty label leaves the text already on the panel.
    showCheckmark(panel, "");
    // The delay keeps the checkmark in view for a while; a failed download hides its panel without
    // one.
    panel->hide(true, kToastSeconds);
}

void Dialog::didFailWithError(const id&, const NSError&) {
    if (auto panel = HUD()) panel->hide(true);
}
