#include "question/ContentChooseMView.h"

#include <algorithm>
#include <cctype>

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "question/TopicViewController.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr const char* kDoneTitle = "完成";
constexpr const char* kTicked = "1";
constexpr const char* kUnticked = "0";

double screenLongSide() {
    return UIScreen::mainScreen()->bounds().size.height;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string joined(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) return value.is_number() ? Json::write(value) : std::string();
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) text += ",";
        text += value[i].is_string() ? value[i].get<std::string>() : Json::write(value[i]);
    }
    return text;
}

}  // namespace

const Outlets& ContentChooseMView::outlets() {
    using T = ContentChooseMView;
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
        outlet("btnReplyPost", &T::btnReplyPost),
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

// Update: both web views start loading; the layout pass runs when both have finished.

void ContentChooseMView::update(const std::shared_ptr<FLViewController>& parent,
                                const std::shared_ptr<Topic>& topic, int index, int count,
                                bool test) {
    setBackgroundColor(UIColor::clearColor());
    start(parent, topic, index, count, test);
}

void ContentChooseMView::update(const std::shared_ptr<FLViewController>& parent,
                                const std::shared_ptr<Topic>& topic, int index, int count,
                                bool test, const std::string& presetAnswer) {
    answer_ = presetAnswer;
    start(parent, topic, index, count, test);
}

void ContentChooseMView::update(const std::shared_ptr<FLViewController>& parent,
                                const std::shared_ptr<Topic>& topic, int index, int count,
                                bool test, const json& presetAnswer) {
    update(parent, topic, index, count, test, joined(presetAnswer));
}

void ContentChooseMView::start(const std::shared_ptr<FLViewController>& parent,
                               const std::shared_ptr<Topic>& topic, int index, int count,
                               bool test) {
    parentViewCtrl = parent;
    mTopic = topic ? topic : std::make_shared<Topic>();
    pIndex = index;
    pCount = count;
    isTest_ = test;
    arrayABC = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    webviewCount = 0;
    myAnswer_.reset();
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, !isStandardAnswerHidden());
    setShown(labResolveCorrect, !isStandardAnswerHidden());
    setShown(viewReplyContent, false);
    if (parent) parent->showLoadingView();
    load(webTopicContent, mTopic->QCONTENT());
    load(webResolveDetail, mTopic->ANALYTIC());
}

void ContentChooseMView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    if (loadFinished(webView)) reflresh();
}

void ContentChooseMView::didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError&) {
    loadFailed();
}

// The layout pass.

void ContentChooseMView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    setShown(labResolveCorrect, !isStandardAnswerHidden());
    int y = viewTopicContent ? FLViewFrameUtil::setTop(0, *viewTopicContent) : 0;
    hasTopicVoice_ = !mTopic->TOPICAUDIO().empty() && btnStartTopicVoice && btnPauseTopicVoice;
    if (hasTopicVoice_) {
        FLViewFrameUtil::setTop(y + 5, *btnPauseTopicVoice);
        y = FLViewFrameUtil::setTop(y + 5, *btnStartTopicVoice) + 5;
    }
    setTopicVioce();
    if (viewTopicContent) FLViewFrameUtil::setHeight(y, *viewTopicContent);
    if (viewResolveContent)
        FLViewFrameUtil::setTop(contentHeight(webTopicContent), *viewResolveContent);
    if (labResolveCorrect)
        labResolveCorrect->setText("正确答案：(" + mTopic->correctAnswer() + ")");
    const double topicBottom = viewTopicContent ? viewTopicContent->frame().maxY() : 0;
    const double height = topicBottom + contentHeight(webResolveDetail);
    contentSize_ = CGSizeMake(screenLongSide() - 210, height);
    if (scrollView && scrollView->frame().size.height < height)
        scrollView->setContentSize(contentSize_);
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
    replyValues_.clear();
    for (int i = 0; i < mTopic->OPTIONSNUM() && i < static_cast<int>(arrayABC.size()); ++i)
        makeOptionButton(i);
    placeNavigation(btnPrev, btnNext, kDoneTitle, isTest_, false);
}

void ContentChooseMView::makeOptionButton(int i) {
    auto button = std::make_shared<UIButton>(CGRectMake((i % 2) * 65, (i / 2) * 50, 60, 43));
    button->setBackgroundImage(UIImage::imageNamed("btn_check_bg_n.png"), UIControlState::Normal);
    button->setTitle(arrayABC[i], UIControlState::Normal);
    button->setTitleColor(UIColor::blackColor(), UIControlState::Normal);
    button->titleLabel()->setShadowColor(UIColor::whiteColor());
    button->titleLabel()->setShadowOffset(CGSizeMake(1, 1));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    button->setContentEdgeInsets(UIEdgeInsetsMake(0, 25, 0, 0));
    button->setTag(i);
    button->addTarget(self<ContentChooseMView>(), &ContentChooseMView::actReply,
                      UIControlEvents::TouchUpInside);
    if (viewReplyBtn) viewReplyBtn->addSubview(button);
    optionButtons_.push_back(button);
    if (answer_.empty()) {
        replyValues_.push_back(kUnticked);
        return;
    }
    const bool ticked = upper(answer_).find(arrayABC[i]) != std::string::npos;
    replyValues_.push_back(ticked ? kTicked : kUnticked);
    drawValue(*button, replyValues_.back());
    // A review shows the analysis and reports the answer so far.
    if (isStandardAnswerHidden()) return;
    actShowResolve(nullptr);
    actReplyPost(nullptr);
}

void ContentChooseMView::drawValue(UIButton& button, const std::string& value) {
    const bool ticked = value == kTicked;
    button.setBackgroundImage(
        UIImage::imageNamed(ticked ? "btn_checked_bg_n.png" : "btn_check_bg_n.png"),
        UIControlState::Normal);
    button.setBackgroundImage(
        UIImage::imageNamed(ticked ? "btn_checked_bg_o.png" : "btn_check_bg_o.png"),
        UIControlState::Highlighted);
    rebuildAnswer();
}

void ContentChooseMView::rebuildAnswer() {
    std::string comma;
    std::string plain;
    for (size_t i = 0; i < replyValues_.size() && i < arrayABC.size(); ++i) {
        if (replyValues_[i] != kTicked) continue;
        comma += (comma.empty() ? "" : ",") + arrayABC[i];
        plain += arrayABC[i];
    }
    myAnswer_ = comma;
    myAnswer1_ = plain;
    if (labReplyTitle) labReplyTitle->setText("我的答案：(" + comma + ")");
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
}

// Ticking and submitting.

void ContentChooseMView::actReply(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    if (!button || button->tag() < 0 || button->tag() >= static_cast<int>(replyValues_.size()))
        return;
    std::string& value = replyValues_[button->tag()];
    value = value == kTicked ? kUnticked : kTicked;
    drawValue(*button, value);
}

void ContentChooseMView::actReplyPost(const id&) {
    // A standard answer stored as "AC" is met by the ticks A and C as well.
    const bool correct =
        myAnswer_ && (mTopic->isCorrect(*myAnswer_) || mTopic->isCorrect(myAnswer1_));
    if (isTest_) {
        if (btnNext) btnNext->setEnabled(true);
    } else {
        setShown(imgReplyCorrect, correct);
        setShown(imgReplyWrong, !correct);
    }
    report(correct, myAnswer_.value_or(""), pIndex);
}

void ContentChooseMView::actShowResolve(const id&) {
    setShown(viewResolveContent, true);
    setShown(labResolveCorrect, true);
    const double resolveBottom = viewResolveContent ? viewResolveContent->frame().maxY() : 0;
    contentSize_ =
        CGSizeMake(screenLongSide() - 210, resolveBottom + contentHeight(webResolveDetail));
    if (scrollView) scrollView->setContentSize(contentSize_);
}

// Audio: this page names no audio.

void ContentChooseMView::setTopicVioce() {
    announceAudio(hasTopicVoice_, "", "mp3", btnStartTopicVoice, btnPauseTopicVoice);
}

void ContentChooseMView::actDoTopicVioce(const id& sender) {
    doTopicVoice(sender, btnStartTopicVoice, btnPauseTopicVoice);
}

// Navigation: the last Next finishes the paper through the test screen.

void ContentChooseMView::actPrev(const id&) {
    if (auto screen = testScreen()) screen->showPrev();
}

void ContentChooseMView::actNext(const id&) {
    if (auto screen = testScreen()) screen->showNext();
}

void ContentChooseMView::layoutSubviews() {
    QuestionPage::layoutSubviews();
    if (pIndex != 0 || screenLongSide() <= 480 || !viewReplyContent) return;
    viewReplyContent->setFrame(CGRectMake(bounds().size.width - 288, 0, 175, 256));
}
