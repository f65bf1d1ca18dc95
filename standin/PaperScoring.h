#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

// Scores submitted answers against a paper's standard answers, by the same rules as the
// client's own correctness tests for each question kind.
class PaperScoring {
  public:
    // The outcome of one paper: answers and points by question id, the questions answered
    // wrong or left unanswered (in paper order) and the points in all.
    struct Outcome {
        std::map<std::string, std::string> answers;
        std::map<std::string, long long> points;
        std::vector<std::string> wrong;
        long long score = 0;
    };

    // The answers of a submitted `result`: a JSON array of {"k","v"}, where k is "PID_EQID" or,
    // for checkpoint questions, the bare question id. Nothing when the text is not such an array.
    static std::optional<std::map<std::string, std::string>> answers(const std::string& result,
                                                                     const std::string& pid);
    // Whether the question takes an answer that can be wrong (video and text-only pages take
    // none; a subjective answer counts when given, as the pupil judges it).
    static bool isAnswerable(const json& question);
    static bool isRight(const json& question, const std::string& answer);
    static Outcome score(const std::vector<json>& questions,
                         const std::map<std::string, std::string>& answers);
};
