#pragma once

#include <string>
#include <vector>

#include "platform/uikit/TargetAction.h"
#include "platform/uikit/UIView.h"

namespace UIControlEvents {
constexpr unsigned TouchDown = 1u << 0;
constexpr unsigned TouchDownRepeat = 1u << 1;
constexpr unsigned TouchDragInside = 1u << 2;
constexpr unsigned TouchDragOutside = 1u << 3;
constexpr unsigned TouchUpInside = 1u << 6;
constexpr unsigned TouchUpOutside = 1u << 7;
constexpr unsigned TouchCancel = 1u << 8;
constexpr unsigned ValueChanged = 1u << 12;
constexpr unsigned EditingDidBegin = 1u << 16;
constexpr unsigned EditingChanged = 1u << 17;
constexpr unsigned EditingDidEnd = 1u << 18;
constexpr unsigned EditingDidEndOnExit = 1u << 19;
constexpr unsigned AllTouchEvents = 0x00000FFFu;
constexpr unsigned AllEvents = 0xFFFFFFFFu;
}  // namespace UIControlEvents

namespace UIControlState {
constexpr unsigned Normal = 0;
constexpr unsigned Highlighted = 1u << 0;
constexpr unsigned Disabled = 1u << 1;
constexpr unsigned Selected = 1u << 2;
}  // namespace UIControlState

// A view that sends actions to targets for control events, with enabled, selected and
// highlighted states. A disabled control takes no touches, nor do its subviews.
class UIControl : public UIView {
  public:
    using UIView::UIView;

    template <class T, class M>
    void addTarget(const std::shared_ptr<T>& target, M method, unsigned events) {
        addTarget(TargetAction::member(target, method), events);
    }
    void addTarget(TargetAction action, unsigned events);
    // Removes the target's actions for the events (all targets when target is null).
    void removeTarget(const NSObject* target, unsigned events);
    bool hasActions(unsigned events) const;
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { setShown(enabled_, enabled); }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { setShown(selected_, selected); }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { setShown(highlighted_, highlighted); }
    unsigned state() const;

    bool acceptsTouches() const override;
    // A tap: touch down, highlighted while held, touch up inside.
    bool receiveTap(CGPoint point) override;

  private:
    struct Binding {
        TargetAction action;
        unsigned events;
    };
    std::vector<Binding> bindings_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};
