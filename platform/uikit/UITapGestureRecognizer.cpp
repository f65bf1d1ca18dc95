/*
 * Accepts a tap only when enabled and set to one tap by one finger, the only kind recognizeTap
 * stands for; then sends the actions.
 */
#include "platform/uikit/UITapGestureRecognizer.h"

bool UITapGestureRecognizer::recognizeTap() {
    if (!isEnabled() || taps_ != 1 || touches_ != 1) return false;
    sendActions();
    return true;
}
