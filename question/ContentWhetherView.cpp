#include "question/ContentWhetherView.h"

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "question/TopicViewController.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr const char* kDoneTitle = "完成";
constexpr const char* kTrue = "A";
constexpr const char* kFalse = "B";

double screenLongSide() {
    return UIScreen::mainScreen()->bounds().size.height;
}

}  // namespace

const Outlets& ContentWhetherView::outlets() {
    using T = ContentWhetherView;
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
        outlet("btnReplyCorrect", &T::btnReplyCorrect),
        outlet("btnReplyWrong", &T::btnReplyWrong),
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

// Update: both web views start loading; the layout pass runs when both have finished. The
// background stays as laid out.

void ContentWhetherView::update(const std::shared_ptr<FLViewController>& parent,
                                const std::shared_ptr<Topic>& topic, int index, int count,
                                bool test) {
    start(parent, topic, index, count, test);
}

void ContentWhetherView::update(const std::shared_ptr<FLViewController>& parent,
                                const std::shared_ptr<Topic>& topic, int index, int count,
                                bool test, const std::string& presetAnswer) {
    answer_ = presetAnswer;
    start(parent, topic, index, count, test);
}

void ContentWhetherView::start(const std::shared_ptr<FLViewController>& parent,
                               const std::shared_ptr<Topic>& topic, int index, int count,
                               bool test) {
    parentViewCtrl = parent;
    mTopic = topic ? topic : std::make_shared<Topic>();
    pIndex = index;
    pCount = count;
    isTest_ = test;
    webviewCount = 0;
    if (parent) parent->showLoadingView();
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, !isStandardAnswerHidden());
    setShown(labResolveCorrect, !isStandardAnswerHidden());
    setShown(viewReplyContent, false);
    load(webTopicContent, mTopic->QCONTENT());
    load(webResolveDetail, mTopic->ANALYTIC());
}

void ContentWhetherView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    if (loadFinished(webView)) reflresh();
}

void ContentWhetherView::didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError&) {
    loadFailed();
}

// The layout pass.

void ContentWhetherView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    const int topicHeight =
        webTopicContent ? static_cast<int>(webTopicContent->frame().size.height) : 0;
    if (viewTopicContent) viewTopicContent->setFrame(CGRectMake(0, 0, 288, topicHeight));
    if (scrollView) {
        const CGSize frame = scrollView->frame().size;
        scrollView->setContentSize(CGSizeMake(frame.width + 1, frame.height + 1));
    }
    int y = webTopicContent ? FLViewFrameUtil::setTop(0, *webTopicContent) : 0;
    hasTopicVoice_ = !mTopic->TOPICAUDIO().empty() && btnStartTopicVoice && btnPauseTopicVoice;
    if (hasTopicVoice_) {
        FLViewFrameUtil::setTop(y + 5, *btnPauseTopicVoice);
        y = FLViewFrameUtil::setTop(y + 5, *btnStartTopicVoice);
    }
    setTopicVioce();
    if (viewTopicContent) FLViewFrameUtil::setHeight(y, *viewTopicContent);
    if (viewResolveContent)
        FLViewFrameUtil::setTop(contentHeight(webTopicContent), *viewResolveContent);
    if (labResolveCorrect)
        labResolveCorrect->setText("正确答案：(" + mTopic->correctAnswer() + ")");
    const double topicBottom = viewTopicContent ? viewTopicContent->frame().maxY() : 0;
    offerContentSize(topicBottom + contentHeight(webResolveDetail));
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
    placeNavigation(btnPrev, btnNext, kDoneTitle, isTest_, false);
    selectPreset();
}

void ContentWhetherView::offerContentSize(double height) {
    contentSize_ = CGSizeMake(screenLongSide() - 210, height);
    if (scrollView && scrollView->frame().size.height < height)
        scrollView->setContentSize(contentSize_);
}

void ContentWhetherView::selectPreset() {
    if (!answer_) return;
    std::shared_ptr<UIButton> button;
    if (*answer_ == kTrue)
        button = btnReplyCorrect;
    else if (*answer_ == kFalse)
        button = btnReplyWrong;
    if (!button || isStandardAnswerHidden()) return;
    actReplyPost(button);
    actShowResolve(nullptr);
}

// Answering.

void ContentWhetherView::actReplyPost(const id& sender) {
    std::string letter;
    bool correct = false;
    if (sender && sender == btnReplyCorrect) {
        if (labReplyTitle) labReplyTitle->setText("我的答案：(正确)");
        letter = kTrue;
        correct = mTopic->isCorrectForBool(true);
    } else if (sender && sender == btnReplyWrong) {
        if (labReplyTitle) labReplyTitle->setText("我的答案：(错误)");
        letter = kFalse;
        correct = mTopic->isCorrectForBool(false);
    }
    if (isTest_) {
        if (btnNext) btnNext->setEnabled(true);
    } else {
        setShown(imgReplyCorrect, correct);
        setShown(imgReplyWrong, !correct);
    }
    report(correct, letter, pIndex);
}

void ContentWhetherView::actShowResolve(const id&) {
    setShown(viewResolveContent, true);
    setShown(labResolveCorrect, true);
    const double resolveBottom = viewResolveContent ? viewResolveContent->frame().maxY() : 0;
    contentSize_ =
        CGSizeMake(screenLongSide() - 210, resolveBottom + contentHeight(webResolveDetail));
    if (scrollView) scrollView->setContentSize(contentSize_);
}

// Audio.

void ContentWhetherView::setTopicVioce() {
    announceAudio(hasTopicVoice_, mTopic ? mTopic->TOPICAUDIO() : "", "flv", btnStartTopicVoice,
                  btnPauseTopicVoice);
}

void ContentWhetherView::actDoTopicVioce(const id& sender) {
    doTopicVoice(sender, btnStartTopicVoice, btnPauseTopicVoice);
}

// Navigation.

void ContentWhetherView::actPrev(const id&) {
    if (auto screen = testScreen()) screen->showPrev();
}

void ContentWhetherView::actNext(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    if (!button) button = btnNext;
    if (button && button->currentTitle() == kDoneTitle) {
        auto p = parent();
        auto navigation = p ? p->navigationController() : nullptr;
        if (navigation) navigation->popViewControllerAnimated(true);
        return;
    }
    if (auto screen = testScreen()) screen->showNext();
}

void ContentWhetherView::layoutSubviews() {
    QuestionPage::layoutSubviews();
    if (pIndex != 0 || screenLongSide() <= 480 || !viewReplyContent) return;
    viewReplyContent->setFrame(CGRectMake(bounds().size.width - 288, 0, 175, 256));
}
