#include "question/ContentSubjectiveView.h"

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "question/TopicViewController.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr const char* kDoneTitle = "完成学习";
constexpr double kPageWidth = 320;

std::string textOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return Json::write(value);
}

}  // namespace

const Outlets& ContentSubjectiveView::outlets() {
    using T = ContentSubjectiveView;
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
        outlet("textMyAnswer", &T::textMyAnswer),
        outlet("labReplyTips", &T::labReplyTips),
        outlet("btnReplyCorrect", &T::btnReplyCorrect),
        outlet("btnReplyWrong", &T::btnReplyWrong),
        outlet("btnPrev", &T::btnPrev),
        outlet("btnNext", &T::btnNext),
        action("actSubmitAnswer:", &T::actSubmitAnswer),
        action("actReplyPost:", &T::actReplyPost),
        action("actPrev:", &T::actPrev),
        action("actNext:", &T::actNext),
        action("actDoTopicVioce:", &T::actDoTopicVioce),
    };
    return table;
}

void ContentSubjectiveView::update(const std::shared_ptr<FLViewController>& parent,
                                   const std::shared_ptr<Topic>& topic, int index, int count,
                                   bool test) {
    setBackgroundColor(UIColor::clearColor());
    parentViewCtrl = parent;
    mTopic = topic ? topic : std::make_shared<Topic>();
    pIndex = index;
    pCount = count;
    isTest_ = test;
    arrayABC = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    webviewCount = 0;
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
    FLViewFrameUtil::setHeight(contentHeight(webView) - 5, *webView);
    if (--webviewCount == 0) reflresh();
}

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
    if (scrollView) scrollView->setContentSize(contentSize_);
    setShown(btnReplyCorrect, false);
    setShown(btnReplyWrong, false);
    placeNavigation(btnPrev, btnNext, kDoneTitle, isTest_, false);
}

void ContentSubjectiveView::placeAnalysis() {
    if (!viewResolveContent) return;
    const int top = viewTopicContent ? static_cast<int>(viewTopicContent->frame().size.height) : 0;
    FLViewFrameUtil::setTop(top, *viewResolveContent);
    if (!labResolveCorrect || !webResolveDetail) return;
    labResolveCorrect->setText("正确答案：（" + textOf(mTopic->QANSWER()) + "）");
    const int labelBottom = FLViewFrameUtil::setTop(5, *labResolveCorrect);
    const int webBottom = FLViewFrameUtil::setTop(labelBottom + 5, *webResolveDetail);
    CGRect frame = viewResolveContent->frame();
    frame.size.height = webBottom;
    viewResolveContent->setFrame(frame);
}

// The reference answer and the self-assessment.

void ContentSubjectiveView::actSubmitAnswer(const id&) {
    setShown(viewResolveContent, true);
    contentSize_ =
        CGSizeMake(kPageWidth, viewResolveContent ? viewResolveContent->frame().maxY() : 0);
    if (scrollView) scrollView->setContentSize(contentSize_);
    const bool tall = viewTopicContent && scrollView &&
                      viewTopicContent->frame().size.height > scrollView->frame().size.height - 70;
    if (tall && viewResolveContent) {
        UIView::beginAnimations("move to resolve");
        UIView::setAnimationDuration(0.3);
        UIView::setAnimationCurve(UIViewAnimationCurve::EaseIn);
        scrollView->setContentOffset(
            CGPointMake(scrollView->contentOffset().x, viewResolveContent->frame().origin.y - 50));
        UIView::commitAnimations();
    }
    setShown(labReplyTips, true);
    setShown(btnReplyCorrect, true);
    setShown(btnReplyWrong, true);
}

void ContentSubjectiveView::actReplyPost(const id& sender) {
    if (isTest_ && btnNext) btnNext->setEnabled(true);
    const bool correct = !(sender && sender == btnReplyWrong);
    report(correct, textMyAnswer ? textMyAnswer->text() : "", pIndex);
}

// Audio.

void ContentSubjectiveView::setTopicVioce() {
    announceAudio(hasTopicVoice_, mTopic ? mTopic->TOPICAUDIO() : "", "flv", btnStartTopicVoice,
                  btnPauseTopicVoice);
}

void ContentSubjectiveView::actDoTopicVioce(const id& sender) {
    doTopicVoice(sender, btnStartTopicVoice, btnPauseTopicVoice);
}

// Navigation: the last Next finishes the paper through the test screen.

void ContentSubjectiveView::actPrev(const id&) {
    if (auto screen = testScreen()) screen->showPrev();
}

void ContentSubjectiveView::actNext(const id&) {
    if (auto screen = testScreen()) screen->showNext();
}
