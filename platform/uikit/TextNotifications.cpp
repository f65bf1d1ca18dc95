/*
 * Forwards each post to the default notification centre with name and sender unchanged.
 */
#include "platform/uikit/TextNotifications.h"

#include "platform/foundation/NotificationCenter.h"

void TextNotifications::post(const char* name, const void* sender) {
    NotificationCenter::defaultCenter().post(name, sender);
}
