#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/NSObject.h"
#include "platform/uikit/TargetAction.h"

class UIView;

// A recognizer attached to a view; it sends its actions when it recognises its gesture.
class UIGestureRecognizer : public NSObject {
  public:
    template <class T, class M>
    void addTarget(const std::shared_ptr<T>& target, M method) {
        targets_.push_back(TargetAction::member(target, method));
    }
    void addTarget(TargetAction action) { targets_.push_back(std::move(action)); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    UIView* view() const { return view_; }
    void setView(UIView* view) { view_ = view; }

    // A tap reached the recognizer's view; true when it took the tap.
    virtual bool recognizeTap() { return false; }

  protected:
    void sendActions();

  private:
    std::vector<TargetAction> targets_;
    UIView* view_ = nullptr;
    bool enabled_ = true;
};
