#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

// A small status toast in the middle of the key window: a status text, with an image above it
// when one is given, for a while. One shared toast serves the whole application; a new status
// replaces the one on show. The toast takes no touches.
//
// While up it reports its text on the NoticeBoard as a message; the report goes when the
// dismissal starts. Main thread only.
class TextToast : public UIView {
  public:
    TextToast();
    ~TextToast() override;

    static std::shared_ptr<TextToast> shared();

    // How long a status stands unless told otherwise, and how long the fades take.
    static constexpr double defaultDuration = 2.0;
    static constexpr double fadeDuration = 0.15;

    // The shared toast with the status and the image for the default duration.
    static void showWithStatus(const std::string& status, std::shared_ptr<UIImage> image = nullptr);
    // The shared toast with the status alone for the duration.
    static void showOnlyStatus(const std::string& status, double duration);
    static void dismiss();
    // Asks the shared toast to dismiss after the delay (the class form of dismissAfterDelay).
    static void sharedDismissAfterDelay(double delay);

    // Shows the status and the image (none: text alone) for the duration, replacing whatever
    // is up and its own timed dismissal.
    void showStatus(const std::string& status, std::shared_ptr<UIImage> image, double duration);
    // Fades out and leaves the window; nothing when not up.
    void dismissNow();
    // Dismisses after the delay on the main run loop. A later show does not withdraw it.
    void dismissAfterDelay(double delay);

    bool isUp() const { return up_; }
    const std::string& status() const { return label_->text(); }
    const std::shared_ptr<UIImage>& image() const { return imageView_->image(); }
    const std::shared_ptr<UILabel>& label() const { return label_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

  protected:
    void didMoveToSuperview() override;

  private:
    void arrange();
    void withdraw();

    std::shared_ptr<UILabel> label_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<Timer> timedDismiss_;
    std::uint64_t generation_ = 0;
    bool up_ = false;
    bool reported_ = false;
};
