#include "question/ContentFillView.h"

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "question/TopicViewController.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr const char* kDoneTitle = "完成";
constexpr double kPageWidth = 320;

// Every element, empty ones too, with "," between them.
std::string joinedList(const json& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text += list[i].is_string() ? list[i].get<std::string>() : Json::write(list[i]);
    }
    return text;
}

// Whether the question has an answer to compare with: a non-empty list or text.
bool hasStandardAnswer(const json& q) {
    return (q.is_array() && !q.empty()) || (q.is_string() && !q.get<std::string>().empty());
}

}  // namespace

const Outlets& ContentFillView::outlets() {
    using T = ContentFillView;
    static const Outlets table = {
        outlet("scrollView", &T::scrollView),
        outlet("viewTopicContent", &T::viewTopicContent),
        outlet("webTopicContent", &T::webTopicContent),
        outlet("btnStartTopicVoice", &T::btnStartTopicVoice),
        outlet("btnPauseTopicVoice", &T::btnPauseTopicVoice),
        outlet("viewResolveContent", &T::viewResolveContent),
        outlet("labResolveCorrect", &T::labResolveCorrect),
        outlet("webResolveDetail", &T::webResolveDetail),
        outlet("viewReplyContent", &T::viewReplyContent),
        outlet("labReplyTitle", &T::labReplyTitle),
        outlet("imgReplyCorrect", &T::imgReplyCorrect),
        outlet("imgReplyWrong", &T::imgReplyWrong),
        outlet("field", &T::field),
        outlet("btnReplyPost", &T::btnReplyPost),
        outlet("btnShowResolve", &T::btnShowResolve),
        outlet("btnPrev", &T::btnPrev),
        outlet("btnNext", &T::btnNext),
        action("actReplyPost:", &T::actReplyPost),
        action("actShowResolve:", &T::actShowResolve),
        action("actPrev:", &T::actPrev),
        action("actNext:", &T::actNext),
        action("actDoTopicVioce:", &T::actDoTopicVioce),
    };
    return table;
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
    answer_ = presetAnswer;
    start(parent, topic, index, count, test, stateNumber, false);
}

void ContentFillView::start(const std::shared_ptr<FLViewController>& parent,
                            const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                            const json& stateNumber, bool noBounce) {
    parentViewCtrl = parent;
    mTopic = topic ? topic : std::make_shared<Topic>();
    pIndex = index;
    pCount = count;
    hasStateNumber_ = !stateNumber.is_null();
    isTest_ = test;
    arrayABC = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    webviewCount = 0;
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, false);
    setShown(viewReplyContent, false);
    load(webTopicContent, mTopic->QCONTENT(), true, !noBounce);
    load(webResolveDetail, mTopic->ANALYTIC(), true, !noBounce);
}

void ContentFillView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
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
    int y = webTopicContent ? FLViewFrameUtil::setTop(0, *webTopicContent) : 0;
    hasTopicVoice_ = !mTopic->TOPICAUDIO().empty() && btnStartTopicVoice && btnPauseTopicVoice;
    if (hasTopicVoice_) {
        FLViewFrameUtil::setTop(y + 5, *btnPauseTopicVoice);
        y = FLViewFrameUtil::setTop(y + 5, *btnStartTopicVoice);
    }
    setTopicVioce();
    if (viewTopicContent) FLViewFrameUtil::setHeight(y, *viewTopicContent);
    placeAnalysis();
    contentSize_ = CGSizeMake(kPageWidth, viewTopicContent ? viewTopicContent->frame().maxY() : 0);
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
    setShown(btnShowResolve, false);
    if (scrollView) scrollView->setContentSize(contentSize_);
    if (answer_) {
        if (labReplyTitle) labReplyTitle->setText("我的答案：(" + *answer_ + ")");
        if (field) field->setText(*answer_);
    }
    // Before the automatic submit, so that in test mode its enabled Next stands.
    placeNavigation(btnPrev, btnNext, kDoneTitle, isTest_, false);
    if (!answer_ && !hasStateNumber_) return;
    actReplyPost(nullptr);
    actShowResolve(nullptr);
}

void ContentFillView::placeAnalysis() {
    if (!viewResolveContent) return;
    const int top = viewTopicContent ? static_cast<int>(viewTopicContent->frame().size.height) : 0;
    FLViewFrameUtil::setTop(top, *viewResolveContent);
    if (!labResolveCorrect || !webResolveDetail) return;
    const json& q = mTopic->QANSWER();
    if (q.is_array() && !q.empty()) {
        labResolveCorrect->setText("正确答案：(" + joinedList(q) + ")");
        labResolveCorrect->sizeToFit();
    } else if (!hasStandardAnswer(q) && !q.is_number() && !q.is_boolean()) {
        labResolveCorrect->setText("正确答案:");
    } else {
        labResolveCorrect->setText("正确答案：(" +
                                   (q.is_string() ? q.get<std::string>() : Json::write(q)) + ")");
    }
    const int labelBottom = FLViewFrameUtil::setTop(5, *labResolveCorrect);
    const int webBottom = FLViewFrameUtil::setTop(labelBottom + 5, *webResolveDetail);
    CGRect frame = viewResolveContent->frame();
    frame.size.height = webBottom;
    viewResolveContent->setFrame(frame);
}

// Submitting.

void ContentFillView::compare(const std::string& text) {
    const json& q = mTopic->QANSWER();
    if (q.is_array()) {
        if (q.empty()) state_ = answer_ && *answer_ == text;
        return;
    }
    state_ = q.is_string() && q.get<std::string>() == text;
}

void ContentFillView::actReplyPost(const id&) {
    const std::string text = field ? field->text() : "";
    compare(text);
    if (labReplyTitle)
        labReplyTitle->setText(text.empty() ? "我的答案：(  )" : "我的答案：(" + text + ")");
    const bool correct =
        hasStandardAnswer(mTopic->QANSWER()) ? mTopic->isCorrectForFill(text, 0) : state_;
    if (isTest_) {
        if (btnNext) btnNext->setEnabled(true);
    } else {
        setShown(imgReplyCorrect, correct);
        setShown(imgReplyWrong, !correct);
        setShown(btnShowResolve, false);
    }
    report(correct, text, pIndex);
}

void ContentFillView::actShowResolve(const id&) {
    setShown(viewResolveContent, true);
    contentSize_ =
        CGSizeMake(kPageWidth, viewResolveContent ? viewResolveContent->frame().maxY() : 0);
    if (scrollView) scrollView->setContentSize(contentSize_);
}

// Audio.

void ContentFillView::setTopicVioce() {
    announceAudio(hasTopicVoice_, mTopic ? mTopic->TOPICAUDIO() : "", "flv", btnStartTopicVoice,
                  btnPauseTopicVoice);
}

void ContentFillView::actDoTopicVioce(const id& sender) {
    doTopicVoice(sender, btnStartTopicVoice, btnPauseTopicVoice);
}

// Navigation: the last Next finishes the paper through the test screen.

void ContentFillView::actPrev(const id&) {
    if (auto screen = testScreen()) screen->showPrev();
}

void ContentFillView::actNext(const id&) {
    if (auto screen = testScreen()) screen->showNext();
}
