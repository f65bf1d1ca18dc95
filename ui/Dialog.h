#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/kit/ProgressPanel.h"
#include "platform/kit/ProgressPanelDelegate.h"
#include "platform/uikit/NSError.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIViewController.h"

// Ready-made feedback for screens: alerts, two-second toasts, the text-only toast, and progress
// panels that follow a task or a download. One shared instance holds the progress panel.
class Dialog : public NSObject, public ProgressPanelDelegate {
  public:
    static constexpr double kToastSeconds = 2.0;

    // The shared dialog, made on the first call.
    static std::shared_ptr<Dialog> Instance();

    static void alert(const std::string& message);
    static void alertWithTitle(const std::string& title, const std::string& message);
    // On the screen's view, 150 points below its centre.
    static void toast(const std::shared_ptr<UIViewController>& screen, const std::string& text);
    // On the key window, 150 points below its centre, zooming.
    static void toast(const std::string& text);
    // On the key window, 20 points above its centre, zooming.
    static void toastCenter(const std::string& text);
    // A spinner with the text on the key window, 20 points above its centre.
    static void progressToast(const std::string& text);
    static void simpleToast(const std::string& text);
    static void hideSimpleToast();

    void showProgress(const std::shared_ptr<UIViewController>& screen);
    void showProgress(const std::shared_ptr<UIViewController>& screen, const std::string& label);
    void showCenterProgressWithLabel(const std::string& label);
    void hideProgress();
    // A spinner on the screen's view while the screen's operation runs on a background thread.
    template <class T>
    void gradient(const std::shared_ptr<T>& screen, void (T::*seletor)()) {
        runWhileShown(screen, [screen, seletor] { ((*screen).*seletor)(); });
    }
    template <class T>
    void progressWithLabel(const std::shared_ptr<T>& screen, void (T::*seletor)()) {
        gradient(screen, seletor);
    }

    // Sample tasks for a background thread while the panel is up; they change the panel.
    void myTask();
    void myProgressTask();
    void myMixedTask();

    // A download's progress on the panel.
    void didReceiveResponse(const id& connection, std::int64_t expectedContentLength);
    void didReceiveData(const id& connection, const std::string& data);
    void connectionDidFinishLoading(const id& connection);
    void didFailWithError(const id& connection, const NSError& error);

    void hudWasHidden(const std::shared_ptr<ProgressPanel>& panel) override;

    std::shared_ptr<ProgressPanel> HUD() const;
    std::int64_t expectedLength() const { return expectedLength_; }
    std::int64_t currentLength() const { return currentLength_; }

    // How the sample tasks wait; tests replace the real sleep.
    using Sleeper = std::function<void(double seconds)>;
    void setSleeper(Sleeper sleeper);

  private:
    void runWhileShown(const std::shared_ptr<UIViewController>& screen, std::function<void()> task);
    void keep(const std::shared_ptr<ProgressPanel>& panel);
    void showPanel(const std::shared_ptr<UIView>& view, const std::string* label);
    void fillProgress(const std::shared_ptr<ProgressPanel>& panel);
    void showCheckmark(const std::shared_ptr<ProgressPanel>& panel, const std::string& label);
    void sleep(double seconds) const;

    // The sample tasks read it from their thread.
    mutable std::mutex lock_;
    std::shared_ptr<ProgressPanel> HUD_;
    Sleeper sleeper_;
    std::int64_t expectedLength_ = 0;
    std::int64_t currentLength_ = 0;
};
