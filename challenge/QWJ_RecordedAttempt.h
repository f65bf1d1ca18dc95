#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"

class TopicViewController;

// An earlier attempt of a paper as the service sends it (question records with the pupil's
// "UANSWER" and "USCORE") and its hand-over to the test screen.
class QWJ_RecordedAttempt {
  public:
    // The list under the key when it has a first record; null otherwise, so that nothing opens.
    static const json* firstRecords(const json& payload, const char* key);
    // The records and the first record's earlier answer and score.
    static void handOverAnswers(TopicViewController& test, const json& records);
    // The test screen over the attempt in review mode: the first record's "BMID" and "PSID",
    // the title, the mode word "题目答案"; no paper or attempt id, so nothing is submitted.
    static std::shared_ptr<TopicViewController> reviewScreen(const json& records,
                                                             const std::string& title);
};
