/*
 * Runs a true-or-false question on top of the choice page, with the two judgements expressed as
 * option letters. The layout pass places question, analysis and navigation and then lets
 * selectPreset answer for the pupil if a letter was handed over. Button presses and presets both
 * go through actReplyPost, which turns the button into a letter, judges it, marks it and reports
 * it.
 */
#include "question/ContentWhetherView.h"

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "util/FLViewFrameUtil.h"

namespace {

// The letters are what is reported and what a preset is compared with, so both directions must use
// the same pair.
constexpr const char* kTrue = "A";
constexpr const char* kFalse = "B";

}  // namespace

const Outlets& ContentWhetherView::outlets() {
    using T = ContentWhetherView;
    static const Outlets table(markedOutlets(), {
                                                    outlet("btnReplyCorrect", &T::btnReplyCorrect),
                                                    outlet("btnReplyWrong", &T::btnReplyWrong),
                                                    action("actReplyPost:", &T::actReplyPost),
                                                    action("actShowResolve:", &T::actShowResolve),
                                                });
    return table;
}

const QuestionPage::Traits& ContentWhetherView::traits() const {
    static const Traits traits{"完成", {175, 256}};
    return traits;
}

// The layout pass.

void ContentWhetherView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    // The fraction is cut off: a height of 120.7 gives 120.
    const int topicHeight =
        webTopicContent ? static_cast<int>(webTopicContent->frame().size.height) : 0;
    if (viewTopicContent) viewTopicContent->setFrame(CGRectMake(0, 0, 288, topicHeight));
    if (scrollView) {
        // One point more than the frame in both directions, which makes the view scrollable even
        // when the question is short: 320 by 400 gives 321 by 401.
        const CGSize frame = scrollView->frame().size;
        scrollView->setContentSize(CGSizeMake(frame.width + 1, frame.height + 1));
    }
    placeQuestionBlock(webTopicContent.get(), 5, 0);
    placeChoiceAnalysis();
    placeNavigation(false);
    selectPreset();
    showRestoredAnswer();
}

void ContentWhetherView::selectPreset() {
    if (!presetAnswer_) return;
    std::shared_ptr<UIButton> button;
    if (*presetAnswer_ == kTrue)
        button = btnReplyCorrect;
    else if (*presetAnswer_ == kFalse)
        button = btnReplyWrong;
    // A preset other than the two letters, or a button that is not connected, leaves the question
    // unanswered. The same holds while the standard answer is hidden.
    if (!button || isStandardAnswerHidden()) return;
    applyPreset([&] {
        // The button itself is passed as sender, because actReplyPost derives the letter from it.
        actReplyPost(button);
        actShowResolve(nullptr);
    });
}

// Answering.

void ContentWhetherView::actReplyPost(const id& sender) {
    std::string letter;
    if (sender && sender == btnReplyCorrect)
        letter = kTrue;
    else if (sender && sender == btnReplyWrong)
        letter = kFalse;
    // A sender that is neither button leaves the letter empty: the reply counts as wrong, the
    // answer line stays unchanged, and the empty letter is still reported.
    const bool correct = !letter.empty() && mTopic->isCorrectForBool(letter == kTrue);
    if (!letter.empty()) showLine(letter);
    markReply(correct);
    report(correct, letter, pIndex);
}

void ContentWhetherView::showAnswer(const std::string& answer, bool correct) {
    showLine(answer);
    markReply(correct);
}

void ContentWhetherView::showLine(const std::string& letter) {
    // Whatever is not "A" reads as false here, which is why actReplyPost does not call this with
    // an empty letter.
    if (labReplyTitle)
        labReplyTitle->setText(letter == kTrue ? "我的答案：(正确)" : "我的答案：(错误)");
}

void ContentWhetherView::actShowResolve(const id&) {
    showChoiceAnalysis(true);
}
