#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

class QuestionPage;
class Topic;
class TopicViewController;

// What the test screen hands a page it makes or revisits.
struct PageHandOver {
    std::shared_ptr<TopicViewController> parent;
    std::shared_ptr<Topic> topic;
    int index = 0;
    int count = 0;
    bool isTest = false;
    bool isTestReveal = false;
    bool isStandardAnswerHidden = false;
    // The page's preset answer, when presets are on and its record holds one.
    std::optional<std::string> answer;
    std::string bmid;
    std::string psid;
    // Handed to fill-in pages; null for none.
    json state;
};

// One page class: the question kinds it shows, the interface file it is made from, its one
// update right after it is made, and what a revisit refreshes.
struct QuestionPageKind {
    std::vector<int> kinds;
    std::string className;
    void (*update)(QuestionPage& page, const PageHandOver& handOver) = nullptr;
    void (*revisit)(QuestionPage& page, const PageHandOver& handOver) = nullptr;
    // Video pages hide the clock and the progress view and show the screen's background.
    bool video = false;
};

// The table from question kind to page class.
class QuestionPages {
  public:
    static const std::vector<QuestionPageKind>& table();
    // The row of the kind; null for a kind that has no page (yet).
    static const QuestionPageKind* find(int qtype);
};
