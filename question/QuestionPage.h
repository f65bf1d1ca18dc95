#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIView.h"

class FLViewController;
class Outlets;
class Topic;
class TopicViewController;
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UIWebView;

// What every question page shares: the test screen that made it (not owned; calls to it are
// skipped once it is gone), the question it shows, its place in the paper, whether it is in test
// mode and whether the standard answer and the analysis are hidden; the outlets the pages have in
// common, their navigation and their audio buttons. Each page says how it differs in its Traits.
class QuestionPage : public UIView {
  public:
    using UIView::UIView;

    QW_PROPERTY(bool, isStandardAnswerHidden, setIsStandardAnswerHidden)
    QW_PROPERTY(bool, isTest, setIsTest)

    // Announces the page's audio buttons to the test screen again (on every revisit).
    virtual void setTopicVioce();

    // Where the test screen's movie player goes: the preview it covers and the view that holds
    // it. Only video pages have them.
    virtual std::shared_ptr<UIView> videoPreview() const { return nullptr; }
    virtual std::shared_ptr<UIView> videoContent() const { return nullptr; }

    void layoutSubviews() override;

    // A page made again for a question answered before shows the answer as the pupil left it
    // once its layout pass has run; nothing is reported again.
    void restoreAnswer(const std::string& answer, bool correct);

    // Actions every page binds.
    void actPrev(const id& sender);
    // Next; outside test mode the last one leaves the paper.
    void actNext(const id& sender);
    // A tap on one of the audio buttons, passed to the test screen.
    void actDoTopicVioce(const id& sender);

    const std::shared_ptr<Topic>& topic() const { return mTopic; }
    int index() const { return pIndex; }
    // How many answers the page has reported to its test screen.
    int reportCount() const { return reportCount_; }
    const CGSize& contentSize() const { return contentSize_; }
    // Whether the question has audio and the page the buttons for it.
    bool hasTopicVoice() const { return hasTopicVoice_; }

    // The letters of the options, in order.
    static const std::vector<std::string>& optionLetters();
    // A list's elements as text, every one, empty ones too, with "," between them.
    static std::string joinedList(const json& list);

    // Outlets of every page.
    std::shared_ptr<UIView> viewReplyContent;
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;
    // Outlets of the pages that show the question as HTML.
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIView> viewTopicContent;
    std::shared_ptr<UIWebView> webTopicContent;
    // Outlets of the pages that take an answer.
    std::shared_ptr<UIButton> btnStartTopicVoice;
    std::shared_ptr<UIButton> btnPauseTopicVoice;
    std::shared_ptr<UIView> viewResolveContent;
    std::shared_ptr<UILabel> labResolveCorrect;
    std::shared_ptr<UIWebView> webResolveDetail;
    std::shared_ptr<UILabel> labReplyTitle;
    // Outlets of the pages that mark the answer right or wrong.
    std::shared_ptr<UIImageView> imgReplyCorrect;
    std::shared_ptr<UIImageView> imgReplyWrong;
    // Shows the analysis; offered only where the standard answer may be seen.
    std::shared_ptr<UIButton> btnShowResolve;

  protected:
    static constexpr const char* kSubmitTitle = "提交";

    // How a page differs from the others.
    struct Traits {
        // The last Next's title outside test mode.
        const char* doneTitle;
        // The reply panel's size on the first page of a tall phone; empty: as laid out.
        CGSize firstReplySize{};
    };
    virtual const Traits& traits() const = 0;

    // The outlet tables, each the one before it and more: every page's, the pages with the
    // question as HTML, the pages that take an answer, those that also mark it.
    static const Outlets& pageOutlets();
    static const Outlets& questionOutlets();
    static const Outlets& answerOutlets();
    static const Outlets& markedOutlets();

    // Shows a restored answer; the pages that take an answer implement it.
    virtual void showAnswer(const std::string& /*answer*/, bool /*correct*/) {}
    // The end of a layout pass: the restored answer, if any, shown.
    void showRestoredAnswer();

    // Takes the hand-over of an update; a missing question becomes an empty one.
    void start(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test);
    // The choice pages' start: the question hidden until both loads have finished, the
    // analysis shown unless the standard answer is hidden, the loading overlay up.
    void loadQuestionAndAnalysis();

    // The parent, when it is still there.
    std::shared_ptr<FLViewController> parent() const { return parentViewCtrl.lock(); }
    // The parent as a test screen; null for any other parent.
    std::shared_ptr<TopicViewController> testScreen() const;

    bool isFirstQuestion() const { return pIndex == 0; }
    bool isLastQuestion() const { return pIndex == pCount - 1; }

    static void setShown(const std::shared_ptr<UIView>& view, bool shown);
    // The measured height of the web view's content.
    static int contentHeight(const std::shared_ptr<UIWebView>& webView);
    // The long side of the screen, which the choice pages' content width follows.
    static double screenLongSide();

    // Prev hidden on the first question; Next enabled and titled with the done title on the last
    // one. In test mode Next is enabled as `enabledInTest` says and the last one reads "提交".
    void placeNavigation(bool enabledInTest) const;

    // Places the audio buttons `gap` below y when the question has audio and the page has both
    // buttons; returns where the content goes on (`below` under the buttons).
    int placeAudioButtons(int y, int gap, int below);
    // The question's block: the question (`viewTopicContent` or its web view) at the top, the
    // audio buttons under it as placeAudioButtons does, handed over by setTopicVioce, and
    // `viewTopicContent` as tall as what it holds.
    void placeQuestionBlock(UIView* question, int gap, int below);
    // The audio buttons of a question with audio: handed to the test screen, start shown.
    void announceAudio(const std::string& name, const std::string& type) const;

    // The choice pages' analysis: below the question, with the standard answer, the marks hidden.
    void placeChoiceAnalysis();
    // Shows the analysis with the standard answer; the content then reaches the analysis's
    // end, taken by the scroll view at once (`always`) or only where it does not fit.
    void showChoiceAnalysis(bool always);
    void scrollAnalysisIntoView();
    // The analysis of the pages that type their answer: below the question, the standard answer
    // line above its text.
    void placeAnalysisBelowQuestion(const std::string& standardLine, bool fitLine);
    // Shows the analysis; the content then reaches its bottom.
    void revealAnalysis(double width);
    // The content size; the scroll view takes it only when its frame is smaller.
    void offerContentSize(double width, double height);
    // The content size, taken by the scroll view.
    void setContentSize(double width, double height);

    // Outside test mode the mark shows whether the answer was right; in test mode Next opens.
    void markReply(bool correct);
    // Reports the answer to a test screen parent; any other parent gets nothing.
    void report(bool correct, const std::string& answer, int index);
    // Applies the preset answer (shows it and reports it). On a page made again for an
    // answered question it is shown as before but not reported again.
    void applyPreset(const std::function<void()>& apply);

    // Loads the HTML into one of the page's web views with the page as its delegate; counted in
    // webviewCount until the page's finish handler counts it down.
    void load(const std::shared_ptr<UIWebView>& webView, const std::string& html,
              bool scrollEnabled = true, bool bounces = true);
    int webviewCount = 0;
    // The choice pages' answers to their loads: a finished one closes the loading overlay and
    // gives its web view the measured height, true once every load has finished; a failed one
    // closes the overlay and says so (the count stays up, so the page stays without its
    // question).
    bool loadFinished(const std::shared_ptr<UIWebView>& webView);
    void loadFailed();

    std::weak_ptr<FLViewController> parentViewCtrl;
    std::shared_ptr<Topic> mTopic;
    int pIndex = 0;
    int pCount = 0;
    CGSize contentSize_;

  private:
    std::optional<std::pair<std::string, bool>> restored_;
    bool hasTopicVoice_ = false;
    int reportCount_ = 0;
    bool replayingPreset_ = false;
};
