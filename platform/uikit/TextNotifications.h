#pragma once

// Posts the text inputs' change notifications through the notification centre.
class TextNotifications {
  public:
    static void post(const char* name, const void* sender);
};
