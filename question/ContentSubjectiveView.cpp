/*
 * Shows a question whose written answer the pupil judges personally. After update has started the
 * two loads, the one that brings webviewCount to zero runs reflresh, which lays out the page with
 * the judging buttons hidden. From there actSubmitAnswer opens the analysis and the buttons, and
 * actReplyPost turns the pressed button into the verdict and reports it with the typed text. A
 * restored answer takes the same display steps through showAnswer but is not reported from there.
 */
#include "question/ContentSubjectiveView.h"

#include "app/FLViewController.h"
#include "platform/foundation/Text.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr double kPageWidth = 320;

}  // namespace

const Outlets& ContentSubjectiveView::outlets() {
    using T = ContentSubjectiveView;
    static const Outlets table(answerOutlets(), {
                                                    outlet("textMyAnswer", &T::textMyAnswer),
                                                    outlet("labReplyTips", &T::labReplyTips),
                                                    outlet("btnReplyCorrect", &T::btnReplyCorrect),
                                                    outlet("btnReplyWrong", &T::btnReplyWrong),
                                                    action("actSubmitAnswer:", &T::actSubmitAnswer),
                                                    action("actReplyPost:", &T::actReplyPost),
                                                });
    return table;
}

// In test mode the last Next finishes the paper through the test screen.
const QuestionPage::Traits& ContentSubjectiveView::traits() const {
    static const Traits traits{"完成学习"};
    return traits;
}

void ContentSubjectiveView::update(const std::shared_ptr<FLViewController>& parent,
                                   const std::shared_ptr<Topic>& topic, int index, int count,
                                   bool test) {
    setBackgroundColor(UIColor::clearColor());
    start(parent, topic, index, count, test);
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, false);
    setShown(viewReplyContent, false);
    if (parent) parent->showLoding();
    load(webTopicContent, mTopic->QCONTENT(), false);
    if (webResolveDetail) webResolveDetail->setBackgroundColor(UIColor::clearColor());
    load(webResolveDetail, mTopic->ANALYTIC(), false);
}

void ContentSubjectiveView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    if (auto p = parent()) p->closeLoding();
    // Sized before the countdown, so that reflresh, started by the last load, works with the final
    // heights of both web views.
    FLViewFrameUtil::setHeight(contentHeight(webView) - 5, *webView);
    if (--webviewCount == 0) reflresh();
}

// A failed load does not lower webviewCount, so the count cannot reach zero through the other load
// alone and reflresh does not run; that is what keeps the containers hidden.
void ContentSubjectiveView::didFailLoadWithError(const std::shared_ptr<UIWebView>&,
                                                 const NSError&) {
    // The page stays hidden, without a message.
    if (auto p = parent()) p->closeLoding();
}

// The layout pass: question, then the (hidden) analysis below it.

void ContentSubjectiveView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    if (textMyAnswer) textMyAnswer->setAutocapitalizationType(UITextAutocapitalizationType::None);
    placeQuestionBlock(webTopicContent.get(), 5, 0);
    placeAnalysisBelowQuestion("正确答案：（" + Text::textOf(mTopic->QANSWER()) + "）", false);
    setContentSize(kPageWidth, viewTopicContent ? viewTopicContent->frame().maxY() : 0);
    // The pupil can't judge before opening the reference answer: actSubmitAnswer is what shows
    // these two buttons.
    setShown(btnReplyCorrect, false);
    setShown(btnReplyWrong, false);
    placeNavigation(false);
    // Has to follow the hiding above. The showAnswer of this page shows the judging buttons again
    // through actSubmitAnswer, and hiding them afterwards would undo that.
    showRestoredAnswer();
}

// The reference answer and the self-assessment.

void ContentSubjectiveView::actSubmitAnswer(const id&) {
    revealAnalysis(kPageWidth);
    // Whether the question fills so much of the screen that the analysis would open out of sight.
    // With a scroll view 480 high the limit is 410: a question block of 411 is tall, one of 410 is
    // not. A missing outlet gives false, so scrollView can be used without a test in the branch
    // below.
    const bool tall = viewTopicContent && scrollView &&
                      viewTopicContent->frame().size.height > scrollView->frame().size.height - 70;
    if (tall && viewResolveContent) {
        UIView::beginAnimations("move to resolve");
        UIView::setAnimationDuration(0.3);
        UIView::setAnimationCurve(UIViewAnimationCurve::EaseIn);
        // Stops 50 points above the analysis, so the end of the question stays in view: an
        // analysis starting at 600 gives an offset of 550. The horizontal offset is kept.
        scrollView->setContentOffset(
            CGPointMake(scrollView->contentOffset().x, viewResolveContent->frame().origin.y - 50));
        UIView::commitAnimations();
    }
    setShown(labReplyTips, true);
    setShown(btnReplyCorrect, true);
    setShown(btnReplyWrong, true);
}

void ContentSubjectiveView::actReplyPost(const id& sender) {
    // The wrong button alone means wrong; a different sender, or none, counts as right. Testing
    // sender first keeps a null sender from matching an outlet that is not connected.
    const bool correct = !(sender && sender == btnReplyWrong);
    showJudgement(correct);
    report(correct, textMyAnswer ? textMyAnswer->text() : "", pIndex);
}

// The pressed button stays selected, so that the pupil sees the judgement given.
void ContentSubjectiveView::showJudgement(bool correct) {
    // In test mode giving a judgement is what enables Next, after the layout pass called
    // placeNavigation with false.
    if (isTest() && btnNext) btnNext->setEnabled(true);
    if (btnReplyCorrect) btnReplyCorrect->setSelected(correct);
    if (btnReplyWrong) btnReplyWrong->setSelected(!correct);
}

void ContentSubjectiveView::showAnswer(const std::string& answer, bool correct) {
    if (textMyAnswer) textMyAnswer->setText(answer);
    // Opens the analysis and the buttons first, so the selection set next is visible. Going round
    // actReplyPost keeps a restored answer from being reported a second time.
    actSubmitAnswer(nullptr);
    showJudgement(correct);
}
