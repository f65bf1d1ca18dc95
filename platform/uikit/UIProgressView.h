/*
 * Declares a progress bar whose value and tint can change but whose style is fixed when it is
 * built.
 */
#pragma once

#include "platform/uikit/UIView.h"

enum class UIProgressViewStyle { Default, Bar };

// A bar showing progress from 0 to 1.
class UIProgressView : public UIView {
  public:
    explicit UIProgressView(UIProgressViewStyle style = UIProgressViewStyle::Default);
    explicit UIProgressView(const CGRect& frame);

    double progress() const { return progress_; }
    void setProgress(double progress);
    void setProgress(double progress, bool animated);
    UIProgressViewStyle progressViewStyle() const { return style_; }
    const std::shared_ptr<UIColor>& progressTintColor() const { return tint_; }
    void setProgressTintColor(std::shared_ptr<UIColor> color) { setShown(tint_, std::move(color)); }

  private:
    // Chosen in the constructor; a view built from a frame gets Default.
    UIProgressViewStyle style_;
    double progress_ = 0;
    std::shared_ptr<UIColor> tint_;
};
