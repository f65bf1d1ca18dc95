/*
 * Runs a question that is answered by typing into a single text field. Both update overloads go
 * through start, which hides the containers and loads the question and the analysis; the finished
 * load that brings webviewCount to zero runs reflresh, which places the blocks and may submit at
 * once. A submit, by hand or automatic, goes through actReplyPost, which reads the field,
 * compares, marks and reports. The fields answer_ and hasStateNumber_ carry the handed-over state
 * from start to the layout pass, and state_ carries the result of compare.
 */
#include "question/ContentFillView.h"

#include "app/FLViewController.h"
#include "platform/foundation/Text.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr double kPageWidth = 320;

// Whether the question has an answer to compare with: a non-empty list or text.
bool hasStandardAnswer(const json& q) {
    // Numbers, booleans, objects and null count as no answer here. The type tests come first, so
    // that text is requested from a JSON string alone.
    return (q.is_array() && !q.empty()) || (q.is_string() && !q.get<std::string>().empty());
}

}  // namespace

const Outlets& ContentFillView::outlets() {
    using T = ContentFillView;
    // Built on the first call and then shared by the pages of this class, which is why a reference
    // can be returned; the entries are member pointers, not objects of one page.
    static const Outlets table(markedOutlets(), {
                                                    outlet("field", &T::field),
                                                    outlet("btnReplyPost", &T::btnReplyPost),
                                                    action("actReplyPost:", &T::actReplyPost),
                                                    action("actShowResolve:", &T::actShowResolve),
                                                });
    return table;
}

// In test mode the last Next finishes the paper through the test screen.
const QuestionPage::Traits& ContentFillView::traits() const {
    static const Traits traits{"完成"};
    return traits;
}

// Update: no loading feedback; the layout pass runs when both loads have finished.

void ContentFillView::update(const std::shared_ptr<FLViewController>& parent,
                             const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                             const json& stateNumber) {
    start(parent, topic, index, count, test, stateNumber, true);
}

void ContentFillView::update(const std::shared_ptr<FLViewController>& parent,
                             const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                             const json& stateNumber, const std::string& presetAnswer) {
    // Stored before the loads start, because reflresh reads it when they have finished.
    answer_ = presetAnswer;
    start(parent, topic, index, count, test, stateNumber, false);
}

void ContentFillView::start(const std::shared_ptr<FLViewController>& parent,
                            const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                            const json& stateNumber, bool noBounce) {
    QuestionPage::start(parent, topic, index, count, test);
    // What is kept is whether a state number came, not its value: a JSON 0 counts as handed over,
    // null does not.
    hasStateNumber_ = !stateNumber.is_null();
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, false);
    setShown(viewReplyContent, false);
    load(webTopicContent, mTopic->QCONTENT(), true, !noBounce);
    load(webResolveDetail, mTopic->ANALYTIC(), true, !noBounce);
}

void ContentFillView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    // The height is set before the count is tested, so the last page to finish already has its
    // final frame when reflresh measures it. A content height of 205 gives 200.
    FLViewFrameUtil::setHeight(contentHeight(webView) - 5, *webView);
    if (--webviewCount == 0) reflresh();
}

// The layout pass.

void ContentFillView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    if (viewTopicContent && webTopicContent)
        viewTopicContent->setFrame(
            CGRectMake(0, 0, kPageWidth, webTopicContent->frame().size.height));
    placeQuestionBlock(webTopicContent.get(), 5, 0);
    const json& q = mTopic->QANSWER();
    placeAnalysisBelowQuestion(standardLine(), q.is_array() && !q.empty());
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
    setShown(btnShowResolve, false);
    setContentSize(kPageWidth, viewTopicContent ? viewTopicContent->frame().maxY() : 0);
    // The field has to be filled before the automatic submit below, since actReplyPost takes its
    // text from the field and not from answer_.
    if (answer_) {
        if (labReplyTitle) labReplyTitle->setText("我的答案：(" + *answer_ + ")");
        if (field) field->setText(*answer_);
    }
    // Before the automatic submit, so that in test mode its enabled Next stands.
    placeNavigation(false);
    // Either one triggers the submit. With a state number alone, whatever the field holds at that
    // moment is submitted, even nothing.
    if (answer_ || hasStateNumber_) {
        applyPreset([&] {
            actReplyPost(nullptr);
            actShowResolve(nullptr);
        });
    }
    showRestoredAnswer();
}

// A filled list is joined inside the brackets. An empty list, empty text, null or an object gives
// the bare label, while a number or boolean is still printed in brackets although
// hasStandardAnswer does not count it.
std::string ContentFillView::standardLine() const {
    const json& q = mTopic->QANSWER();
    if (q.is_array() && !q.empty()) return "正确答案：(" + joinedList(q) + ")";
    if (!hasStandardAnswer(q) && !q.is_number() && !q.is_boolean()) return "正确答案:";
    return "正确答案：(" + Text::textOf(q) + ")";
}

// Submitting.

void ContentFillView::compare(const std::string& text) {
    const json& q = mTopic->QANSWER();
    if (q.is_array()) {
        // With an empty list the handed-over answer is the reference, and without one the result
        // is false. A filled list leaves state_ as it was, because actReplyPost judges that case
        // through isCorrectForFill.
        if (q.empty()) state_ = answer_ && *answer_ == text;
        return;
    }
    // Exact comparison: case and blanks count.
    state_ = q.is_string() && q.get<std::string>() == text;
}

void ContentFillView::showAnswer(const std::string& answer, bool correct) {
    if (field) field->setText(answer);
    showLine(answer);
    markReply(correct);
}

void ContentFillView::showLine(const std::string& text) {
    if (labReplyTitle)
        labReplyTitle->setText(text.empty() ? "我的答案：(  )" : "我的答案：(" + text + ")");
}

void ContentFillView::actReplyPost(const id&) {
    const std::string text = field ? field->text() : "";
    // Must run before the verdict below, which falls back on the state_ it sets.
    compare(text);
    showLine(text);
    const bool correct =
        hasStandardAnswer(mTopic->QANSWER()) ? mTopic->isCorrectForFill(text, 0) : state_;
    markReply(correct);
    if (!isTest()) setShown(btnShowResolve, false);
    report(correct, text, pIndex);
}

void ContentFillView::actShowResolve(const id&) {
    // As on the choice pages: no standard answer or analysis while the paper is answered.
    if (isStandardAnswerHidden()) return;
    revealAnalysis(kPageWidth);
}
