#pragma once

#include "platform/uikit/UIGestureRecognizer.h"

// Recognises taps on its view; with more than one tap required, a single tap is not enough.
class UITapGestureRecognizer : public UIGestureRecognizer {
  public:
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps; }
    int numberOfTouchesRequired() const { return touches_; }
    void setNumberOfTouchesRequired(int touches) { touches_ = touches; }

    bool recognizeTap() override;

  private:
    int taps_ = 1;
    int touches_ = 1;
};
