#include "platform/uikit/UIResponder.h"

namespace {
std::weak_ptr<UIResponder>& firstResponder() {
    static std::weak_ptr<UIResponder> current;
    return current;
}
}  // namespace

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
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

void UIResponder::clearFirstResponder() {
    firstResponder().reset();
}

void UIResponder::takeFirstPlace() {
    firstResponder() = self<UIResponder>();
}

void UIResponder::giveUpFirstPlace() {
    if (isFirstResponder()) firstResponder().reset();
}
