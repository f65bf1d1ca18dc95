/*
 * Runs the screen that follows a scored attempt and leaves to its subclasses the figures, the
 * title, the button layout and the replay tag. takeScore() has to come before the view loads,
 * because viewDidLoad() fills the labels from the stored record. requestReview() and
 * requestReplay() each send a request under a tag, and loaded() uses that tag to choose
 * openReview() or openReplay(), which push a test screen. Of the two ways back, fanhuiBtn() aims
 * for the section list and backBtn() for the screen below the test screen.
 */
#include "challenge/QWJ_ScoreScreen.h"

#include <algorithm>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "challenge/QWJ_Section_ViewController.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "question/TopicViewController.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kPageName = "挑战成绩界面";
constexpr const char* kReviewTag = "TESTLIST";
// The list under the key when it has a first record; null otherwise, so that nothing opens.
const json* firstRecords(const json& payload, const char* key) {
    const json* list = objectForKeyNotNull(payload, key);
    // An empty list counts as no list, because handOverAnswers() and openReview() read records[0]
    // without checking.
    return list && list->is_array() && !list->empty() ? list : nullptr;
}

// "USCORE" as a number; null stays null.
json scoreState(const json& record) {
    const json* score = objectForKeyNotNull(record, "USCORE");
    if (!score) return nullptr;
    if (score->is_number()) return *score;
    // strtod stops at the first character that is not part of a number, so "90" gives 90 and an
    // empty text gives 0.
    if (score->is_string()) return std::strtod(score->get<std::string>().c_str(), nullptr);
    return nullptr;
}

// The hand-over the review and the re-challenge share.
void handOverAnswers(TopicViewController& test, const json& records) {
    const json& first = records[0];
    // The answer is set only when the record has one; otherwise the test screen keeps the value it
    // started with.
    if (objectForKeyNotNull(first, "UANSWER")) test.setQuestionAnswer(textForKey(first, "UANSWER"));
    test.setTopicList(records);
    test.setIndexString("index");
    json state = scoreState(first);
    // Null means that no score was recorded, which must not reach the test screen as a state.
    if (!state.is_null()) test.setState(state);
}

}  // namespace

const Outlets& QWJ_ScoreScreen::outlets() {
    using T = QWJ_ScoreScreen;
    static const Outlets table = {
        outlet("challengeScoreLab", &T::challengeScoreLab),
        outlet("challengeTimeLab", &T::challengeTimeLab),
        outlet("shiPeiView_1", &T::shiPeiView_1),
        outlet("shiPeiBtn_1", &T::shiPeiBtn_1),
        outlet("shiPeiBtn_2", &T::shiPeiBtn_2),
        action("fanhuiBtn:", &T::fanhuiBtn),
        action("backBtn:", &T::backBtn),
    };
    return table;
}

void QWJ_ScoreScreen::takeScore(const ScoreHandOver& handOver) {
    setBmid(handOver.bmid);
    setPsid(handOver.psid);
    setSeqid(handOver.seqid);
    setPid(handOver.pid);
    // The title goes through a virtual setter so that a subclass can keep it in a property of its
    // own, such as groupTitle of the result screen.
    setPaperTitle(handOver.title);
    setItem(handOver.record);
}

void QWJ_ScoreScreen::viewDidLoad() {
    FLViewController::viewDidLoad();
    // Each figure pairs a pointer to a label member with a key of the score record. A label that
    // is not connected is null and is skipped.
    for (const Figure& figure : figures())
        if (auto label = this->*figure.label) label->setText(textForKey(item_, figure.key));
    // The layout must come before the shift. QWJ_ReplayScreen sets its buttons to a fixed top of
    // 404, from which tall screens move them down by 60; in the other order the layout would undo
    // the move.
    layoutButtons();
    moveForTallScreen();
}

void QWJ_ScoreScreen::moveForTallScreen() {
    if (!isTallScreen()) return;
    moveDown(shiPeiView_1, 20);
    moveDown(shiPeiBtn_1, 60);
    moveDown(shiPeiBtn_2, 60);
    moveDown(jiexiBtn, 60);
}

void QWJ_ScoreScreen::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    UsageStatistics::shared().beginPage(kPageName);
}

void QWJ_ScoreScreen::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

// A section list no longer on the stack cannot be returned to: one step back instead.
void QWJ_ScoreScreen::fanhuiBtn(const id&) {
    auto navigation = navigationController();
    if (!navigation) return;
    // The section list is taken from the app delegate, so it may be null or belong to a screen
    // already popped; both cases fall through to the single step back.
    auto sections = AppDelegate::shared()->qwj_section_ViewController();
    const auto& stack = navigation->viewControllers();
    if (sections && std::find(stack.begin(), stack.end(), sections) != stack.end()) {
        navigation->popToViewController(sections, true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}

// The screen below the test screen; on a shorter stack, one step back.
void QWJ_ScoreScreen::backBtn(const id&) {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    // size() is unsigned, so with two screens size() - 3 would wrap round to a huge index; this
    // check has to stay ahead of the subtraction.
    if (stack.size() < 3) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    // Counted from the top, size - 1 is this screen and size - 2 the test screen. With four
    // screens on the stack the target is index 1, the second from the bottom.
    navigation->popToViewController(stack[stack.size() - 3], true);
}

void QWJ_ScoreScreen::requestReview() {
    showLoding();
    Api::init(self<QWJ_ScoreScreen>(), kReviewTag)
        ->qw_studyAnalysis(bmid_, psid_, AppDelegate::shared()->qw_userid(), seqid_, pid_);
}

void QWJ_ScoreScreen::requestReplay() {
    showLoding();
    // The paper asked for is the score record's own "PID", while the pid_ handed over goes to the
    // new test screen in openReplay(). The tag is virtual, so each kind of screen can name its
    // own.
    Api::init(self<QWJ_ScoreScreen>(), replayTag())
        ->qw_getReplayExamQuestionInfo(textForKey(item_, "PID"),
                                       AppDelegate::shared()->qw_userid());
}

void QWJ_ScoreScreen::loaded(const json& payload, const std::string& tag) {
    // Closing comes before the tag is looked at, so the indicator also goes away when the answer
    // holds no records and nothing opens.
    closeLoding();
    if (tag == kReviewTag) {
        if (const json* records = firstRecords(payload, "SubjectErrorRecord")) openReview(*records);
        return;
    }
    // An empty replay tag stands for a screen without a re-challenge; the check keeps an answer
    // with an empty tag from matching it.
    if (!replayTag().empty() && tag == replayTag()) {
        if (const json* records = firstRecords(payload, "EQLIST")) openReplay(*records);
    }
}

void QWJ_ScoreScreen::openReview(const json& records) {
    auto test = std::make_shared<TopicViewController>();
    test->initWithNibName("TopicViewController");
    // A review takes its ids from the answer's first record and sets neither pid nor seqid, unlike
    // the replay below.
    test->setBmid(textForKey(records[0], "BMID"));
    test->setPsid(textForKey(records[0], "PSID"));
    test->setTPVCtitle(paperTitle());
    handOverAnswers(*test, records);
    test->setIsTest(false);
    test->setIsTopicList(false);
    test->setIsStandardAnswerHidden(false);
    test->setLabtitleString("题目答案");
    test->setIsTestReveal(false);
    if (auto navigation = navigationController()) navigation->pushViewController(test, true);
}

void QWJ_ScoreScreen::openReplay(const json& records) {
    auto test = std::make_shared<TopicViewController>();
    test->initWithNibName("TopicViewController");
    // The replay is a new run at the paper, so it carries all four ids of this score screen
    // instead of those in the records.
    test->setBmid(bmid_);
    test->setPsid(psid_);
    test->setPid(pid_);
    test->setSeqid(seqid_);
    test->setTPVCtitle(paperTitle());
    handOverAnswers(*test, records);
    // The mode flags are the reverse of the review's: isTest, isTopicList, isStandardAnswerHidden
    // and isTestReveal are true here and false there. The standard answer therefore stays hidden
    // while the questions are fought again.
    test->setIsTest(true);
    test->setIsTopicList(true);
    test->setIsFirstOrNot(false);
    test->setIsStandardAnswerHidden(true);
    test->setLabtitleString("错题再战");
    test->setIsTestReveal(true);
    if (auto navigation = navigationController()) navigation->pushViewController(test, true);
}
