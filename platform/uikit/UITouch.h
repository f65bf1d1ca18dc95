#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/Geometry.h"

class UIView;

// One finger on the screen, where it is in the window and the view it went to.
class UITouch {
  public:
    UITouch(CGPoint windowLocation, const std::shared_ptr<UIView>& view)
        : location_(windowLocation), view_(view) {}

    std::shared_ptr<UIView> view() const { return view_.lock(); }
    // The location in the view's coordinates (the window's for a null view).
    CGPoint locationInView(const UIView* view) const;
    int tapCount() const { return 1; }

  private:
    CGPoint location_;
    std::weak_ptr<UIView> view_;
};

using UITouches = std::vector<UITouch>;
