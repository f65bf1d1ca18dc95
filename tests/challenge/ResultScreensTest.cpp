#include <gtest/gtest.h>

#include <functional>

#include "challenge/QWJ_CTZZViewController.h"
#include "challenge/QWJ_Refight_ViewController.h"
#include "challenge/QWJ_Result_ViewController.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/UILabel.h"
#include "question/TopicViewController.h"
#include "standin/Fault.h"
#include "tests/challenge/SectionScreenFixture.h"

namespace {

// Picks the class that make builds. Refight and CTZZ screens are both handled as QWJ_ReplayScreen,
// so tests of the movable buttons and the re-challenge loop over those two and leave Result out.
enum class Kind { Result, Refight, CTZZ };

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::Result:
            return "result";
        case Kind::Refight:
            return "refight";
        case Kind::CTZZ:
            return "wrong-question";
    }
    // Reached only for a value outside the enum. With no default in the switch, a compiler can
    // warn when a new Kind has no name here.
    return "";
}

// SCORE and STARTSCORE differ (60 and 40), so a test can tell which of them a screen shows. Text
// and numbers are mixed, and the labels must show both as plain text. chargeTimes becomes
// CHGERRORTIME, which sets the button count on the replay screens: "2" gives three buttons and "0"
// gives two.
json scoreRecord(const std::string& chargeTimes = "1") {
    return {{"SCORE", "60"},
            {"STARTSCORE", 40},
            {"USETIME", "95"},
            {"ALLCOUNT", 128},
            {"POSITION", "17"},
            {"ERRORCOUNT", 2},
            {"CHGERRORTIME", chargeTimes},
            {"PID", "8110301"}};
}

// A score screen as the test screen makes it, with 第3课's ids and its attempt 9002.
std::shared_ptr<QWJ_ScoreScreen> make(Kind kind, const json& item = scoreRecord()) {
    // Each class takes its title through a setter of its own, so the screen is built under its
    // concrete type and only then held as the base, whose setters cover the ids and the record.
    std::shared_ptr<QWJ_ScoreScreen> screen;
    if (kind == Kind::Result) {
        auto result = std::make_shared<QWJ_Result_ViewController>();
        result->setGroupTitle("第3课 英语小练习");
        screen = result;
    } else if (kind == Kind::Refight) {
        auto refight = std::make_shared<QWJ_Refight_ViewController>();
        refight->setQwj_Reflght_title("第3课 英语小练习");
        screen = refight;
    } else {
        auto ctzz = std::make_shared<QWJ_CTZZViewController>();
        ctzz->setTitle("第3课 英语小练习");
        screen = ctzz;
    }
    screen->setBmid("81103");
    screen->setPsid("811031");
    screen->setPid("8110301");
    screen->setSeqid("9002");
    screen->setItem(item);
    return screen;
}

class ResultScreensTest : public SectionScreenFixture {
  protected:
    // Pushes the screen over a section list and a test screen, as after a paper.
    std::shared_ptr<QWJ_ScoreScreen> push(Kind kind, const json& item = scoreRecord()) {
        // The list goes both into the application and into the stack, because fanhuiBtn returns to
        // it only when it is stored and still on the stack.
        sections = std::make_shared<QWJ_Section_ViewController>();
        app()->setQwj_section_ViewController(sections);
        auto screen = make(kind, item);
        // Replaces the whole stack above the root, so repeated pushes in a loop do not pile up on
        // the screens of the round before.
        navigation()->setViewControllers({navigation()->viewControllers().front(), sections,
                                          std::make_shared<UIViewController>(), screen},
                                         false);
        settle();
        return screen;
    }
    // Null until the first push, and replaced by each later one.
    std::shared_ptr<QWJ_Section_ViewController> sections;
};

// The wrong-question screen shows STARTSCORE (40) where the other two show SCORE (60), and has no
// order label. The result screen has no wrong-count label.
TEST_F(ResultScreensTest, EachScreenShowsItsFiguresAsTheServiceSentThem) {
    struct Case {
        Kind kind;
        std::string score, wrong, people, order;
    };
    for (const Case& c :
         {Case{Kind::Result, "60", "", "128", "17"}, Case{Kind::Refight, "60", "2", "128", "17"},
          Case{Kind::CTZZ, "40", "2", "", ""}}) {
        SCOPED_TRACE(nameOf(c.kind));
        auto screen = make(c.kind);
        screen->view();
        EXPECT_EQ(screen->challengeScoreLab->text(), c.score);
        EXPECT_EQ(screen->challengeTimeLab->text(), "95");
        // A label that a screen lacks and a label with empty text both read as "" here. The checks
        // on the pointers themselves tell the two apart for the wrong count and the order.
        auto text = [](const std::shared_ptr<UILabel>& label) {
            return label ? label->text() : std::string();
        };
        EXPECT_EQ(text(screen->challengeWrongNumLab), c.wrong);
        EXPECT_EQ(static_cast<bool>(screen->challengeWrongNumLab), c.kind != Kind::Result);
        EXPECT_EQ(text(screen->challengePeopleLab), c.people);
        EXPECT_EQ(text(screen->challengeOrderLab), c.order);
        EXPECT_EQ(static_cast<bool>(screen->challengeOrderLab), c.kind != Kind::CTZZ);
    }
}

// The screen must report exactly one begin and one end, in that order. Comparing the whole vector
// also catches a doubled or swapped event.
TEST_F(ResultScreensTest, EachScreenReportsTheScorePageWhileShown) {
    for (Kind kind : {Kind::Result, Kind::Refight, Kind::CTZZ}) {
        SCOPED_TRACE(nameOf(kind));
        // The statistics object is shared and keeps its events, so the count taken before push
        // marks where this round starts.
        const size_t earlier = UsageStatistics::shared().events().size();
        push(kind);
        // Popping makes the screen disappear, which is what brings the end event.
        navigation()->popViewControllerAnimated(false);
        settle();
        std::vector<UsageStatistics::Event::Kind> seen;
        const auto events = UsageStatistics::shared().events();
        for (size_t i = earlier; i < events.size(); ++i)
            if (events[i].page == "挑战成绩界面") seen.push_back(events[i].kind);
        EXPECT_EQ(seen, (std::vector<UsageStatistics::Event::Kind>{
                            UsageStatistics::Event::Kind::PageBegin,
                            UsageStatistics::Event::Kind::PageEnd}));
    }
}

// Covers the replay screens at two widths and two heights. The outer buttons start 32 from the
// left, and the space left over becomes the gap, cut to whole points. For three buttons at width
// 375 that is 375 - 64 - 3 * 76 = 83, so a gap of 41 and starts at 32, 149 and 266. For two
// buttons it is 375 - 64 - 2 * 120 = 71, so the second starts at 32 + 120 + 71 = 223.
TEST_F(ResultScreensTest, ButtonsTakeTheThreeOrTwoButtonFramesForTheWidthAndHeight) {
    struct Case {
        double width;
        std::string chargeTimes;
        std::vector<double> xs;  // shiPeiBtn_1, jiexiBtn (three only), shiPeiBtn_2
    };
    const std::vector<Case> cases = {
        {320, "2", {32, 122, 212}},
        {375, "2", {32, 149, 266}},
        {320, "0", {32, 168}},
        {375, "0", {32, 223}},
    };
    for (Kind kind : {Kind::Refight, Kind::CTZZ})
        for (const Case& c : cases)
            for (bool tall : {false, true}) {
                SCOPED_TRACE(std::string(nameOf(kind)) + " " + std::to_string(c.width) + " " +
                             c.chargeTimes + (tall ? " tall" : ""));
                // Set before the screen is built, since the frames are read straight after view()
                // with no later layout pass.
                UIScreen::mainScreen()->setBounds({{0, 0}, {c.width, tall ? 568.0 : 480.0}});
                auto screen = std::dynamic_pointer_cast<QWJ_ReplayScreen>(
                    make(kind, scoreRecord(c.chargeTimes)));
                screen->view();
                // The two positions are fixed, not measured from the bottom edge: a screen 88
                // points taller moves the buttons down by only 60.
                const double y = tall ? 464 : 404;
                const bool three = c.xs.size() == 3;
                const double w = three ? 76 : 120;
                // The first and last entries of xs belong to the outer buttons in both forms. Only
                // the middle entry, present when there are three, belongs to jiexiBtn.
                EXPECT_EQ(screen->shiPeiBtn_1->frame(), (CGRect{{c.xs[0], y}, {w, 36}}));
                EXPECT_EQ(screen->shiPeiBtn_2->frame(), (CGRect{{c.xs.back(), y}, {w, 36}}));
                // With two buttons jiexiBtn still exists but is hidden, so its frame is compared
                // only in the three-button form.
                EXPECT_EQ(screen->jiexiBtn->isHidden(), !three);
                if (three) {
                    EXPECT_EQ(screen->jiexiBtn->frame(), (CGRect{{c.xs[1], y}, {76, 36}}));
                }
                EXPECT_EQ(screen->chargeErrorCount(), three ? 2 : 0);
                EXPECT_EQ(screen->shiPeiView_1->frame().origin.y, tall ? 90 : 70);
            }
}

// The result screen's two buttons sit where the replay screens' two-button form has them at width
// 320, at 32 and 168. Only the vertical positions depend on the phone's height.
TEST_F(ResultScreensTest, TheResultScreenKeepsItsFileFramesAndMovesOnTallScreens) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        UIScreen::mainScreen()->setTallPhone(tall);
        auto screen = make(Kind::Result);
        screen->view();
        const double y = tall ? 464 : 404;
        EXPECT_EQ(screen->shiPeiBtn_1->frame(), (CGRect{{32, y}, {120, 36}}));
        EXPECT_EQ(screen->shiPeiBtn_2->frame(), (CGRect{{168, y}, {120, 36}}));
        EXPECT_EQ(screen->shiPeiView_1->frame().origin.y, tall ? 90 : 70);
    }
}

// backBtn goes two screens down, past the test to the screen that led to it, or one down when the
// stack is too short. fanhuiBtn goes to the stored section list if the stack holds it, however
// deep, and otherwise one down.
TEST_F(ResultScreensTest, BackAndReturnFindTheirScreensOrStepBackOnce) {
    using Stack = std::vector<std::shared_ptr<UIViewController>>;
    auto root = navigation()->viewControllers().front();
    auto home = std::make_shared<UIViewController>();
    auto list = std::make_shared<QWJ_Section_ViewController>();
    auto test1 = std::make_shared<UIViewController>();
    auto test2 = std::make_shared<UIViewController>();
    auto test3 = std::make_shared<UIViewController>();
    auto refight = make(Kind::Refight);
    auto ctzz = make(Kind::CTZZ);
    auto result = make(Kind::Result);
    struct Case {
        std::string name;
        Stack stack;
        bool back;  // backBtn: rather than fanhuiBtn:
        // What the application remembers as the section list. It may be null, or a list that is no
        // longer on the stack.
        std::shared_ptr<QWJ_Section_ViewController> stored;
        std::shared_ptr<UIViewController> lands;
    };
    // In the wrong-question case ctzz is at index 6, so back lands on index 4, which is refight,
    // and not on the list at index 2. In the two-rounds case return passes over six screens to
    // reach the list.
    const std::vector<Case> cases = {
        {"result back", {root, home, list, test1, result}, true, list, list},
        {"wrong-question back",
         {root, home, list, test1, refight, test2, ctzz},
         true,
         list,
         refight},
        {"short back", {root, result}, true, list, root},
        {"two rounds return",
         {root, home, list, test1, refight, test2, ctzz, test3, result},
         false,
         list,
         list},
        {"list gone return", {root, home, test1, result}, false, list, test1},
        {"nothing stored return", {root, home, list, test1, refight}, false, nullptr, test1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screens are shared between cases, so both the stored list and the full stack are set
        // anew before the button is pressed.
        app()->setQwj_section_ViewController(c.stored);
        navigation()->setViewControllers(c.stack, false);
        settle();
        auto top = std::dynamic_pointer_cast<QWJ_ScoreScreen>(c.stack.back());
        if (c.back) {
            top->backBtn(nullptr);
        } else {
            top->fanhuiBtn(nullptr);
        }
        settle();
        EXPECT_EQ(harness.topScreen(), c.lands);
        EXPECT_EQ(navigation()->viewControllers().back(), c.lands);
    }
}

// All three screens send the same request with the attempt's ids and open the test screen in its
// review form. Only the name of the button handler differs between the result screen and the
// replay screens.
TEST_F(ResultScreensTest, TheReviewOpensTheRecordedAttemptWithItsAnswers) {
    for (Kind kind : {Kind::Result, Kind::Refight, Kind::CTZZ}) {
        SCOPED_TRACE(nameOf(kind));
        standin.log().clear();
        auto screen = push(kind);
        if (auto result = std::dynamic_pointer_cast<QWJ_Result_ViewController>(screen)) {
            result->lookBiaoZhunBtn(nullptr);
        } else {
            std::dynamic_pointer_cast<QWJ_ReplayScreen>(screen)->chakanjiexiBtn(nullptr);
        }
        auto asked = sent("get.subject.myErrorRecord.bybmidandpsid.changetype2and4");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["bmid"], "81103");
        EXPECT_EQ(asked[0]["psid"], "811031");
        EXPECT_EQ(asked[0]["seqid"], "9002");
        EXPECT_EQ(asked[0]["pid"], "8110301");
        EXPECT_EQ(asked[0]["token"], kUserId);

        auto test = top<TopicViewController>();
        ASSERT_TRUE(test) << harness.dump();
        EXPECT_EQ(test->bmid(), "81103");
        EXPECT_EQ(test->psid(), "811031");
        // The request carries the pid, but the review screen is opened without one, unlike the
        // re-challenge, which hands it on.
        EXPECT_EQ(test->pid(), "");
        EXPECT_EQ(test->tPVCtitle(), "第3课 英语小练习");
        EXPECT_EQ(test->labtitleString(), "题目答案");
        EXPECT_EQ(test->indexString(), "index");
        EXPECT_EQ(test->questionAnswer(), "A");  // the first record's recorded answer
        EXPECT_EQ(test->state(), json(20));      // its recorded points
        // A review is neither a test nor a question list and shows the standard answers. The
        // re-challenge expects the opposite of these four flags.
        EXPECT_FALSE(test->isTest());
        EXPECT_FALSE(test->isTopicList());
        EXPECT_FALSE(test->isTestReveal());
        EXPECT_FALSE(test->isStandardAnswerHidden());
        ASSERT_EQ(test->topicList().size(), 5u);
        EXPECT_EQ(test->topicList()[1]["UANSWER"], "aple");
        EXPECT_TRUE(harness.waitingIndicators().empty());
    }
}

// Only the replay screens offer this. Its paper holds just the wrong questions, 2 here against the
// 5 records of the review.
TEST_F(ResultScreensTest, TheReChallengeOpensTheWrongQuestionsWithTheScreensIds) {
    for (Kind kind : {Kind::Refight, Kind::CTZZ}) {
        SCOPED_TRACE(nameOf(kind));
        standin.log().clear();
        auto screen = std::dynamic_pointer_cast<QWJ_ReplayScreen>(push(kind));
        screen->cuoTiZaiZhanBtn(nullptr);
        auto asked = sent("get.examquestion.info.ReCHG");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["pid"], "8110301");
        EXPECT_EQ(asked[0]["token"], kUserId);

        auto test = top<TopicViewController>();
        ASSERT_TRUE(test) << harness.dump();
        // bmid, psid and seqid are the values make gave the score screen, carried over to the test
        // screen.
        EXPECT_EQ(test->bmid(), "81103");
        EXPECT_EQ(test->psid(), "811031");
        EXPECT_EQ(test->pid(), "8110301");
        EXPECT_EQ(test->seqid(), "9002");
        EXPECT_EQ(test->tPVCtitle(), "第3课 英语小练习");
        EXPECT_EQ(test->labtitleString(), "错题再战");
        EXPECT_EQ(test->indexString(), "index");
        EXPECT_TRUE(test->isTest());
        EXPECT_TRUE(test->isTopicList());
        // False marks a repeat. The section list opens a first attempt with this flag true.
        EXPECT_FALSE(test->isFirstOrNot());
        EXPECT_TRUE(test->isTestReveal());
        EXPECT_TRUE(test->isStandardAnswerHidden());
        ASSERT_EQ(test->topicList().size(), 2u);
        EXPECT_EQ(test->topicList()[0]["EQID"], "Q3002");
    }
}

// Each screen answers to TESTLIST or to its own paper tag: replaytestPaper for Refight,
// CTZZtestPaper for CTZZ, none for Result. Under a foreign tag, or with a list that is empty,
// missing, null or not an array, it stays on top and only closes the indicator.
TEST_F(ResultScreensTest, AnswersWithoutRecordsOrForOtherTagsOnlyCloseTheIndicator) {
    // One usable question, so that a case with a foreign tag is turned down for its tag and not
    // for an empty paper.
    const json paper = json::array({{{"EQID", "Q1"}, {"QTYPE", 1}, {"BMID", "1"}}});
    struct Case {
        Kind kind;
        std::string tag;
        json payload;
    };
    const std::vector<Case> cases = {
        {Kind::Result, "TESTLIST", {{"SubjectErrorRecord", json::array()}}},
        {Kind::Result, "TESTLIST", json::object()},
        {Kind::Result, "replaytestPaper", {{"EQLIST", paper}}},
        {Kind::Refight, "TESTLIST", {{"SubjectErrorRecord", nullptr}}},
        {Kind::Refight, "replaytestPaper", {{"EQLIST", json::array()}}},
        {Kind::Refight, "CTZZtestPaper", {{"EQLIST", paper}}},
        {Kind::CTZZ, "CTZZtestPaper", {{"EQLIST", "none"}}},
        {Kind::CTZZ, "replaytestPaper", {{"EQLIST", paper}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + " " + c.tag + " " + c.payload.dump());
        auto screen = push(c.kind);
        // No request is sent here, so the indicator is raised by hand. The assertion after it
        // keeps the later check for no indicators from passing without meaning.
        screen->showLoding();
        ASSERT_FALSE(harness.waitingIndicators().empty());
        screen->loaded(c.payload, c.tag);
        settle();
        EXPECT_TRUE(harness.waitingIndicators().empty());
        EXPECT_EQ(harness.topScreen(), screen);
    }
}

// A null USCORE stays null in the state instead of turning into 0, while a null UANSWER becomes
// empty text. The review opens in spite of both.
TEST_F(ResultScreensTest, AReviewWithoutAScoreStateOpensWithNone) {
    auto screen = push(Kind::Refight);
    screen->loaded({{"SubjectErrorRecord", json::array({{{"EQID", "Q1"},
                                                         {"QTYPE", 1},
                                                         {"BMID", 81103},
                                                         {"PSID", "811031"},
                                                         {"UANSWER", nullptr},
                                                         {"USCORE", nullptr}}})}},
                   "TESTLIST");
    auto test = top<TopicViewController>();
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->state().is_null());
    EXPECT_EQ(test->questionAnswer(), "");
    EXPECT_EQ(test->bmid(), "81103");
}

// The result screen shows the service's message and closes its indicator at once. The refight
// screen shows nothing, and its indicator stays up until it times out.
TEST_F(ResultScreensTest, OnlyTheResultScreenTellsOfAFailedRequest) {
    // Set once and left in place, so the same fault answers both screens.
    standin.setFault("get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
                     Fault{.answer = Fault::Answer::Error, .message = "没有答题记录"});
    auto result = std::dynamic_pointer_cast<QWJ_Result_ViewController>(push(Kind::Result));
    result->lookBiaoZhunBtn(nullptr);
    settle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"没有答题记录"});
    EXPECT_TRUE(harness.waitingIndicators().empty());
    // Lets the first message run out. Otherwise the check below for no messages would still find
    // it.
    harness.advance(3);

    auto refight = std::dynamic_pointer_cast<QWJ_ReplayScreen>(push(Kind::Refight));
    refight->chakanjiexiBtn(nullptr);
    settle();
    EXPECT_TRUE(harness.messages().empty());
    EXPECT_FALSE(harness.waitingIndicators().empty());
    // Nothing in the refight screen's failure path closes the indicator, so it goes only by its
    // own time limit, within these 60 seconds.
    harness.advance(60);
    EXPECT_TRUE(harness.waitingIndicators().empty());
}

}  // namespace
