#pragma once

#include <string>
#include <vector>

// What transient panels are up: text messages, waiting indicators and progress panels. The
// panel classes report themselves here while they are shown, so that the automation can read
// them without knowing the classes.
struct Notice {
    enum class Kind { Message, Waiting, Progress };
    Kind kind = Kind::Message;
    std::string text;
};

class NoticeBoard {
  public:
    // Shows or updates the notice of an owner (the panel, as an identity).
    static void show(const void* owner, Notice notice);
    static void remove(const void* owner);
    // In the order they were first shown.
    static std::vector<Notice> current();
    static void clear();
};
