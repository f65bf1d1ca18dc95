/*
 * Finishes papers on the test screen and checks what reaches the standin service and which screen
 * follows. A test opens seeded questions with the settings of a mode, answers them, and the last
 * Next triggers the submit; the requests are then read back by method name with sent, and the
 * screen reached with top. A first attempt is saved and scored and leads to the result or the
 * refight screen. A re-challenge sends a replay under the attempt id handed in, and the checkpoint
 * paper is sent while its screen stays. Faults set on the service cover the failing paths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "challenge/QWJ_CTZZViewController.h"
#include "challenge/QWJ_Refight_ViewController.h"
#include "challenge/QWJ_Result_ViewController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "standin/Fault.h"
#include "tests/question/TopicScreenFixture.h"
#include "util/DictionaryUtility.h"

namespace {

// Compared with the logged path, because the method name alone does not tell which address the
// points report went to.
constexpr const char* kPoints = "/yerapi/info/IntergralSys.ashx";

// The submitted list as {key: answer}, whatever its order.
std::map<std::string, std::string> answersOf(const json& fields) {
    // Text that does not parse, or is no array, gives an empty map, so the comparison in the test
    // fails instead of the parsing. For a duplicate key the last value stays.
    std::map<std::string, std::string> out;
    auto list = Json::parse(fields.value("result", ""));
    if (!list || !list->is_array()) return out;
    for (const auto& item : *list) out[item.value("k", "")] = item.value("v", "");
    return out;
}

// The two openers differ in what marks the mode: the first attempt has seqid "0", no mode word and
// isFirstOrNot true; the replay has seqid "9002", the word 错题再战 and isFirstOrNot false.
class TopicFinishTest : public TopicScreenFixture {
  protected:
    // 第2课 数的运算 taken for the first time: single choice, multiple choice, true/false,
    // fill in.
    void openMathFirstAttempt() {
        open(seededPaper("8110201"), [](TopicViewController& s) {
            s.setBmid("81102");
            s.setPsid("811021");
            s.setPid("8110201");
            // The result must carry an id of 10001 or more, so a screen that merely passed this
            // "0" on would be noticed.
            s.setSeqid("0");
            s.setTPVCtitle("第2课 数的运算");
            s.setIsTest(true);
            s.setIsTestReveal(true);
            s.setIsStandardAnswerHidden(true);
            s.setIsFirstOrNot(true);
        });
    }
    // The wrong questions of 第3课 (attempt 9002) with a single choice before them.
    void openEnglishReplay() {
        json paper = seededPaper("8110301");
        // The third question is left out; the keys expected in the replay test depend on this
        // choice.
        json replay = json::array({paper[0], paper[1], paper[3]});  // Q3001, Q3002, Q3004
        open(replay, [](TopicViewController& s) {
            s.setBmid("81103");
            s.setPsid("811031");
            s.setPid("8110301");
            s.setSeqid("9002");
            s.setTPVCtitle("第3课 英语小练习");
            s.setLabtitleString("错题再战");
            s.setIsTest(true);
            s.setIsTestReveal(true);
            s.setIsStandardAnswerHidden(true);
            s.setIsFirstOrNot(false);
        });
    }
    // Answers the questions from the one on show on as their pages would, each followed by
    // the page's Next; the last Next finishes.
    void answerRest(const std::vector<std::string>& answers) {
        for (const auto& text : answers) {
            // Records the answer directly, so the page's kind does not matter. The index is read
            // anew each time because showNext moves it: after one tapped question, three answers
            // go to indexes 1, 2 and 3, and the third showNext finishes a paper of four.
            screen->callBackResult(true, text, screen->topicIndex());
            screen->showNext();
        }
    }
    template <class Screen>
    std::shared_ptr<Screen> top() {
        // Lets a second pass first, so that a change of screen can take place. The cast gives null
        // when another kind of screen is on top, which the callers assert on.
        harness.advance(1);
        return std::dynamic_pointer_cast<Screen>(harness.topScreen());
    }
};

TEST_F(TopicFinishTest, FirstAttemptAllRightSubmitsWithClockAndWallTimeThenShowsTheResult) {
    openMathFirstAttempt();
    // These 95 seconds are what utime must report.
    harness.advance(95);
    tapOption("C");
    tapNext();
    answerRest({"A,B,D", "B", "3.14"});

    auto saved = sent("save.sj.result.jds");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["bmid"], "81102");
    EXPECT_EQ(saved[0]["psid"], "811021");
    EXPECT_EQ(saved[0]["pid"], "8110201");
    EXPECT_EQ(saved[0]["type"], "1");
    EXPECT_EQ(saved[0]["utime"], "95");
    // The expected text is made by the same formatter, so the test fixes the moment and the
    // pattern.
    EXPECT_EQ(saved[0]["stime"], DateFormatter::format(1400000000.0, "yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(saved[0]["token"], kUserId);
    // Each key is the paper id, an underscore and the question id; the checkpoint paper uses the
    // question id alone.
    EXPECT_EQ(answersOf(saved[0]), (std::map<std::string, std::string>{{"8110201_Q2001", "C"},
                                                                       {"8110201_Q2002", "A,B,D"},
                                                                       {"8110201_Q2003", "B"},
                                                                       {"8110201_Q2004", "3.14"}}));
    auto asked = sent("get.paper.score.bypid.aftertest");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["pid"], "8110201");
    EXPECT_EQ(asked[0]["token"], kUserId);

    auto result = top<QWJ_Result_ViewController>();
    ASSERT_TRUE(result) << harness.dump();
    EXPECT_EQ(result->bmid(), "81102");
    EXPECT_EQ(result->psid(), "811021");
    EXPECT_EQ(result->pid(), "8110201");
    EXPECT_EQ(result->groupTitle(), "第2课 数的运算");
    EXPECT_GE(std::stoll(result->seqid()), 10001);  // the new attempt's id, not the handed one
    EXPECT_EQ(intForKey(result->item(), "ERRORCOUNT"), 0);
    // A paper without wrong answers reports no points.
    EXPECT_TRUE(sent("B_Intergral_InterfTwo").empty());
    EXPECT_TRUE(harness.waitingIndicators().empty());
}

TEST_F(TopicFinishTest, FirstAttemptWithWrongAnswersReportsPointsAndShowsTheRefight) {
    // The points report takes its userid from here, not from the token the other requests carry,
    // so it has to be set before the finish.
    UserDefaults::standard().set("UserID", "qwxm2014");
    openMathFirstAttempt();
    tapOption("A");
    tapNext();
    // With the tapped "A" these miss all four right answers (C; A,B,D; B; 3.14), hence the
    // ERRORCOUNT of 4 below.
    answerRest({"A", "A", "3"});

    auto points = sent("B_Intergral_InterfTwo");
    ASSERT_EQ(points.size(), 1u);
    // The whole object is compared, so an additional field would fail as well.
    EXPECT_EQ(points[0], (json{{"method", "B_Intergral_InterfTwo"},
                               {"src", "10"},
                               {"intergralid", "24"},
                               {"userid", "qwxm2014"}}));
    auto entries = standin.log().entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const json& e) { return e.value("path", "") == kPoints; }));

    auto refight = top<QWJ_Refight_ViewController>();
    ASSERT_TRUE(refight) << harness.dump();
    EXPECT_EQ(refight->qwj_Reflght_title(), "第2课 数的运算");
    EXPECT_EQ(refight->pid(), "8110201");
    EXPECT_GE(std::stoll(refight->seqid()), 10001);
    EXPECT_EQ(intForKey(refight->item(), "ERRORCOUNT"), 4);
    EXPECT_TRUE(harness.messages().empty());
}

TEST_F(TopicFinishTest, AFailedPointsReportShowsItsMessageOverTheRefight) {
    // Only the points report fails: the save and the score still work, and the refight screen must
    // come up all the same. An HTTP 500 shows the general network message, whereas an Error answer
    // shows the message it carries, as the later tests do.
    standin.setFault("B_Intergral_InterfTwo", Fault{.answer = Fault::Answer::Http500});
    openMathFirstAttempt();
    tapOption("A");
    tapNext();
    answerRest({"A", "A", "3"});
    ASSERT_TRUE(top<QWJ_Refight_ViewController>());
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"网络连接有误，请稍后重试！"});
}

TEST_F(TopicFinishTest, ThePointsReportGoesToTheSecondRootWhenFreeOfCharge) {
    for (int freeCharge : {0, 1}) {
        SCOPED_TRACE(freeCharge);
        navigation()->popToRootViewControllerAnimated(false);
        standin.log().clear();
        // Kept because the root is overwritten below; the second round reads it again, so it has
        // to be back in place by then.
        const std::string working = Settings::shared().pointsServiceRoot;
        // The root not chosen points where nothing answers.
        const std::string nowhere = "http://127.0.0.1:9/yerapi/info/IntergralSys.ashx";
        // For 0 the first root works and the second leads nowhere; for 1 it is the other way
        // round. The one logged report and the absence of a message thus show that the right root
        // was chosen.
        Settings::shared().pointsServiceRoot = freeCharge ? nowhere : working;
        Settings::shared().pointsServiceFreeChargeRoot = freeCharge ? working : nowhere;
        app()->setIsFreeCharge(freeCharge);
        openMathFirstAttempt();
        tapOption("A");
        tapNext();
        answerRest({"A", "A", "3"});
        EXPECT_EQ(sent("B_Intergral_InterfTwo").size(), 1u);
        ASSERT_TRUE(top<QWJ_Refight_ViewController>());
        EXPECT_TRUE(harness.messages().empty());
        Settings::shared().pointsServiceRoot = working;
        Settings::shared().pointsServiceFreeChargeRoot = working;
    }
}

TEST_F(TopicFinishTest, ReChallengeSendsTheReplayWithTheHandedAttemptAndRoutesOnErrorCount) {
    // The fill text answers Q3002 and the multiple one Q3004, while Q3001 gets "A" in both rounds.
    // allRight selects the screen to expect.
    struct Case {
        std::string fill, multiple;
        bool allRight;
    };
    // Still wrong first: the all-right replay leaves the attempt without wrong questions.
    for (const Case& c : {Case{"aple", "B,D", false}, Case{"apple", "B,D", true}}) {
        SCOPED_TRACE(c.fill);
        navigation()->popToRootViewControllerAnimated(false);
        standin.log().clear();
        openEnglishReplay();
        harness.advance(42);
        tapOption("A");
        tapNext();
        answerRest({c.fill, c.multiple});

        auto saved = sent("sava.sj.test.replay");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0]["bmid"], "81103");
        EXPECT_EQ(saved[0]["psid"], "811031");
        EXPECT_EQ(saved[0]["pid"], "8110301");
        EXPECT_EQ(saved[0]["type"], "1");
        EXPECT_EQ(saved[0]["utime"], "42");
        // A replay belongs to the attempt handed in, so both the save and the score request carry
        // 9002 and no new id appears.
        EXPECT_EQ(saved[0]["seqid"], "9002");
        EXPECT_EQ(saved[0]["token"], kUserId);
        EXPECT_FALSE(saved[0].contains("stime"));
        EXPECT_EQ(
            answersOf(saved[0]),
            (std::map<std::string, std::string>{
                {"8110301_Q3001", "A"}, {"8110301_Q3002", c.fill}, {"8110301_Q3004", c.multiple}}));
        // The score of a replay is asked for with its own method, which needs the attempt id
        // besides the paper id.
        auto asked = sent("get.paper.score.bypidandseqid.rechg");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["pid"], "8110301");
        EXPECT_EQ(asked[0]["seqid"], "9002");
        // Holds in the round with a wrong answer too, unlike in a first attempt.
        EXPECT_TRUE(sent("B_Intergral_InterfTwo").empty());

        if (c.allRight) {
            auto result = top<QWJ_Result_ViewController>();
            ASSERT_TRUE(result) << harness.dump();
            EXPECT_EQ(result->seqid(), "9002");
            EXPECT_EQ(result->groupTitle(), "第3课 英语小练习");
        } else {
            // Remaining wrong answers lead to a different screen than the refight of a first
            // attempt. Only "aple" is wrong, so the count is 1.
            auto wrong = top<QWJ_CTZZViewController>();
            ASSERT_TRUE(wrong) << harness.dump();
            EXPECT_EQ(wrong->seqid(), "9002");
            EXPECT_EQ(wrong->title(), "第3课 英语小练习");
            EXPECT_EQ(intForKey(wrong->item(), "ERRORCOUNT"), 1);
        }
    }
}

TEST_F(TopicFinishTest, TheCheckpointPaperSendsItsAnswersByQuestionIdAndNothingFollows) {
    ASSERT_TRUE(
        standin.state().pupils().signIn(PupilRegistry::Account::StudyNumber, kUserId, "xm2014ab"));
    storeToken("ok");
    open(seededPaper("8110401"), [](TopicViewController& s) {
        s.setBmid("81104");
        s.setPsid("811041");
        s.setPid("8110401");
        s.setTPVCtitle("闯关题");
        s.setIsTest(true);
        s.setIsStandardAnswerHidden(true);
        s.setIsFirstOrNot(true);
    });
    tapOption("A");
    tapNext();
    answerRest({"A"});
    EXPECT_TRUE(harness.waitingIndicators().empty());

    // Compares the full list of methods, which rules out a score request and a points report at
    // once.
    EXPECT_EQ(methods(), std::vector<std::string>{"save.st.result"});
    auto saved = sent("save.st.result");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["bmid"], "81104");
    // The other submits send type "1".
    EXPECT_EQ(saved[0]["type"], "2");
    EXPECT_EQ(answersOf(saved[0]),
              (std::map<std::string, std::string>{{"Q4001", "A"}, {"Q4002", "A"}}));
    EXPECT_EQ(top<TopicViewController>(), screen);
}

// Two taps on 提交 send the paper once; the pupil sees that it went, and a failure gives the
// submit back.
TEST_F(TopicFinishTest, TheCheckpointPaperIsSentOnceAndThePupilSeesThatItWent) {
    ASSERT_TRUE(
        standin.state().pupils().signIn(PupilRegistry::Account::StudyNumber, kUserId, "xm2014ab"));
    storeToken("ok");
    for (bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        navigation()->popToRootViewControllerAnimated(false);
        standin.log().clear();
        if (failing)
            standin.setFault("save.st.result",
                             Fault{.answer = Fault::Answer::Error, .message = "提交失败"});
        // With a single question the first page is also the last, so its button reads 提交 at once.
        open(json::array({seededPaper("8110401")[0]}), [](TopicViewController& s) {
            s.setBmid("81104");
            s.setTPVCtitle("闯关题");
            s.setIsTest(true);
            s.setIsStandardAnswerHidden(true);
            s.setIsFirstOrNot(true);
        });
        tapOption("A");
        auto submit = current()->btnNext;
        ASSERT_EQ(submit->currentTitle(), "提交");
        ASSERT_TRUE(harness.checkTappable(submit));
        // Called directly, with no runUntilIdle before the second call, so that the second one
        // comes while the first send is still under way. It also reaches the handler although the
        // button is disabled by then, so the handler itself has to refuse it.
        current()->actNext(submit);
        EXPECT_FALSE(submit->isEnabled()) << "while the answers are on their way";
        current()->actNext(submit);  // a second tap, however it comes
        harness.runUntilIdle();
        // A failed request is logged too, so this is 1 in both rounds, and the retry after the
        // failure makes it 2.
        EXPECT_EQ(sent("save.st.result").size(), 1u);
        if (failing) {
            EXPECT_EQ(harness.messages(), std::vector<std::string>{"提交失败"});
            EXPECT_TRUE(submit->isEnabled());
            standin.clearFault("save.st.result");
            harness.advance(2);
            tapNext();
            harness.runUntilIdle();
            EXPECT_EQ(sent("save.st.result").size(), 2u);
        }
        EXPECT_TRUE(harness.showsText("答案已提交"));
        // After a success the button stays disabled, whereas after a failure it was enabled for
        // another try.
        EXPECT_FALSE(submit->isEnabled());
        EXPECT_EQ(top<TopicViewController>(), screen);
        harness.advance(2);
    }
}

// Title and question are those of the checkpoint tests, but with the mode word 错题再战 and an attempt
// id the paper goes out as a replay, with the paper id in its keys.
TEST_F(TopicFinishTest, AReChallengeOfTheCheckpointIsNoCheckpoint) {
    open(json::array({seededPaper("8110401")[0]}), [](TopicViewController& s) {
        s.setBmid("81104");
        s.setPsid("811041");
        s.setPid("8110401");
        s.setSeqid("1");
        s.setTPVCtitle("闯关题");
        s.setLabtitleString("错题再战");
        s.setIsTest(true);
    });
    tapOption("A");
    tapNext();
    auto saved = sent("sava.sj.test.replay");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(answersOf(saved[0]), (std::map<std::string, std::string>{{"8110401_Q4001", "A"}}));
    EXPECT_TRUE(sent("save.st.result").empty());
}

TEST_F(TopicFinishTest, AFailedScoreRequestShowsItsMessageAndFinishingAgainSubmitsAgain) {
    // The save itself succeeds here; only the request for the score fails.
    standin.setFault("get.paper.score.bypid.aftertest",
                     Fault{.answer = Fault::Answer::Error, .message = "成绩暂时查不到"});
    open(json::array({seededPaper("8110201")[0]}), [](TopicViewController& s) {
        s.setBmid("81102");
        s.setPsid("811021");
        s.setPid("8110201");
        s.setTPVCtitle("第2课 数的运算");
        s.setIsTest(true);
        s.setIsFirstOrNot(true);
    });
    tapOption("C");
    ASSERT_EQ(current()->btnNext->currentTitle(), "提交");
    tapNext();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"成绩暂时查不到"});
    // The failure has to clear the waiting indicator and leave the pupil on the paper, or there
    // would be no way to finish again.
    EXPECT_TRUE(harness.waitingIndicators().empty());
    EXPECT_EQ(top<TopicViewController>(), screen);

    standin.clearFault("get.paper.score.bypid.aftertest");
    harness.advance(2);
    tapNext();
    // Finishing again repeats the whole sequence, save included, so each method is logged twice,
    // the failed score request among them.
    EXPECT_EQ(sent("save.sj.result.jds").size(), 2u);
    EXPECT_EQ(sent("get.paper.score.bypid.aftertest").size(), 2u);
    // The other questions of the paper went unanswered.
    EXPECT_TRUE(top<QWJ_Refight_ViewController>()) << harness.dump();
}

TEST_F(TopicFinishTest, NothingIsSentWithoutAnswersOrInReview) {
    // No answer recorded.
    openMathFirstAttempt();
    // An empty list records nothing and does not move the page.
    answerRest({});
    // Four questions: three calls page on and the fourth finishes, with no answer recorded on the
    // way.
    for (int i = 0; i < 4; ++i) screen->showNext();
    harness.advance(5);
    EXPECT_EQ(screen->myTime(), 0);  // the clock stopped at the finish
    EXPECT_TRUE(methods().empty());

    // Review: the last page's Next reads 完成 and leaves without submitting.
    navigation()->popToRootViewControllerAnimated(false);
    open(json::array({seededPaper("8110201")[0]}), [](TopicViewController& s) {
        s.setPid("8110201");
        // This word marks the review; an answer is tapped below all the same, to show that even a
        // recorded one is not sent.
        s.setLabtitleString("题目答案");
        s.setIsTopicList(false);
    });
    tapOption("B");
    // The only question is already the last, so this is the finish, and the screen stays until the
    // button is tapped.
    screen->showNext();  // finishing in review records, builds nothing to send
    ASSERT_EQ(current()->btnNext->currentTitle(), "完成");
    tapNext();
    harness.advance(1);
    EXPECT_NE(harness.topScreen(), screen);
    // The log is not cleared between the two parts, so this covers both.
    EXPECT_TRUE(methods().empty());
}

}  // namespace
