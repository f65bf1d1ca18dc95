/*
 * Builds an answer from a question record plus the pupil's result, and writes it out as the key
 * and value to submit.
 */
#include "question/Answer.h"

#include "util/DictionaryUtility.h"

std::shared_ptr<Answer> Answer::init(const json& record, int topicIndex,
                                     const std::string& myanswer, int isCorrect) {
    auto answer = std::make_shared<Answer>();
    answer->setEqid(textForKey(record, "EQID"));
    answer->setScore(intForKey(record, "SCORE"));
    answer->setIsCorrect(isCorrect);
    answer->setTopicIndex(topicIndex);
    answer->setContent(myanswer);
    return answer;
}

json Answer::toDict() const {
    return {{"k", eqid_}, {"v", content_}};
}

// Paper id "12" and question id "7" give the key "12_7".
json Answer::toDict(const std::string& paperId) const {
    return {{"k", paperId + "_" + eqid_}, {"v", content_}};
}
