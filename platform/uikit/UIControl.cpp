/*
 * Keeps a list of actions, each with a mask of events, and runs those whose mask shares a bit with
 * the events sent. A tap is first offered to the plain view's handling; if that leaves it, an
 * enabled control plays it as a touch down and then a touch up inside, highlighted during the
 * first.
 */
#include "platform/uikit/UIControl.h"

#include <algorithm>

#include "platform/uikit/UIGestureRecognizer.h"

void UIControl::addTarget(TargetAction action, unsigned events) {
    bindings_.push_back({std::move(action), events});
}

void UIControl::removeTarget(const NSObject* target, unsigned events) {
    for (auto& binding : bindings_) {
        // Only the given bits go: a binding for 0x41 asked to drop 0x40 stays with 0x01.
        if (!target || binding.action.targets(target)) binding.events &= ~events;
    }
    std::erase_if(bindings_, [](const Binding& b) { return b.events == 0; });
}

bool UIControl::hasActions(unsigned events) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&](const Binding& b) { return (b.events & events) != 0; });
}

void UIControl::sendActionsForControlEvents(unsigned events) {
    auto sender = self<NSObject>();
    // A copy: an action may add or remove targets, or drop the last owner of this control.
    auto bindings = bindings_;
    for (const auto& binding : bindings) {
        if (binding.events & events) binding.action.send(sender);
    }
}

unsigned UIControl::state() const {
    unsigned s = UIControlState::Normal;
    if (highlighted_) s |= UIControlState::Highlighted;
    if (!enabled_) s |= UIControlState::Disabled;
    if (selected_) s |= UIControlState::Selected;
    return s;
}

bool UIControl::acceptsTouches() const {
    return enabled_ && UIView::acceptsTouches();
}

bool UIControl::receiveTap(CGPoint point) {
    if (UIView::receiveTap(point)) return true;
    if (!enabled_) return false;
    // Held to the end, since a touch down action may release the last other owner while members
    // are still used below.
    auto keep = self<UIControl>();
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEvents::TouchDown);
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEvents::TouchUpInside);
    return true;
}
