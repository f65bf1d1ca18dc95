#include "question/QuestionPages.h"

#include <algorithm>

#include "question/ContentChooseView.h"
#include "question/TopicViewController.h"

namespace {

template <class Page>
Page* as(QuestionPage& page) {
    return dynamic_cast<Page*>(&page);
}

void updateChoose(QuestionPage& page, const PageHandOver& h) {
    auto* choose = as<ContentChooseView>(page);
    if (!choose) return;
    choose->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    if (h.answer)
        choose->update(h.parent, h.topic, h.index, h.count, h.isTest, *h.answer);
    else
        choose->update(h.parent, h.topic, h.index, h.count, h.isTest);
}

void revisitChoose(QuestionPage& page, const PageHandOver& h) {
    auto* choose = as<ContentChooseView>(page);
    if (!choose) return;
    choose->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    choose->setIsTest(h.isTestReveal);
    choose->setTopicVioce();
}

}  // namespace

const std::vector<QuestionPageKind>& QuestionPages::table() {
    static const std::vector<QuestionPageKind> rows = {
        {{1, 12}, "ContentChooseView", &updateChoose, &revisitChoose},
    };
    return rows;
}

const QuestionPageKind* QuestionPages::find(int qtype) {
    for (const auto& row : table())
        if (std::find(row.kinds.begin(), row.kinds.end(), qtype) != row.kinds.end()) return &row;
    return nullptr;
}
