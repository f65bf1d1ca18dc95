/*
 * Plays a section's challenge from the section list through the test screen to the re-fight,
 * wrong-question or result screen, and back to the list. The fixture opens the list, start taps a
 * row's button, answer works through the questions, and top then picks up whichever screen the
 * finished paper led to. The steps of a test build on each other: what a paper got wrong decides
 * the row's button title and which questions the next replay holds. Tests therefore hand a replay
 * answers for just the questions still open.
 */
#include <gtest/gtest.h>

#include <map>

#include "challenge/QWJ_CTZZViewController.h"
#include "challenge/QWJ_Refight_ViewController.h"
#include "challenge/QWJ_Result_ViewController.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "question/ContentChooseView.h"
#include "question/TopicViewController.h"
#include "tests/challenge/SectionScreenFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

using Answers = std::map<std::string, std::string>;

// 第1课, every kind: the right answer of each question that takes one.
const Answers kFullPaperRight = {{"Q1001", "B"},    {"Q1002", "A,C,E"},    {"Q1003", "A"},
                                 {"Q1004", "春风"}, {"Q1007", "我的短文"}, {"Q1010", "It's"},
                                 {"Q1011", "B"},    {"Q1012", "D"}};
// Row indexes for sectionRow and buttonTitle, not lesson ids: the paper behind row 1 is saved with
// pid 8110101.
constexpr int kFirstLesson = 1;
constexpr int kEnglishLesson = 4;

class MainRoadTest : public SectionScreenFixture {
  protected:
    void SetUp() override {
        SectionScreenFixture::SetUp();
        list = openBook();
    }

    // Taps the row's state button and takes the test screen it starts.
    std::shared_ptr<TopicViewController> start(int row) {
        auto cell = sectionRow(list, row);
        if (!cell) return nullptr;
        auto tapped = harness.tap(cell->challengeBtn_);
        // A fatal assertion cannot stand in a function that returns a value, so a failed tap is
        // noted here and the caller checks the returned screen.
        EXPECT_TRUE(tapped) << tapped.message;
        return top<TopicViewController>();
    }

    // Answers every question on show in turn: single-choice pages by taps on the option and
    // on Next, the other kinds as their pages report; questions without an answer are passed.
    void answer(const std::shared_ptr<TopicViewController>& test, const Answers& answers) {
        // Covers the null that start returns for a missing row. It leaves answer alone, not the
        // calling test, so callers assert on the next screen themselves.
        ASSERT_TRUE(test);
        const int count = static_cast<int>(test->topicList().size());
        for (int i = 0; i < count; ++i) {
            // Each pass must begin on its own page. A page that did not turn, or turned twice, is
            // caught here before an answer lands on the wrong question.
            ASSERT_EQ(test->topicIndex(), i);
            const std::string eqid = textForKey(test->topicList()[i], "EQID");
            auto given = answers.find(eqid);
            auto choice = std::dynamic_pointer_cast<ContentChooseView>(test->currentTopicView());
            if (choice && given != answers.end()) {
                tapOption(choice, given->second);
                auto next = harness.tap(choice->btnNext);
                ASSERT_TRUE(next) << next.message;
                // The tap on Next has already turned the page; falling through to showNext would
                // skip a question.
                continue;
            }
            // The first argument is no verdict on the answer: answerWithTwoWrong sends "A,C" for
            // Q1002 this way, with true, and the question still counts as wrong. A choice page
            // without a given answer skips this line too and is just passed by showNext.
            if (given != answers.end()) test->callBackResult(true, given->second, i);
            test->showNext();
            harness.runUntilIdle();
        }
    }
    void tapOption(const std::shared_ptr<ContentChooseView>& page, const std::string& letter) {
        for (const auto& button : page->optionButtons())
            if (button->currentTitle() == letter) {
                auto tapped = harness.tap(button);
                ASSERT_TRUE(tapped) << tapped.message;
                return;
            }
        // Ends tapOption alone; answer would still go on to tap Next.
        FAIL() << "no option " << letter;
    }

    // The first lesson's paper with two questions wrong: the road to the re-fight screen.
    void answerWithTwoWrong() {
        Answers firstTry = kFullPaperRight;
        // Part of a multiple choice is not enough: "A,C" against the right "A,C,E" counts as
        // wrong. With Q1004 this makes the two wrong questions the re-fight screen reports.
        firstTry["Q1002"] = "A,C";
        firstTry["Q1004"] = "春天";
        answer(start(kFirstLesson), firstTry);
    }

    // The screen on top as a person sees it: nothing over anything, every text readable.
    void checkLooks(const std::string& name) {
        // Pending screen changes have to finish first, or the check would measure a layout still
        // in motion.
        settle();
        auto look = LayoutCheck::of(*harness.window());
        look.picture(name);
        auto problems = look.problems();
        // Not fatal, so one crowded screen does not keep the later ones on the road from being
        // checked.
        EXPECT_TRUE(problems.empty()) << name << "\n" << LayoutCheck::describe(problems);
    }

    std::shared_ptr<QWJ_Section_ViewController> list;
};

TEST_F(MainRoadTest, EveryScreenOfTheRoadShowsNothingOverAnything) {
    navigation()->setNavigationBarHidden(true, false);  // as the sign-in screen leaves it
    checkLooks("section-list");
    answerWithTwoWrong();
    auto refight = top<QWJ_Refight_ViewController>();
    ASSERT_TRUE(refight) << harness.dump();
    checkLooks("refight");
    refight->fanhuiBtn(nullptr);
    settle();
    checkLooks("section-list-after");

    auto replay = start(kFirstLesson);
    ASSERT_TRUE(replay) << harness.dump();
    // Q1002 is put right and Q1004 stays wrong, so one of two is left. That leads to the
    // wrong-question screen instead of the result.
    answer(replay, {{"Q1002", "A,C,E"}, {"Q1004", "春天"}});
    auto ctzz = top<QWJ_CTZZViewController>();
    ASSERT_TRUE(ctzz) << harness.dump();
    checkLooks("wrong-questions");

    ctzz->cuoTiZaiZhanBtn(nullptr);
    auto again = top<TopicViewController>();
    ASSERT_TRUE(again) << harness.dump();
    answer(again, {{"Q1004", "春风"}});
    ASSERT_TRUE(top<QWJ_Result_ViewController>()) << harness.dump();
    checkLooks("result");
}

TEST_F(MainRoadTest, AnAllRightPaperOfEveryKindEndsOnTheResultAndPassesTheSection) {
    auto test = start(kFirstLesson);
    ASSERT_TRUE(test) << harness.dump();
    EXPECT_EQ(test->topicList().size(), 12u);  // kinds 1 to 12; the video-only kind 13 is left out
    // Twelve questions but eight answers in kFullPaperRight: at least four are passed unanswered,
    // and the error count must still be 0.
    answer(test, kFullPaperRight);

    auto result = top<QWJ_Result_ViewController>();
    ASSERT_TRUE(result) << harness.dump();
    EXPECT_EQ(intForKey(result->item(), "ERRORCOUNT"), 0);
    EXPECT_EQ(result->groupTitle(), "第1课 诗词综合挑战");
    EXPECT_EQ(result->challengeScoreLab->text(), textForKey(result->item(), "SCORE"));
    auto saved = sent("save.sj.result.jds");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["pid"], "8110101");
    EXPECT_EQ(saved[0]["bmid"], "81101");

    result->fanhuiBtn(nullptr);
    settle();
    ASSERT_EQ(harness.topScreen(), list);
    EXPECT_EQ(buttonTitle(list, kFirstLesson), "已过关");

    // start does not fit here, as it expects a test screen: the button of a passed section opens
    // the paper's ranking instead.
    harness.tap(sectionRow(list, kFirstLesson)->challengeBtn_);
    auto order = top<QWJ_SJChallenge_Order>();
    ASSERT_TRUE(order) << harness.dump();
    EXPECT_EQ(order->myType(), 2);
    EXPECT_EQ(order->keyStr(), "8110101");
    // The ranking carries the attempt just finished, the one its review button would need.
    EXPECT_EQ(order->seqid(), result->seqid());
}

TEST_F(MainRoadTest, WrongAnswersGoThroughTheRefightAndTheWrongQuestionsToThePass) {
    answerWithTwoWrong();

    auto refight = top<QWJ_Refight_ViewController>();
    ASSERT_TRUE(refight) << harness.dump();
    EXPECT_EQ(refight->challengeWrongNumLab->text(), "2");
    refight->fanhuiBtn(nullptr);
    settle();
    ASSERT_EQ(harness.topScreen(), list);
    EXPECT_EQ(buttonTitle(list, kFirstLesson), "错题再战");

    // One still wrong: the wrong-question screen.
    auto replay = start(kFirstLesson);
    ASSERT_TRUE(replay) << harness.dump();
    EXPECT_EQ(replay->labtitleString(), "错题再战");
    // A replay goes on with the same attempt instead of opening a new one, which is why the review
    // further down can show answers from different rounds.
    EXPECT_EQ(replay->seqid(), refight->seqid());
    ASSERT_EQ(replay->topicList().size(), 2u);
    answer(replay, {{"Q1002", "A,C,E"}, {"Q1004", "春天"}});
    auto ctzz = top<QWJ_CTZZViewController>();
    ASSERT_TRUE(ctzz) << harness.dump();
    EXPECT_EQ(ctzz->challengeWrongNumLab->text(), "1");

    // Its own re-challenge, all right: the result.
    ctzz->cuoTiZaiZhanBtn(nullptr);
    auto again = top<TopicViewController>();
    ASSERT_TRUE(again) << harness.dump();
    ASSERT_EQ(again->topicList().size(), 1u);
    answer(again, {{"Q1004", "春风"}});
    auto result = top<QWJ_Result_ViewController>();
    ASSERT_TRUE(result) << harness.dump();

    // The review of the attempt, with the answers given.
    result->lookBiaoZhunBtn(nullptr);
    auto review = top<TopicViewController>();
    ASSERT_TRUE(review) << harness.dump();
    EXPECT_EQ(review->labtitleString(), "题目答案");
    EXPECT_EQ(review->questionAnswer(), "B");
    std::map<std::string, std::string> recorded;
    for (const auto& record : review->topicList())
        recorded[textForKey(record, "EQID")] = textForKey(record, "UANSWER");
    // Q1001 and Q1012 were answered in the first round and were not part of the replays, so their
    // answers must have been kept with the attempt.
    EXPECT_EQ(recorded["Q1001"], "B");
    EXPECT_EQ(recorded["Q1012"], "D");
    // The review lies over the result screen and has to go before the result's own back button is
    // used.
    navigation()->popViewControllerAnimated(false);
    settle();

    // Back below the last test screen: the wrong-question screen; then to the list.
    result->backBtn(nullptr);
    settle();
    EXPECT_EQ(harness.topScreen(), ctzz);
    ctzz->fanhuiBtn(nullptr);
    settle();
    ASSERT_EQ(harness.topScreen(), list);
    EXPECT_EQ(buttonTitle(list, kFirstLesson), "已过关");
}

TEST_F(MainRoadTest, TheRefightsReChallengeAllRightEndsOnTheResultAndBackLeadsToIt) {
    Answers firstTry = kFullPaperRight;
    // One wrong answer, "A" for "B", is enough to end on the re-fight screen.
    firstTry["Q1011"] = "A";
    answer(start(kFirstLesson), firstTry);
    auto refight = top<QWJ_Refight_ViewController>();
    ASSERT_TRUE(refight) << harness.dump();

    // Starts the replay from the re-fight screen itself, not from the list row, so that screen
    // stays below and is where back must lead.
    refight->cuoTiZaiZhanBtn(nullptr);
    auto replay = top<TopicViewController>();
    ASSERT_TRUE(replay) << harness.dump();
    answer(replay, {{"Q1011", "B"}});
    auto result = top<QWJ_Result_ViewController>();
    ASSERT_TRUE(result) << harness.dump();
    result->backBtn(nullptr);
    settle();
    EXPECT_EQ(harness.topScreen(), refight);
}

TEST_F(MainRoadTest, ASectionWithWrongQuestionsIsFoughtAgainFromItsRow) {
    // This section has wrong questions from the start, so no first round is played and the row
    // leads straight to the replay.
    EXPECT_EQ(buttonTitle(list, kEnglishLesson), "错题再战");
    auto replay = start(kEnglishLesson);
    ASSERT_TRUE(replay) << harness.dump();
    answer(replay, {{"Q3002", "apple"}, {"Q3004", "B,D"}});
    auto result = top<QWJ_Result_ViewController>();
    ASSERT_TRUE(result) << harness.dump();
    result->backBtn(nullptr);
    settle();
    ASSERT_EQ(harness.topScreen(), list);
    EXPECT_EQ(buttonTitle(list, kEnglishLesson), "已过关");
}

}  // namespace
