#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// One recorded answer of the current paper, submitted as a {"k","v"} object.
class Answer {
  public:
    QW_PROPERTY(int, topicIndex, setTopicIndex)
    // 1: correct at the first answer; 2: correct after an earlier answer; 0: wrong.
    QW_PROPERTY(int, isCorrect, setIsCorrect)
    QW_PROPERTY(int, score, setScore)
    QW_PROPERTY(std::string, eqid, setEqid)
    QW_PROPERTY(std::string, content, setContent)

    static std::shared_ptr<Answer> init(const json& record, int topicIndex,
                                        const std::string& myanswer, int isCorrect);

    // Keyed by the question id alone (checkpoint questions).
    json toDict() const;
    // Keyed by paper id and question id, "pid_eqid".
    json toDict(const std::string& paperId) const;
};
