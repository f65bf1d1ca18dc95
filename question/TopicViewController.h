#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/uikit/UIScrollViewDelegate.h"
#include "question/QuestionPages.h"
#include "service/ApiDelegate.h"

class Answer;
class HttpTask;
class MoviePlayerController;
class QuestionPage;
class Timer;
class Topic;
class UIButton;
class UIImageView;
class UILabel;
class UIProgressView;
class UIScrollView;
class UITapGestureRecognizer;
class UITextField;
struct Notification;

// The test screen: takes a paper with its ids and mode flags, shows one question page per
// question in a horizontal strip, runs the clock and the progress display, records the answers
// the pages report and, on the last question, submits them and opens the matching result
// screen. Shown in landscape.
class TopicViewController : public FLViewController,
                            public ApiDelegate,
                            public ApiErrorDelegate,
                            public UIScrollViewDelegate::DidScroll,
                            public UIScrollViewDelegate::DidEndDecelerating {
  public:
    TopicViewController();
    ~TopicViewController() override;

    // Hand-over values, set by the creator before the push.
    QW_PROPERTY(json, topicList, setTopicList)
    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, pid, setPid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    QW_PROPERTY(std::string, tPVCtitle, setTPVCtitle)
    // The mode word: none (first attempt), "错题再战" (re-challenge), "题目答案" (review).
    QW_PROPERTY(std::string, labtitleString, setLabtitleString)
    QW_PROPERTY(bool, isTest, setIsTest)
    QW_PROPERTY(bool, isTestReveal, setIsTestReveal)
    QW_PROPERTY(bool, isStandardAnswerHidden, setIsStandardAnswerHidden)
    QW_PROPERTY(bool, isFirstOrNot, setIsFirstOrNot)
    QW_PROPERTY(bool, isTopicList, setIsTopicList)
    // Non-empty: preset answers are on.
    QW_PROPERTY(std::string, questionAnswer, setQuestionAnswer)
    // Set: each page's preset is its own record's "UANSWER".
    QW_PROPERTY(std::string, indexString, setIndexString)
    // Set (and indexString not): each page's preset is its own record's "ANSWER".
    QW_PROPERTY(std::string, indexStr, setIndexStr)
    // Handed to fill-in pages; null for none.
    QW_PROPERTY(json, state, setState)
    QW_PROPERTY(std::string, backBoolString, setBackBoolString)
    QW_PROPERTY(bool, isCTZZ, setIsCTZZ)
    QW_PROPERTY(bool, isLocalUrl, setIsLocalUrl)
    QW_PROPERTY(int, score, setScore)

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;

    // Offered to the pages.
    void showPrev();
    // On the last question this finishes the paper, again on every call.
    void showNext();
    void callBackResult(bool correct, const std::string& myAnswer, int index);
    void setTopicVioce(const std::string& name, const std::string& type,
                       const std::shared_ptr<UIButton>& pause,
                       const std::shared_ptr<UIButton>& start);
    void DoTopicVioce();
    void DoTopicVioce1();
    void playVideo(const std::string& url);

    void backBtn(const id& sender);
    void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) override;
    // A swipe of the strip goes on or back as the page's own buttons would, where they may.
    void scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& scrollView) override;
    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;
    // The points report after a first attempt with wrong answers.
    void AfterDoingtestSendIntegrationToTeacher();

    // Asks the service for the online video of the question on show; its address plays.
    void getRemote();
    // A download finished: a video page on show looks again for its local file.
    void success();
    void fail();
    // The question's audio could not be read.
    void openFailed();

    // What the screen holds, for the pages and checks.
    int topicIndex() const { return topicIndex_; }
    int myTime() const { return myTime_; }
    // One element per question: its page while the screen keeps one (the question on show
    // and its neighbours), null otherwise.
    std::vector<std::shared_ptr<QuestionPage>> contentViewList() const;
    // How many pages the screen holds as views.
    int keptPageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<QuestionPage>& currentTopicView() const { return currentTopicView_; }
    const std::map<int, std::shared_ptr<Answer>>& answerList() const { return answerList_; }
    const std::shared_ptr<MoviePlayerController>& controller() const { return controller_; }
    const std::shared_ptr<HttpTask>& Jifenrequest() const { return Jifenrequest_; }

    // Outlets.
    std::shared_ptr<UILabel> labTitleTips;
    std::shared_ptr<UILabel> labPercenTage;
    std::shared_ptr<UILabel> labRatio;
    std::shared_ptr<UILabel> labTimes;
    std::shared_ptr<UIProgressView> progressStudy;
    std::shared_ptr<UIView> progressView;
    std::shared_ptr<UIScrollView> scrollContent;
    std::shared_ptr<UIScrollView> scrollBody;
    std::shared_ptr<UIImageView> taoBackgroundImageView;
    std::shared_ptr<UITextField> textInput;
    std::shared_ptr<UIImageView> topbackground;
    std::shared_ptr<UIView> topView;

  private:
    void asyncLoadDate();
    std::string titleLine() const;
    void filterPaper();
    void refleshMeterUI();
    void initScroll();
    std::shared_ptr<QuestionPage> getContentView(int index, const std::shared_ptr<Topic>& topic);
    std::shared_ptr<QuestionPage> newPage(int index, const std::shared_ptr<Topic>& topic);
    PageHandOver handOverFor(int index, const std::shared_ptr<Topic>& topic);
    // The preset answer of the page being made: a text (a number in its text form); nothing
    // when presets are off or the value is null or of any other kind.
    std::optional<std::string> presetAnswer() const;
    bool presetsOn() const;
    // The answer a record of the paper carries for its question ("ANSWER", or "UANSWER" with
    // an index string) as text; a list of letters is joined with ",".
    std::optional<std::string> recordedAnswer(int index) const;
    std::shared_ptr<Topic> topicAt(int index) const;
    int questionCount() const;
    double pageWidth() const;
    void scrollToCurrent(const std::string& animation);
    // The strip holds at most three pages side by side; these place them.
    int slotOf(int index) const;
    double offsetOf(int index) const;
    void placePage(int index, QuestionPage& page) const;
    void centreStrip();
    void dropFarPages();
    // Shows on a page made again what the pupil answered on it before.
    void restoreAnswer(int index, QuestionPage& page) const;

    void startClock();
    void stopClock();
    void freeTime();

    void keyboardWillShow(const Notification& notification);
    void keyboardWillHide(const Notification& notification);
    void tapGuesture(const id& sender);
    void CloseKeyboard();
    void dropKeyboard();
    CGRect bodyFrame(double y);
    double keyboardLift(double keyboardHeight);
    bool currentPageOffers(const std::string& outlet) const;

    void PlayTopicVioce();
    void StopTopicVioce();
    void stopPlayer();
    void movieFinishedCallback(const Notification& notification);

    // The finish of the paper.
    void finish(const std::string& finishingTime);
    std::string submissionList(bool checkpoint) const;
    void showScore(const json& payload, bool afterFirstAttempt);
    void pushResult(const json& record);
    void pushRefight(const json& record);
    void pushCTZZ(const json& record);
    void pushScoreScreen(const std::string& className, const json& record);
    void setSubmitEnabled(bool enabled);
    void pointsAnswered(const std::shared_ptr<HttpTask>& task, const json* answer);
    void pointsFailed(const std::shared_ptr<HttpTask>& task);

    std::shared_ptr<TopicViewController> me() { return self<TopicViewController>(); }

    // The pages kept as views, by question index.
    std::map<int, std::shared_ptr<QuestionPage>> pages_;
    // The question the strip's slots are placed around.
    int stripIndex_ = 0;
    int topicIndex_ = 0;
    std::shared_ptr<QuestionPage> currentTopicView_;
    int myTime_ = 0;
    std::shared_ptr<Timer> timerTopic;
    std::map<int, std::shared_ptr<Answer>> answerList_;
    std::shared_ptr<Answer> answer;
    bool keyboardIsShow = false;
    std::shared_ptr<UITapGestureRecognizer> tap;
    std::string listenStr;
    std::shared_ptr<UIButton> btnPauseTopicVoice;
    std::shared_ptr<UIButton> btnStartTopicVoice;
    std::shared_ptr<MoviePlayerController> controller_;
    std::shared_ptr<HttpTask> Jifenrequest_;
    bool presetsOn_ = false;
    // Set once a video page was made: the clock and the progress view stay hidden.
    bool videoShown_ = false;
    // Where the checkpoint paper's answers are.
    enum class Checkpoint { Open, Sending, Taken };
    Checkpoint checkpoint_ = Checkpoint::Open;
};
