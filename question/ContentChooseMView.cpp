#include "question/ContentChooseMView.h"

#include <algorithm>
#include <cctype>

#include "app/FLViewController.h"
#include "platform/foundation/Text.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "question/OptionGrid.h"
#include "question/Topic.h"
#include "util/FLViewFrameUtil.h"

namespace {

constexpr const char* kTicked = "1";
constexpr const char* kUnticked = "0";

std::string upper(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A list of letters joined with ","; a text or a number as it is; anything else as nothing.
std::string joined(const json& value) {
    if (value.is_array()) return QuestionPage::joinedList(value);
    return value.is_string() || value.is_number() ? Text::textOf(value) : std::string();
}

}  // namespace

const Outlets& ContentChooseMView::outlets() {
    using T = ContentChooseMView;
    // Built once, on the first call. The entries hold member pointers rather than objects, so one
    // table serves every page of this class.
    static const Outlets table(markedOutlets(), {
                                                    outlet("viewReplyBtn", &T::viewReplyBtn),
                                                    outlet("btnReplyPost", &T::btnReplyPost),
                                                    action("actReplyPost:", &T::actReplyPost),
                                                    action("actShowResolve:", &T::actShowResolve),
                                                });
    return table;
}

// In test mode the last Next finishes the paper through the test screen.
const QuestionPage::Traits& ContentChooseMView::traits() const {
    static const Traits traits{"完成", {175, 256}};
    return traits;
}

void ContentChooseMView::update(const std::shared_ptr<FLViewController>& parent,
                                const std::shared_ptr<Topic>& topic, int index, int count,
                                bool test, const json& presetAnswer) {
    // A null preset becomes an empty text here, and makeOptionButton treats that like no preset at
    // all.
    ChoicePage::update(parent, topic, index, count, test, joined(presetAnswer));
}

// The layout pass.

void ContentChooseMView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    setShown(labResolveCorrect, !isStandardAnswerHidden());
    // The container starts as tall as the question text, so that the audio buttons come
    // below the text instead of over it.
    if (viewTopicContent && webTopicContent)
        FLViewFrameUtil::setHeight(contentHeight(webTopicContent), *viewTopicContent);
    placeQuestionBlock(viewTopicContent.get(), 5, 5);
    placeChoiceAnalysis();
    replyValues_.clear();
    const int letters = static_cast<int>(optionLetters().size());
    for (int i = 0; i < mTopic->OPTIONSNUM() && i < letters; ++i) makeOptionButton(i);
    placeNavigation(false);
    showRestoredAnswer();
}

void ContentChooseMView::makeOptionButton(int i) {
    const OptionGrid::Pattern grid{CGRectMake(0, 0, 60, 43), 65, 50, 2};
    const CGSize holder = viewReplyBtn ? viewReplyBtn->bounds().size : CGSizeMake(1e6, 1e6);
    auto button =
        std::make_shared<UIButton>(OptionGrid::frameOf(i, mTopic->OPTIONSNUM(), grid, holder));
    // The tick at its own size beside the letter, so that both can be read.
    button->setImage(UIImage::imageNamed("btn_check_bg_n.png"), UIControlState::Normal);
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 6, 0, 0));
    button->setTitle(optionLetters()[i], UIControlState::Normal);
    button->setTitleColor(UIColor::blackColor(), UIControlState::Normal);
    button->titleLabel()->setShadowColor(UIColor::whiteColor());
    button->titleLabel()->setShadowOffset(CGSizeMake(1, 1));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    button->setTag(i);
    button->addTarget(self<ContentChooseMView>(), &ContentChooseMView::actReply,
                      UIControlEvents::TouchUpInside);
    if (viewReplyBtn) viewReplyBtn->addSubview(button);
    optionButtons_.push_back(button);
    const std::string preset = presetAnswer_.value_or("");
    if (preset.empty()) {
        replyValues_.push_back(kUnticked);
        return;
    }
    const bool ticked = upper(preset).find(optionLetters()[i]) != std::string::npos;
    replyValues_.push_back(ticked ? kTicked : kUnticked);
    drawValue(*button, replyValues_.back());
    // A review shows the analysis and reports the answer so far.
    if (isStandardAnswerHidden()) return;
    applyPreset([&] {
        actShowResolve(nullptr);
        actReplyPost(nullptr);
    });
}

void ContentChooseMView::drawValue(UIButton& button, const std::string& value) {
    const bool ticked = value == kTicked;
    button.setImage(UIImage::imageNamed(ticked ? "btn_checked_bg_n.png" : "btn_check_bg_n.png"),
                    UIControlState::Normal);
    button.setImage(UIImage::imageNamed(ticked ? "btn_checked_bg_o.png" : "btn_check_bg_o.png"),
                    UIControlState::Highlighted);
    rebuildAnswer();
}

void ContentChooseMView::rebuildAnswer() {
    std::string comma;
    std::string plain;
    const auto& letters = optionLetters();
    for (size_t i = 0; i < replyValues_.size() && i < letters.size(); ++i) {
        if (replyValues_[i] != kTicked) continue;
        comma += (comma.empty() ? "" : ",") + letters[i];
        plain += letters[i];
    }
    myAnswer_ = comma;
    myAnswer1_ = plain;
    // Ticks changed since the last confirmation: it no longer stands.
    if (btnReplyPost) btnReplyPost->setSelected(false);
    if (labReplyTitle) labReplyTitle->setText("我的答案：(" + comma + ")");
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
}

// Ticking and submitting.

void ContentChooseMView::actReply(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    // The tag is used as an index below, so a sender that is no button or has a tag outside the
    // list is ignored.
    if (!button || button->tag() < 0 || button->tag() >= static_cast<int>(replyValues_.size()))
        return;
    // A reference, so the flip changes the list entry itself and drawValue already sees it.
    std::string& value = replyValues_[button->tag()];
    value = value == kTicked ? kUnticked : kTicked;
    drawValue(*button, value);
}

void ContentChooseMView::actReplyPost(const id&) {
    // A standard answer stored as "AC" is met by the ticks A and C as well.
    const bool correct =
        myAnswer_ && (mTopic->isCorrect(*myAnswer_) || mTopic->isCorrect(myAnswer1_));
    markReply(correct);
    // The confirmed ticks show as a selected submit button until they change.
    if (btnReplyPost) btnReplyPost->setSelected(true);
    report(correct, myAnswer_.value_or(""), pIndex);
}

void ContentChooseMView::showAnswer(const std::string& answer, bool correct) {
    const std::string ticked = upper(answer);
    for (size_t i = 0; i < optionButtons_.size() && i < replyValues_.size(); ++i) {
        replyValues_[i] =
            ticked.find(optionLetters()[i]) != std::string::npos ? kTicked : kUnticked;
        drawValue(*optionButtons_[i], replyValues_[i]);
    }
    markReply(correct);
    if (btnReplyPost) btnReplyPost->setSelected(true);
}

void ContentChooseMView::actShowResolve(const id&) {
    showChoiceAnalysis(true);
}

// Audio: this page names no audio.

void ContentChooseMView::setTopicVioce() {
    announceAudio("", "mp3");
}
