/*
 * Lays out a question whose options are single-letter buttons and judges the answer at the tap,
 * with no submit step. The layout pass places the question and analysis before it makes the
 * buttons. A tap reaches actReply, which has showReply display and judge the letter and then
 * reports the verdict. A matching preset answer takes the same path during layout, while
 * showAnswer displays an answer without reporting it.
 */
#include "question/ContentChooseView.h"

#include "app/FLViewController.h"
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

const Outlets& ContentChooseView::outlets() {
    using T = ContentChooseView;
    // Built on the first call and shared by the pages of this type, so entries name members rather
    // than one page's objects.
    static const Outlets table(markedOutlets(), {
                                                    outlet("viewReplyBtn", &T::viewReplyBtn),
                                                    action("actShowResolve:", &T::actShowResolve),
                                                });
    return table;
}

const QuestionPage::Traits& ContentChooseView::traits() const {
    static const Traits traits{"完成", {200, 260}};
    return traits;
}

// The layout pass.

void ContentChooseView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    // The container starts as tall as the question text, so that the audio buttons come
    // below the text instead of over it.
    if (viewTopicContent && webTopicContent)
        FLViewFrameUtil::setHeight(contentHeight(webTopicContent), *viewTopicContent);
    placeQuestionBlock(viewTopicContent.get(), 0, 0);
    placeChoiceAnalysis();
    makeOptionButtons();
    // In test mode the pupil goes on only after choosing an option.
    placeNavigation(mTopic->OPTIONSNUM() == 0 && !isLastQuestion());
    showRestoredAnswer();
}

void ContentChooseView::makeOptionButtons() {
    const auto& letters = optionLetters();
    // Options beyond the known letters get no button: six options with four letters make four.
    for (int i = 0; i < mTopic->OPTIONSNUM() && i < static_cast<int>(letters.size()); ++i) {
        auto button = makeOptionButton(i);
        optionButtons_.push_back(button);
        if (viewReplyBtn) viewReplyBtn->addSubview(button);
        // With the standard answer hidden the preset answer is not shown.
        if (presetAnswer_ && *presetAnswer_ == letters[i] && !isStandardAnswerHidden()) {
            // The match is exact, so a preset of several letters selects nothing. actReply needs
            // the real button because it reads the tag; actShowResolve ignores its sender.
            applyPreset([&] {
                actReply(button);
                actShowResolve(nullptr);
            });
        }
    }
}

std::shared_ptr<UIButton> ContentChooseView::makeOptionButton(int i) {
    const int count = mTopic->OPTIONSNUM();
    // Square, as the round option picture is, so that it is not drawn as an ellipse.
    const OptionGrid::Pattern oneRow{CGRectMake(1, 3, 40, 40), 52, 45, 0};
    const OptionGrid::Pattern twoColumns{CGRectMake(1, 10, 40, 40), 70, 50, 2};
    const CGSize holder = viewReplyBtn ? viewReplyBtn->bounds().size : CGSizeMake(1e6, 1e6);
    // The total decides, not i, so one question's buttons share a pattern: four options use
    // twoColumns, five use oneRow.
    const CGRect frame = OptionGrid::frameOf(i, count, count >= 5 ? oneRow : twoColumns, holder);
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundImage(UIImage::imageNamed("qw_A按钮.png"), UIControlState::Normal);
    button->setTitle(optionLetters()[i], UIControlState::Normal);
    button->setTitleColor(UIColor::blackColor(), UIControlState::Normal);
    button->titleLabel()->setShadowColor(UIColor::whiteColor());
    button->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    button->titleLabel()->setShadowOffset(CGSizeMake(1, 1));
    // actReply turns this index back into the letter: tag 2 gives letters[2].
    button->setTag(i);
    button->addTarget(self<ContentChooseView>(), &ContentChooseView::actReply,
                      UIControlEvents::TouchUpInside);
    return button;
}

// Answering.

void ContentChooseView::actReply(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    const auto& letters = optionLetters();
    // A null sender, or one that is not a button, fails the cast and ends here.
    if (!button || button->tag() < 0 || button->tag() >= static_cast<int>(letters.size())) return;
    const std::string& letter = letters[button->tag()];
    // showReply runs before report is entered, so the page already shows the verdict by then.
    report(showReply(letter), letter, pIndex);
}

// The stored verdict is ignored; showReply judges the answer afresh.
void ContentChooseView::showAnswer(const std::string& answer, bool) {
    showReply(answer);
}

bool ContentChooseView::showReply(const std::string& letter) {
    if (labReplyTitle) {
        labReplyTitle->setText("我的答案：(" + letter + ")");
        // The cast drops the fraction: a width of 120.5 puts both marks at 121.
        const int x = static_cast<int>(labReplyTitle->frame().size.width + 1);
        if (imgReplyWrong) FLViewFrameUtil::setLeft(x, *imgReplyWrong);
        if (imgReplyCorrect) FLViewFrameUtil::setLeft(x, *imgReplyCorrect);
    }
    // An empty answer counts as wrong without asking the topic.
    const bool correct = !letter.empty() && mTopic->isCorrect(letter);
    markReply(correct);
    return correct;
}

void ContentChooseView::actShowResolve(const id&) {
    showChoiceAnalysis(false);
}
