#pragma once

#include <functional>

#include "platform/uikit/UIView.h"

// The clear layer a popover lays over the whole window under itself: it takes every touch
// that misses the popover, so that nothing behind is touched, and reports it.
class PopoverBackdrop : public UIView {
  public:
    using Touched = std::function<void()>;

    PopoverBackdrop(const CGRect& frame, Touched touched);

    bool receiveTap(CGPoint point) override;
    // Drops the report, once the popover no longer wants it.
    void disconnect() { touched_ = nullptr; }

  private:
    Touched touched_;
};
