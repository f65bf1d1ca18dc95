/*
 * Holds the behaviour the question pages share, from taking over a question to reporting its
 * answer. A page calls start with its parent, topic and place in the paper; the choice pages then
 * load question and analysis into web views, and webviewCount falls to zero when the loads are in.
 * After that come the placing helpers, which stack question, audio buttons and analysis by
 * measured height. Answers, paging and audio taps go to the test screen, found through a weak
 * pointer. hasTopicVoice_ and restored_ carry state between these steps, so the order of calls
 * matters.
 */
#include "question/QuestionPage.h"

#include <algorithm>

#include "app/FLViewController.h"
#include "platform/foundation/Text.h"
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

const Outlets& QuestionPage::pageOutlets() {
    using T = QuestionPage;
    static const Outlets table = {
        outlet("viewReplyContent", &T::viewReplyContent),
        outlet("btnPrev", &T::btnPrev),
        outlet("btnNext", &T::btnNext),
        action("actPrev:", &T::actPrev),
        action("actNext:", &T::actNext),
    };
    return table;
}

const Outlets& QuestionPage::questionOutlets() {
    using T = QuestionPage;
    // Building this table calls pageOutlets first, so the table it extends exists by then; the two
    // tables after it chain in the same way.
    static const Outlets table(pageOutlets(), {
                                                  outlet("scrollView", &T::scrollView),
                                                  outlet("viewTopicContent", &T::viewTopicContent),
                                                  outlet("webTopicContent", &T::webTopicContent),
                                              });
    return table;
}

const Outlets& QuestionPage::answerOutlets() {
    using T = QuestionPage;
    static const Outlets table(questionOutlets(),
                               {
                                   outlet("btnStartTopicVoice", &T::btnStartTopicVoice),
                                   outlet("btnPauseTopicVoice", &T::btnPauseTopicVoice),
                                   outlet("viewResolveContent", &T::viewResolveContent),
                                   outlet("labResolveCorrect", &T::labResolveCorrect),
                                   outlet("webResolveDetail", &T::webResolveDetail),
                                   outlet("labReplyTitle", &T::labReplyTitle),
                                   action("actDoTopicVioce:", &T::actDoTopicVioce),
                               });
    return table;
}

const Outlets& QuestionPage::markedOutlets() {
    using T = QuestionPage;
    static const Outlets table(answerOutlets(), {
                                                    outlet("imgReplyCorrect", &T::imgReplyCorrect),
                                                    outlet("imgReplyWrong", &T::imgReplyWrong),
                                                    outlet("btnShowResolve", &T::btnShowResolve),
                                                });
    return table;
}

const std::vector<std::string>& QuestionPage::optionLetters() {
    static const std::vector<std::string> letters = {"A", "B", "C", "D", "E",
                                                     "F", "G", "H", "I", "J"};
    return letters;
}

std::string QuestionPage::joinedList(const json& list) {
    // Every element, empty ones too, so that blanks keep their places.
    std::string text;
    // A comma goes before each element but the first: "a", "", "c" gives "a,,c", and an empty list
    // gives an empty text.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text += Text::textOf(list[i]);
    }
    return text;
}

void QuestionPage::start(const std::shared_ptr<FLViewController>& parent,
                         const std::shared_ptr<Topic>& topic, int index, int count, bool test) {
    // Stored in a weak pointer: the test screen owns its pages, so a strong pointer back would
    // keep both alive for good.
    parentViewCtrl = parent;
    // An empty Topic in place of null lets the loading and placing methods use mTopic without a
    // check.
    mTopic = topic ? topic : std::make_shared<Topic>();
    pIndex = index;
    pCount = count;
    setIsTest(test);
    webviewCount = 0;
}

void QuestionPage::loadQuestionAndAnalysis() {
    setShown(viewTopicContent, false);
    setShown(viewResolveContent, !isStandardAnswerHidden());
    setShown(labResolveCorrect, !isStandardAnswerHidden());
    setShown(btnShowResolve, !isStandardAnswerHidden());
    setShown(viewReplyContent, false);
    if (auto p = parent()) p->showLoadingView();
    // Both loads are counted before either can finish.
    load(webTopicContent, mTopic->QCONTENT());
    // A missing web view is not counted by load, so the page can still become ready on the other
    // one alone.
    load(webResolveDetail, mTopic->ANALYTIC());
}

std::shared_ptr<TopicViewController> QuestionPage::testScreen() const {
    // Gives null both when the parent is gone and when it is another kind of controller, so
    // callers need a single check.
    return std::dynamic_pointer_cast<TopicViewController>(parentViewCtrl.lock());
}

void QuestionPage::setShown(const std::shared_ptr<UIView>& view, bool shown) {
    if (view) view->setHidden(!shown);
}

int QuestionPage::contentHeight(const std::shared_ptr<UIWebView>& webView) {
    // The fraction is cut off, so 120.7 measures as 120; a missing web view measures 0.
    return webView ? static_cast<int>(webView->scrollView()->contentSize().height) : 0;
}

double QuestionPage::screenLongSide() {
    return UIScreen::mainScreen()->bounds().size.height;
}

void QuestionPage::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize size = traits().firstReplySize;
    // The panel keeps its laid-out frame unless the page names a size, is the first of the paper
    // and the screen is longer than 480 points.
    if (size.width <= 0 || pIndex != 0 || screenLongSide() <= 480 || !viewReplyContent) return;
    // The left edge sits 288 points in from the right: on a page 568 wide, x is 280. The frame is
    // set again on each layout pass.
    viewReplyContent->setFrame(CGRectMake(bounds().size.width - 288, 0, size.width, size.height));
}

void QuestionPage::restoreAnswer(const std::string& answer, bool correct) {
    // Nothing is shown yet. Until showRestoredAnswer empties it, restored_ also tells applyPreset
    // not to report.
    restored_ = std::make_pair(answer, correct);
}

void QuestionPage::showRestoredAnswer() {
    if (!restored_) return;
    const auto [answer, correct] = *restored_;
    // Emptied before the answer is shown, so later layout passes do not show it again over what
    // the pupil has done since; the copy above outlives the reset.
    restored_.reset();
    showAnswer(answer, correct);
}

// Navigation.

void QuestionPage::placeNavigation(bool enabledInTest) const {
    // The plain settings come first and test mode then overrides them. On the last question of a
    // test Next is first enabled with the done title, then gets enabledInTest and the submit
    // title. A paper of one question is both first and last.
    if (isFirstQuestion()) setShown(btnPrev, false);
    if (!btnNext) return;
    if (isLastQuestion()) {
        btnNext->setEnabled(true);
        btnNext->setTitle(traits().doneTitle, UIControlState::Normal);
    }
    if (!isTest()) return;
    btnNext->setEnabled(enabledInTest);
    if (isLastQuestion()) btnNext->setTitle(kSubmitTitle, UIControlState::Normal);
}

void QuestionPage::actPrev(const id&) {
    if (auto screen = testScreen()) screen->showPrev();
}

void QuestionPage::actNext(const id&) {
    // In a review, the last page's Next leaves the paper on every kind of page.
    if (isLastQuestion() && !isTest()) {
        auto p = parent();
        auto navigation = p ? p->navigationController() : nullptr;
        if (navigation) navigation->popViewControllerAnimated(true);
        return;
    }
    // In test mode the last page comes here too: showNext finds no further question and finishes
    // the paper.
    if (auto screen = testScreen()) screen->showNext();
}

// Audio: the test screen switches the two buttons.

int QuestionPage::placeAudioButtons(int y, int gap, int below) {
    // Decided here and read by announceAudio, so the buttons have to be placed before
    // setTopicVioce is called.
    hasTopicVoice_ = !mTopic->TOPICAUDIO().empty() && btnStartTopicVoice && btnPauseTopicVoice;
    if (!hasTopicVoice_) return y;
    FLViewFrameUtil::setTop(y + gap, *btnPauseTopicVoice);
    // Both buttons share one top. With y 100, gap 10, a start button 30 high and below 5, the
    // content goes on at 145.
    return FLViewFrameUtil::setTop(y + gap, *btnStartTopicVoice) + below;
}

void QuestionPage::placeQuestionBlock(UIView* question, int gap, int below) {
    int y = question ? FLViewFrameUtil::setTop(0, *question) : 0;
    y = placeAudioButtons(y, gap, below);
    setTopicVioce();
    if (viewTopicContent) FLViewFrameUtil::setHeight(y, *viewTopicContent);
}

void QuestionPage::setTopicVioce() {
    // mTopic is null until start has run; hasTopicVoice_ is then still false, so both buttons are
    // just hidden.
    announceAudio(mTopic ? mTopic->TOPICAUDIO() : "", "flv");
}

void QuestionPage::announceAudio(const std::string& name, const std::string& type) const {
    if (!hasTopicVoice_) {
        setShown(btnStartTopicVoice, false);
        setShown(btnPauseTopicVoice, false);
        return;
    }
    // The pause button is passed before the start button, the order the screen's setTopicVioce
    // expects.
    if (auto screen = testScreen())
        screen->setTopicVioce(name, type, btnPauseTopicVoice, btnStartTopicVoice);
    setShown(btnStartTopicVoice, true);
    setShown(btnPauseTopicVoice, false);
}

void QuestionPage::actDoTopicVioce(const id& sender) {
    auto screen = testScreen();
    // Without the sender check a null sender would equal a button outlet that is not connected and
    // switch the audio.
    if (!screen || !sender) return;
    if (sender == btnStartTopicVoice)
        screen->DoTopicVioce();
    else if (sender == btnPauseTopicVoice)
        screen->DoTopicVioce1();
}

// The analysis and the content size.

void QuestionPage::placeChoiceAnalysis() {
    // Below the question container (its text and audio buttons), not over the buttons.
    if (viewResolveContent)
        FLViewFrameUtil::setTop(
            viewTopicContent ? viewTopicContent->frame().maxY() : contentHeight(webTopicContent),
            *viewResolveContent);
    if (labResolveCorrect)
        labResolveCorrect->setText("正确答案：(" + mTopic->correctAnswer() + ")");
    const double topicBottom = viewTopicContent ? viewTopicContent->frame().maxY() : 0;
    // The size is set before the scroll below, which takes its limit from the scroll view's
    // content size. A long side of 568 gives a width of 358.
    offerContentSize(screenLongSide() - 210, topicBottom + contentHeight(webResolveDetail));
    if (!isStandardAnswerHidden()) scrollAnalysisIntoView();
    setShown(imgReplyCorrect, false);
    setShown(imgReplyWrong, false);
}

void QuestionPage::showChoiceAnalysis(bool always) {
    // While the paper is being answered the standard answer stays out of sight.
    if (isStandardAnswerHidden()) return;
    setShown(viewResolveContent, true);
    setShown(labResolveCorrect, true);
    const double resolveBottom = viewResolveContent ? viewResolveContent->frame().maxY() : 0;
    const double width = screenLongSide() - 210;
    const double height = resolveBottom + contentHeight(webResolveDetail);
    if (always)
        setContentSize(width, height);
    else
        offerContentSize(width, height);
    scrollAnalysisIntoView();
}

// A tall question would leave the analysis below the fold: the page scrolls so that it starts
// in view, with the end of the question above it.
void QuestionPage::scrollAnalysisIntoView() {
    constexpr double kQuestionShown = 50;
    constexpr double kRoomBelow = 70;
    if (!scrollView || !viewResolveContent) return;
    const double top = viewResolveContent->frame().origin.y;
    const double visible = scrollView->frame().size.height;
    // Nothing moves while at least 70 points below the analysis's top are above the lower edge of
    // the view.
    if (top + kRoomBelow <= scrollView->contentOffset().y + visible) return;
    // Keeps the scroll within the content. With top 400, visible 256 and content 700, the limit is
    // 444 and the offset becomes 350; with content 500 the limit is 244 and that is used.
    const double limit = std::max(0.0, scrollView->contentSize().height - visible);
    scrollView->setContentOffset(
        CGPointMake(scrollView->contentOffset().x, std::min(top - kQuestionShown, limit)));
}

void QuestionPage::placeAnalysisBelowQuestion(const std::string& standardLine, bool fitLine) {
    if (!viewResolveContent) return;
    const int top = viewTopicContent ? static_cast<int>(viewTopicContent->frame().size.height) : 0;
    FLViewFrameUtil::setTop(top, *viewResolveContent);
    if (!labResolveCorrect || !webResolveDetail) return;
    labResolveCorrect->setText(standardLine);
    // Has to come before the label is placed, because the label's bottom, from which the text
    // below is placed, depends on its height.
    if (fitLine) labResolveCorrect->sizeToFit();
    const int labelBottom = FLViewFrameUtil::setTop(5, *labResolveCorrect);
    // Uses the web view's present height, so that has to be set first. A label 20 high ends at 25,
    // the text starts at 30, and 100 points of text make the container 130 high.
    const int webBottom = FLViewFrameUtil::setTop(labelBottom + 5, *webResolveDetail);
    CGRect frame = viewResolveContent->frame();
    frame.size.height = webBottom;
    viewResolveContent->setFrame(frame);
}

void QuestionPage::revealAnalysis(double width) {
    setShown(viewResolveContent, true);
    setContentSize(width, viewResolveContent ? viewResolveContent->frame().maxY() : 0);
}

void QuestionPage::offerContentSize(double width, double height) {
    // Recorded even when the scroll view does not take it, so contentSize() tells the size asked
    // for, not the one in force.
    contentSize_ = CGSizeMake(width, height);
    if (scrollView && scrollView->frame().size.height < height)
        scrollView->setContentSize(contentSize_);
}

void QuestionPage::setContentSize(double width, double height) {
    contentSize_ = CGSizeMake(width, height);
    if (scrollView) scrollView->setContentSize(contentSize_);
}

// Answers.

void QuestionPage::markReply(bool correct) {
    // Returns before the marks are touched, so a test does not give away whether the answer was
    // right.
    if (isTest()) {
        if (btnNext) btnNext->setEnabled(true);
        return;
    }
    setShown(imgReplyCorrect, correct);
    setShown(imgReplyWrong, !correct);
}

void QuestionPage::applyPreset(const std::function<void()>& apply) {
    // Holds just while apply runs, so a later tap on the same page is reported. It reads
    // restored_, so it has to run before showRestoredAnswer clears that.
    replayingPreset_ = restored_.has_value();
    apply();
    replayingPreset_ = false;
}

void QuestionPage::report(bool correct, const std::string& answer, int index) {
    if (replayingPreset_) return;
    auto screen = testScreen();
    if (!screen) return;
    // Counted after both checks, so replayed answers and pages without a test screen do not raise
    // the count.
    ++reportCount_;
    screen->callBackResult(correct, answer, index);
}

// Loading.

void QuestionPage::load(const std::shared_ptr<UIWebView>& webView, const std::string& html,
                        bool scrollEnabled, bool bounces) {
    if (!webView) return;
    // Set before the HTML is loaded, so that the page is already listening when the load finishes.
    webView->setDelegate(self<NSObject>());
    webView->scrollView()->setScrollEnabled(scrollEnabled);
    if (!bounces) webView->scrollView()->setBounces(false);
    webView->loadHTMLString(html, "");
    webView->setOpaque(false);
    ++webviewCount;
}

bool QuestionPage::loadFinished(const std::shared_ptr<UIWebView>& webView) {
    if (auto p = parent()) p->closeLoadingView();
    FLViewFrameUtil::setHeight(contentHeight(webView), *webView);
    // With two loads the count goes from 2 to 1, giving false, then to 0, giving true. The overlay
    // has closed at the first of them.
    return --webviewCount == 0;
}

void QuestionPage::loadFailed() {
    auto p = parent();
    if (!p) return;
    p->closeLoadingView();
    p->showMessage("内容加载失败！", 100.0);
}
