#include "question/ContentChooseView.h"

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/OptionGrid.h"
#include "question/Topic.h"
#include "question/TopicViewController.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr const char* kDoneTitle = "完成";

double screenLongSide() {
    return UIScreen::mainScreen()->bounds().size.height;
}

}  // namespace

const Outlets& ContentChooseView::outlets() {
    using T = ContentChooseView;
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
        outlet("viewReplyBtn", &T::viewReplyBtn),
        outlet("btnPrev", &T::btnPrev),
        outlet("btnNext", &T::btnNext),
        action("actPrev:", &T::actPrev),
        action("actNext:", &T::actNext),
        action("actDoTopicVioce:", &T::actDoTopicVioce),
        action("actShowResolve:", &T::actShowResolve),
    };
    return table;
}

// Update: both web views start loading; the layout pass runs when both have finished.

void ContentChooseView::update(const std::shared_ptr<FLViewController>& parent,
                               const std::shared_ptr<Topic>& topic, int index, int count,
                               bool test) {
    setBackgroundColor(UIColor::clearColor());
    start(parent, topic, index, count, test);
}

void ContentChooseView::update(const std::shared_ptr<FLViewController>& parent,
                               const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                               const std::string& presetAnswer) {
    answer_ = presetAnswer;
    start(parent, topic, index, count, test);
}

void ContentChooseView::start(const std::shared_ptr<FLViewController>& parent,
                              const std::shared_ptr<Topic>& topic, int index, int count,
                              bool test) {
    parentViewCtrl = parent;
    mTopic = topic ? topic : std::make_shared<Topic>();
    pIndex = index;
    pCount = count;
    setIsTest(test);
    arrayABC = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    webviewCount = 0;
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, !isStandardAnswerHidden());
    setShown(labResolveCorrect, !isStandardAnswerHidden());
    setShown(viewReplyContent, false);
    if (parent) parent->showLoadingView();
    // Both loads are counted before either can finish.
    load(webTopicContent, mTopic->QCONTENT());
    load(webResolveDetail, mTopic->ANALYTIC());
}

void ContentChooseView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    if (loadFinished(webView)) refresh();
}

void ContentChooseView::didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError&) {
    loadFailed();
}

// The layout pass.

void ContentChooseView::refresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    // The container starts as tall as the question text, so that the audio buttons and the
    // analysis come below the text instead of over it.
    if (viewTopicContent && webTopicContent)
        FLViewFrameUtil::setHeight(contentHeight(webTopicContent), *viewTopicContent);
    int y = viewTopicContent ? FLViewFrameUtil::setTop(0, *viewTopicContent) : 0;
    y = placeAudioButtons(y);
    setTopicVioce();
    if (viewTopicContent) FLViewFrameUtil::setHeight(y, *viewTopicContent);
    if (viewResolveContent) FLViewFrameUtil::setTop(y, *viewResolveContent);
    if (labResolveCorrect)
        labResolveCorrect->setText("正确答案：(" + mTopic->correctAnswer() + ")");
    const double topicBottom = viewTopicContent ? viewTopicContent->frame().maxY() : 0;
    offerContentSize(topicBottom + contentHeight(webResolveDetail));
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
    makeOptionButtons();
    setNextButton();
}

int ContentChooseView::placeAudioButtons(int y) {
    hasTopicVoice_ = false;
    if (mTopic->TOPICAUDIO().empty() || !btnPauseTopicVoice || !btnStartTopicVoice) return y;
    hasTopicVoice_ = true;
    FLViewFrameUtil::setTop(y, *btnPauseTopicVoice);
    return FLViewFrameUtil::setTop(y, *btnStartTopicVoice);
}

void ContentChooseView::offerContentSize(double height) {
    contentSize_ = CGSizeMake(screenLongSide() - 210, height);
    if (scrollView && scrollView->frame().size.height < height)
        scrollView->setContentSize(contentSize_);
}

void ContentChooseView::makeOptionButtons() {
    for (int i = 0; i < mTopic->OPTIONSNUM() && i < static_cast<int>(arrayABC.size()); ++i) {
        auto button = makeOptionButton(i);
        optionButtons_.push_back(button);
        if (viewReplyBtn) viewReplyBtn->addSubview(button);
        // With the standard answer hidden the preset answer is not shown.
        if (answer_ && *answer_ == arrayABC[i] && !isStandardAnswerHidden()) {
            actReply(button);
            actShowResolve(nullptr);
        }
    }
}

std::shared_ptr<UIButton> ContentChooseView::makeOptionButton(int i) {
    const int count = mTopic->OPTIONSNUM();
    const OptionGrid::Pattern oneRow{CGRectMake(1, 3, 45, 40), 52, 45, 0};
    const OptionGrid::Pattern twoColumns{CGRectMake(1, 10, 50, 40), 70, 50, 2};
    const CGSize holder = viewReplyBtn ? viewReplyBtn->bounds().size : CGSizeMake(1e6, 1e6);
    const CGRect frame = OptionGrid::frameOf(i, count, count >= 5 ? oneRow : twoColumns, holder);
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundImage(UIImage::imageNamed("qw_A按钮.png"), UIControlState::Normal);
    button->setTitle(arrayABC[i], UIControlState::Normal);
    button->setTitleColor(UIColor::blackColor(), UIControlState::Normal);
    button->titleLabel()->setShadowColor(UIColor::whiteColor());
    button->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    button->titleLabel()->setShadowOffset(CGSizeMake(1, 1));
    button->setTag(i);
    button->addTarget(self<ContentChooseView>(), &ContentChooseView::actReply,
                      UIControlEvents::TouchUpInside);
    return button;
}

void ContentChooseView::setNextButton() {
    if (pIndex == 0) setShown(btnPrev, false);
    if (!btnNext) return;
    if (isLastQuestion()) {
        btnNext->setEnabled(true);
        btnNext->setTitle(kDoneTitle, UIControlState::Normal);
    }
    if (!isTest()) return;
    // In test mode the pupil goes on only after choosing an option.
    btnNext->setEnabled(mTopic->OPTIONSNUM() == 0);
    if (!isLastQuestion()) return;
    btnNext->setTitle(kSubmitTitle, UIControlState::Normal);
    btnNext->setEnabled(false);
}

// Answering.

void ContentChooseView::actReply(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    if (!button || button->tag() < 0 || button->tag() >= static_cast<int>(arrayABC.size())) return;
    const std::string& letter = arrayABC[button->tag()];
    if (labReplyTitle) {
        labReplyTitle->setText("我的答案：(" + letter + ")");
        const int x = static_cast<int>(labReplyTitle->frame().size.width + 1);
        if (imgReplyWrong) FLViewFrameUtil::setLeft(x, *imgReplyWrong);
        if (imgReplyCorrect) FLViewFrameUtil::setLeft(x, *imgReplyCorrect);
    }
    const bool correct = !letter.empty() && mTopic->isCorrect(letter);
    if (isTest()) {
        if (btnNext) btnNext->setEnabled(true);
    } else {
        setShown(imgReplyCorrect, correct);
        setShown(imgReplyWrong, !correct);
    }
    if (auto screen = testScreen()) screen->callBackResult(correct, letter, pIndex);
}

void ContentChooseView::actShowResolve(const id&) {
    setShown(viewResolveContent, true);
    setShown(labResolveCorrect, true);
    const double resolveBottom = viewResolveContent ? viewResolveContent->frame().maxY() : 0;
    offerContentSize(resolveBottom + contentHeight(webResolveDetail));
}

// Audio: the test screen switches the two buttons.

void ContentChooseView::setTopicVioce() {
    if (!hasTopicVoice_) {
        setShown(btnStartTopicVoice, false);
        setShown(btnPauseTopicVoice, false);
        return;
    }
    if (auto screen = testScreen()) {
        audioUrl = mTopic->TOPICAUDIO();
        screen->setTopicVioce(audioUrl, "flv", btnPauseTopicVoice, btnStartTopicVoice);
    }
    setShown(btnStartTopicVoice, true);
    setShown(btnPauseTopicVoice, false);
}

void ContentChooseView::actDoTopicVioce(const id& sender) {
    auto screen = testScreen();
    if (!screen || !sender) return;
    if (sender == btnStartTopicVoice)
        screen->DoTopicVioce();
    else if (sender == btnPauseTopicVoice)
        screen->DoTopicVioce1();
}

// Navigation.

void ContentChooseView::actPrev(const id&) {
    if (auto screen = testScreen()) screen->showPrev();
}

void ContentChooseView::actNext(const id& sender) {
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

void ContentChooseView::layoutSubviews() {
    QuestionPage::layoutSubviews();
    if (pIndex != 0 || screenLongSide() <= 480 || !viewReplyContent) return;
    viewReplyContent->setFrame(CGRectMake(bounds().size.width - 288, 0, 200, 260));
}
