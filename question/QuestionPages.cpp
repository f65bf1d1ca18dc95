/*
 * Chooses the page class for a question kind and fills the page it is given. QuestionPages::find
 * looks a kind up in one constant table, whose rows pair kinds with an interface name, an update
 * function for a new page and, for some rows, a revisit function. Those functions receive the page
 * as its base type, cast it to the class they serve and pass on fields of the PageHandOver. They
 * keep no state of their own, so whatever a page shows comes from the hand-over or from the page
 * itself.
 */
#include "question/QuestionPages.h"

#include <algorithm>

#include "question/ContentChooseMView.h"
#include "question/ContentChooseView.h"
#include "question/ContentFillView.h"
#include "question/ContentSubjectiveView.h"
#include "question/ContentTextView.h"
#include "question/ContentVideoView.h"
#include "question/ContentWhetherView.h"
#include "question/TopicViewController.h"

namespace {

// The pointer form of dynamic_cast gives null for a page of another class instead of throwing,
// which is why the callers test the result and leave such a page untouched.
template <class Page>
Page* as(QuestionPage& page) {
    return dynamic_cast<Page*>(&page);
}

// The single- and the multiple-choice page, with their preset answer when there is one.
template <class Page>
void updateChoice(QuestionPage& page, const PageHandOver& h) {
    auto* choice = as<Page>(page);
    if (!choice) return;
    // The flag is set ahead of update, so that it is already in place when the page is filled. The
    // other update functions keep the same order.
    choice->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    if (h.answer)
        choice->update(h.parent, h.topic, h.index, h.count, h.isTest, *h.answer);
    else
        choice->update(h.parent, h.topic, h.index, h.count, h.isTest);
}

// Unlike revisitAnswered, this also overwrites the page's test mode, and it takes it from
// isTestReveal, not from the isTest that the first update used.
void revisitChoose(QuestionPage& page, const PageHandOver& h) {
    auto* choose = as<ContentChooseView>(page);
    if (!choose) return;
    choose->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    choose->setIsTest(h.isTestReveal);
    choose->setTopicVioce();
}

void updateSubjective(QuestionPage& page, const PageHandOver& h) {
    auto* subjective = as<ContentSubjectiveView>(page);
    if (!subjective) return;
    subjective->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    subjective->update(h.parent, h.topic, h.index, h.count, h.isTest);
}

void updateFill(QuestionPage& page, const PageHandOver& h) {
    auto* fill = as<ContentFillView>(page);
    if (!fill) return;
    fill->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    // Fill-in pages are the only ones handed state. The overload without an answer is called when
    // there is no preset, so an absent preset and an empty one stay distinct.
    if (h.answer)
        fill->update(h.parent, h.topic, h.index, h.count, h.isTest, h.state, *h.answer);
    else
        fill->update(h.parent, h.topic, h.index, h.count, h.isTest, h.state);
}

void updateVideo(QuestionPage& page, const PageHandOver& h) {
    auto* video = as<ContentVideoView>(page);
    if (!video) return;
    video->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    video->update(h.parent, h.bmid, h.psid, h.topic, h.index, h.count, h.isTest);
}

void updateText(QuestionPage& page, const PageHandOver& h) {
    auto* text = as<ContentTextView>(page);
    if (!text) return;
    text->setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    text->update(h.parent, h.topic, h.index, h.count, h.isTest);
}

// Without a preset answer the true/false page hides its standard answer whatever the screen's
// setting.
void updateWhether(QuestionPage& page, const PageHandOver& h) {
    auto* whether = as<ContentWhetherView>(page);
    if (!whether) return;
    whether->setIsStandardAnswerHidden(h.answer ? h.isStandardAnswerHidden : true);
    if (h.answer)
        whether->update(h.parent, h.topic, h.index, h.count, h.isTest, *h.answer);
    else
        whether->update(h.parent, h.topic, h.index, h.count, h.isTest);
}

// A revisit of a page that keeps its own test mode.
void revisitAnswered(QuestionPage& page, const PageHandOver& h) {
    page.setIsStandardAnswerHidden(h.isStandardAnswerHidden);
    page.setTopicVioce();
}

}  // namespace

// Built on the first call and not changed afterwards, so the row pointers that find gives out stay
// valid. In each row the name and the class that its update function casts to must agree,
// otherwise the loaded page stays unfilled. A null revisit means that a page of that row is shown
// again as it was left.
const std::vector<QuestionPageKind>& QuestionPages::table() {
    static const std::vector<QuestionPageKind> rows = {
        {{1, 12}, "ContentChooseView", &updateChoice<ContentChooseView>, &revisitChoose},
        {{2}, "ContentChooseMView", &updateChoice<ContentChooseMView>, &revisitAnswered},
        {{4, 10}, "ContentFillView", &updateFill, &revisitAnswered},
        {{7}, "ContentSubjectiveView", &updateSubjective, &revisitAnswered},
        {{5}, "ContentVideoView", &updateVideo, nullptr, true},
        {{6, 8, 9}, "ContentTextView", &updateText, nullptr},
        {{3, 11}, "ContentWhetherView", &updateWhether, &revisitAnswered},
    };
    return rows;
}

// Kinds 1 to 12 each stand in exactly one row, so the order of the rows does not matter. Kind 10
// finds the ContentFillView row, and kind 13 finds none.
const QuestionPageKind* QuestionPages::find(int qtype) {
    for (const auto& row : table())
        if (std::find(row.kinds.begin(), row.kinds.end(), qtype) != row.kinds.end()) return &row;
    return nullptr;
}
