/*
 * Checks that an answer holds question records and copies them, with the first one's earlier
 * answer and score, into a test screen.
 */
#include "challenge/QWJ_RecordedAttempt.h"

#include <cstdlib>

#include "platform/foundation/NumberText.h"
#include "question/TopicViewController.h"
#include "util/DictionaryUtility.h"

namespace {

// "USCORE" as a number; null stays null.
json scoreState(const json& record) {
    const json* score = objectForKeyNotNull(record, "USCORE");
    if (!score) return nullptr;
    if (score->is_number()) return *score;
    // A score sent as text gives its leading number, and a text without one gives 0, so it still
    // counts as a score, unlike a missing value.
    if (score->is_string()) return NumberText::leading(score->get<std::string>()).value_or(0);
    return nullptr;
}

}  // namespace

const json* QWJ_RecordedAttempt::firstRecords(const json& payload, const char* key) {
    const json* list = objectForKeyNotNull(payload, key);
    return list && list->is_array() && !list->empty() ? list : nullptr;
}

void QWJ_RecordedAttempt::handOverAnswers(TopicViewController& test, const json& records) {
    // The list must not be empty, which firstRecords ensures.
    const json& first = records[0];
    if (objectForKeyNotNull(first, "UANSWER")) test.setQuestionAnswer(textForKey(first, "UANSWER"));
    test.setTopicList(records);
    test.setIndexString("index");
    json state = scoreState(first);
    // Without a usable score the screen keeps the state it has.
    if (!state.is_null()) test.setState(state);
}

std::shared_ptr<TopicViewController> QWJ_RecordedAttempt::reviewScreen(const json& records,
                                                                       const std::string& title) {
    auto test = std::make_shared<TopicViewController>();
    test->initWithNibName("TopicViewController");
    test->setBmid(textForKey(records[0], "BMID"));
    test->setPsid(textForKey(records[0], "PSID"));
    test->setTPVCtitle(title);
    handOverAnswers(*test, records);
    // Set after the hand-over, which touches neither this flag nor the next.
    test->setIsTest(false);
    test->setIsTopicList(false);
    test->setLabtitleString("题目答案");
    return test;
}
