/*
 * Sends a bar item's action unless the item is disabled.
 */
#include "platform/uikit/UIBarButtonItem.h"

void UIBarButtonItem::sendAction() {
    if (!enabled_) return;
    auto sender = self<NSObject>();
    // Loops over a copy, since an action may call setAction, which replaces action_.
    for (const auto& action : std::vector(action_)) action.send(sender);
}
