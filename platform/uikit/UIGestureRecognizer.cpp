/*
 * Sends to a copy of the targets, so an action may add targets meanwhile.
 */
#include "platform/uikit/UIGestureRecognizer.h"

void UIGestureRecognizer::sendActions() {
    auto sender = self<NSObject>();
    for (const auto& target : std::vector(targets_)) target.send(sender);
}
