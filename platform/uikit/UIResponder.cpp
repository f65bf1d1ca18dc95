/*
 * Keeps the one first responder in a process-wide weak pointer, so a destroyed responder leaves
 * the place empty without having to clear it. Taking the place first asks the present holder to
 * resign, and changes of place mark the display. Unhandled touches pass along nextResponder until
 * it returns null.
 */
#include "platform/uikit/UIResponder.h"

#include "platform/uikit/DisplayChanges.h"

namespace {
std::weak_ptr<UIResponder>& firstResponder() {
    static std::weak_ptr<UIResponder> current;
    return current;
}
}  // namespace

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // A holder that refuses keeps the place, and the newcomer gets false. The place is taken only
    // after the old one has resigned.
    if (auto old = currentFirstResponder(); old && !old->resignFirstResponder()) return false;
    takeFirstPlace();
    return true;
}

bool UIResponder::resignFirstResponder() {
    giveUpFirstPlace();
    return true;
}

bool UIResponder::isFirstResponder() const {
    return firstResponder().lock().get() == this;
}

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder() {
    return firstResponder().lock();
}

// A text input shows its caret while it is the first responder, so a change of place shows.
void UIResponder::clearFirstResponder() {
    firstResponder().reset();
    DisplayChanges::mark();
}

void UIResponder::takeFirstPlace() {
    firstResponder() = self<UIResponder>();
    DisplayChanges::mark();
}

void UIResponder::giveUpFirstPlace() {
    // Without this check, resigning a responder that is not first would clear another's place.
    if (!isFirstResponder()) return;
    firstResponder().reset();
    DisplayChanges::mark();
}

void UIResponder::touchesBegan(const UITouches& touches, const UIEvent* event) {
    if (auto* next = nextResponder()) next->touchesBegan(touches, event);
}
void UIResponder::touchesMoved(const UITouches& touches, const UIEvent* event) {
    if (auto* next = nextResponder()) next->touchesMoved(touches, event);
}
void UIResponder::touchesEnded(const UITouches& touches, const UIEvent* event) {
    if (auto* next = nextResponder()) next->touchesEnded(touches, event);
}
void UIResponder::touchesCancelled(const UITouches& touches, const UIEvent* event) {
    if (auto* next = nextResponder()) next->touchesCancelled(touches, event);
}
