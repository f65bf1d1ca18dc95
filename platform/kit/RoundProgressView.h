#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

// The round determinate indicator of a progress panel: a pie, or a ring when annular. Its
// progress and colours are stored for drawing.
class RoundProgressView : public UIView {
  public:
    explicit RoundProgressView(bool annular = false);

    double progress() const { return progress_; }
    // Clamped to 0..1.
    void setProgress(double progress);
    bool isAnnular() const { return annular_; }
    void setAnnular(bool annular) { setShown(annular_, annular); }
    const std::shared_ptr<UIColor>& progressTintColor() const { return tint_; }
    void setProgressTintColor(std::shared_ptr<UIColor> color) { setShown(tint_, std::move(color)); }
    const std::shared_ptr<UIColor>& backgroundTintColor() const { return track_; }
    void setBackgroundTintColor(std::shared_ptr<UIColor> color) {
        setShown(track_, std::move(color));
    }

  private:
    double progress_ = 0;
    bool annular_;
    std::shared_ptr<UIColor> tint_;
    std::shared_ptr<UIColor> track_;
};
