/*
 * Declares a spinner whose visibility follows from two flags, one for running and one for hiding
 * when stopped.
 */
#pragma once

#include "platform/uikit/UIView.h"

enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinner; hidden while stopped unless told otherwise.
class UIActivityIndicatorView : public UIView {
  public:
    explicit UIActivityIndicatorView(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);
    // The caller's frame sets the size here, and the style is White whatever that size is.
    explicit UIActivityIndicatorView(const CGRect& frame);

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Sets no frame: the 37 or 20 point size is chosen from the style only at construction.
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style) {
        setShown(style_, style);
    }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

  private:
    // Has no default value, so every constructor must set it.
    UIActivityIndicatorViewStyle style_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};
