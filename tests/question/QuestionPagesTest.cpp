/*
 * Tests what the question pages have in common: the table from kind to page class, keeping a page
 * when the pupil comes back, question audio, the Prev and Next buttons, failed loads and the
 * tall-screen layout. Most tests open a paper on the real screen and let it create the pages. The
 * failed-load test instead loads a page itself and gives it its question through the table's
 * update function, so that it can replace a load before the run loop finishes it. Table tests
 * return to the root controller before each row, to start from a new screen.
 */
#include "question/QuestionPages.h"

#include <gtest/gtest.h>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/ContentChooseMView.h"
#include "question/ContentChooseView.h"
#include "question/ContentFillView.h"
#include "question/ContentWhetherView.h"
#include "question/QuestionPage.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

// Pairs a standard answer for each kind with the matching way to give it, so that a test can run
// over several kinds without knowing their controls.
class QuestionPagesTest : public TopicScreenFixture {
  protected:
    // Looks the indicator up by its caption, so a change of that text has to be made here too.
    bool waiting() { return harness.findByText("请耐心等待...") != nullptr; }

    // These match what answer() gives: B for a choice, A and C for a multiple choice, false (B)
    // for true-or-false and "abc" for a fill-in, so the answers given are right ones.
    static json standardAnswer(int qtype) {
        if (qtype == 2) return json::array({"A", "C"});
        if (qtype == 4) return "abc";
        return "B";
    }

    // Answers the page on show as a pupil does: the option B, the options A and C submitted,
    // false, or "abc" submitted.
    void answer(QuestionPage& page) {
        // Casting the address gives null for a page of another class, where casting the reference
        // would throw.
        if (auto* one = dynamic_cast<ContentChooseView*>(&page)) {
            tapView(one->optionButtons().at(1));
        } else if (auto* many = dynamic_cast<ContentChooseMView*>(&page)) {
            tapView(many->optionButtons().at(0));
            tapView(many->optionButtons().at(2));
            tapView(many->btnReplyPost);
        } else if (auto* whether = dynamic_cast<ContentWhetherView*>(&page)) {
            tapView(whether->btnReplyWrong);
        } else if (auto* fill = dynamic_cast<ContentFillView*>(&page)) {
            fill->field->setText("abc");
            tapView(fill->btnReplyPost);
        } else {
            // FAIL returns from the function, which is why this helper has to return void. Rows
            // for the subjective, text and video kinds therefore keep `answered` false.
            FAIL() << "no answer on this page";
        }
    }

    // The option buttons a choice page made; none on other pages.
    static size_t optionCount(const QuestionPage& page) {
        if (auto* one = dynamic_cast<const ContentChooseView*>(&page))
            return one->optionButtons().size();
        if (auto* many = dynamic_cast<const ContentChooseMView*>(&page))
            return many->optionButtons().size();
        return 0;
    }
};

TEST_F(QuestionPagesTest, EveryKindFromOneToTwelveHasAPageThatLoadsFromItsFile) {
    const std::map<int, std::string> expected = {
        {1, "ContentChooseView"},     {2, "ContentChooseMView"},  {3, "ContentWhetherView"},
        {4, "ContentFillView"},       {5, "ContentVideoView"},    {6, "ContentTextView"},
        {7, "ContentSubjectiveView"}, {8, "ContentTextView"},     {9, "ContentTextView"},
        {10, "ContentFillView"},      {11, "ContentWhetherView"}, {12, "ContentChooseView"},
    };
    for (const auto& [kind, className] : expected) {
        SCOPED_TRACE(kind);
        const QuestionPageKind* row = QuestionPages::find(kind);
        // The row is dereferenced below, so a missing kind must stop the test here.
        ASSERT_TRUE(row);
        EXPECT_EQ(row->className, className);
        EXPECT_EQ(row->video, kind == 5);
        // The kinds without a revisit function are the ones whose pages take no answer: video (5)
        // and text (6, 8, 9).
        EXPECT_EQ(row->revisit == nullptr, kind == 5 || kind == 6 || kind == 8 || kind == 9);
        // The class name doubles as the name of the interface file, so the table, the file and the
        // class have to agree. The page must be the first top-level object in that file.
        auto load = InterfaceLoader::load(className, nullptr);
        ASSERT_TRUE(load.ok()) << load.error;
        ASSERT_FALSE(load.objects.empty());
        EXPECT_TRUE(std::dynamic_pointer_cast<QuestionPage>(load.objects.front()));
    }
    // The kinds just outside the range 1 to 12 give null rather than some default page.
    EXPECT_FALSE(QuestionPages::find(13));
    EXPECT_FALSE(QuestionPages::find(0));
}

TEST_F(QuestionPagesTest, ARevisitKeepsThePageAndItsAnswer) {
    open(json::array({record(3, "T1", "A"), record(3, "T2", "B")}));
    auto first = shown<ContentWhetherView>();
    ASSERT_TRUE(first);
    // The standard answer of T1 is A, so this is a wrong answer, and it has to survive the trip to
    // T2 and back.
    tapView(first->btnReplyWrong);
    screen->showNext();
    screen->showPrev();
    harness.runUntilIdle();
    // Compares pointers: the very same page object is shown again, not a new one filled with the
    // old answer.
    EXPECT_EQ(shown<ContentWhetherView>(), first);
    EXPECT_EQ(first->labReplyTitle->text(), "我的答案：(错误)");
    // Coming back must not report the answer a second time.
    EXPECT_EQ(first->reportCount(), 1);
    // One page for each question; the revisit added none.
    EXPECT_EQ(screen->contentViewList().size(), 2u);
}

TEST_F(QuestionPagesTest, QuestionAudioIsHandedToTheScreenWhichSwitchesTheButtons) {
    const std::string audio = R"(<embed flashvars="file=u3/a7.flv">)";
    // Kinds 2, 3, 4 and 7 each bring a different page class.
    for (int qtype : {2, 3, 4, 7}) {
        for (bool withAudio : {false, true}) {
            SCOPED_TRACE(std::to_string(qtype) + " " + std::to_string(withAudio));
            navigation()->popToRootViewControllerAnimated(false);
            open(json::array({record(qtype, "A1", "A", {{"QCONTENT", withAudio ? audio : ""}})}),
                 [](TopicViewController& t) { t.setIsStandardAnswerHidden(true); });
            auto start =
                std::dynamic_pointer_cast<UIButton>(harness.findByOutlet("btnStartTopicVoice"));
            auto pause =
                std::dynamic_pointer_cast<UIButton>(harness.findByOutlet("btnPauseTopicVoice"));
            if (!withAudio) {
                // A page without audio may lack the buttons altogether or keep them hidden; both
                // are accepted.
                EXPECT_TRUE(!start || start->isHidden());
                EXPECT_TRUE(!pause || pause->isHidden());
                continue;
            }
            ASSERT_TRUE(start && pause);
            EXPECT_FALSE(start->isHidden());
            EXPECT_TRUE(pause->isHidden());
            // Start and pause take turns: tapping start hides it and shows pause, and tapping
            // pause brings start back.
            tapView(start);
            EXPECT_TRUE(start->isHidden());
            EXPECT_FALSE(pause->isHidden());
            tapView(pause);
            EXPECT_FALSE(start->isHidden());
        }
    }
}

// Prev and Next on every kind of page: Prev hidden on the first question; the last Next titled
// with the page's done title, or "提交" in test mode; in test mode Next opens only once the
// question is answered, except on pages without an answer; a video page in test mode hides Prev.
TEST_F(QuestionPagesTest, NextAndPrevFollowKindModePositionAndAnswer) {
    // The values 0, 1 and 2 serve both as the number of steps to go forward and as the index of
    // the page.
    enum Position { First, Middle, Last };
    struct Case {
        int qtype;
        bool test;
        Position position;
        bool answered;
        bool prevHidden;
        bool nextEnabled;
        std::string nextTitle;
    };
    // Kind 1 as the last question shows the rules together: outside test mode Next is enabled and
    // reads "完成" with or without an answer; in test mode it reads "提交" and stays disabled until
    // the question is answered. A video page in test mode hides Prev even at the end, where a text
    // page shows it.
    const std::vector<Case> table = {
        {1, false, First, false, true, true, "下一题"},
        {1, false, Middle, false, false, true, "下一题"},
        {1, false, Last, false, false, true, "完成"},
        {1, false, Last, true, false, true, "完成"},
        {1, true, First, false, true, false, "下一题"},
        {1, true, First, true, true, true, "下一题"},
        {1, true, Middle, false, false, false, "下一题"},
        {1, true, Middle, true, false, true, "下一题"},
        {1, true, Last, false, false, false, "提交"},
        {1, true, Last, true, false, true, "提交"},
        {2, false, First, false, true, true, "下一题"},
        {2, false, Last, false, false, true, "完成"},
        {2, true, Middle, true, false, true, "下一题"},
        {2, true, Last, true, false, true, "提交"},
        {3, false, First, false, true, true, "下一题"},
        {3, false, Middle, false, false, true, "下一题"},
        {3, false, Last, false, false, true, "完成"},
        {3, true, First, false, true, false, "下一题"},
        {3, true, Middle, true, false, true, "下一题"},
        {3, true, Last, false, false, false, "提交"},
        {3, true, Last, true, false, true, "提交"},
        {4, false, First, false, true, true, "下一题"},
        {4, false, Last, false, false, true, "完成"},
        {4, true, First, false, true, false, "下一题"},
        {4, true, First, true, true, true, "下一题"},
        {4, true, Last, false, false, false, "提交"},
        {4, true, Last, true, false, true, "提交"},
        {7, false, First, false, true, true, "下一题"},
        {7, false, Last, false, false, true, "完成学习"},
        {7, true, First, false, true, false, "下一题"},
        {7, true, Last, false, false, false, "提交"},
        {6, false, First, false, true, true, "下一题"},
        {6, false, Last, false, false, true, "完成学习"},
        {6, true, First, false, true, true, "下一题"},
        {6, true, Middle, false, false, true, "下一题"},
        {6, true, Last, false, false, true, "提交"},
        {5, false, First, false, true, true, "下一题"},
        {5, false, Last, false, false, true, "完成学习"},
        {5, true, First, false, true, true, "下一题"},
        {5, true, Last, false, true, true, "提交"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.qtype) + " " + std::to_string(c.test) + " " +
                     std::to_string(c.position) + " " + std::to_string(c.answered));
        navigation()->popToRootViewControllerAnimated(false);
        json paper = json::array();
        // Three questions are the fewest that give a first, a middle and a last one.
        for (int i = 1; i <= 3; ++i)
            paper.push_back(record(c.qtype, "Q" + std::to_string(i), standardAnswer(c.qtype)));
        open(paper, [&](TopicViewController& s) { s.setIsTest(c.test); });
        // Goes forward through the screen, because in test mode the Next button of an unanswered
        // question is disabled.
        for (int i = 0; i < static_cast<int>(c.position); ++i) screen->showNext();
        harness.runUntilIdle();
        auto page = std::dynamic_pointer_cast<QuestionPage>(
            screen->contentViewList().at(static_cast<size_t>(c.position)));
        ASSERT_TRUE(page);
        // Only the page under test is answered; the questions before it were passed without an
        // answer.
        if (c.answered) answer(*page);
        EXPECT_EQ(page->btnPrev->isHidden(), c.prevHidden);
        EXPECT_EQ(page->btnNext->isEnabled(), c.nextEnabled);
        EXPECT_EQ(page->btnNext->currentTitle(), c.nextTitle);
    }
}

// A load that fails leaves every kind of page without its question and closes the waiting
// indicator; only the choice pages say so, once.
TEST_F(QuestionPagesTest, AFailedLoadLeavesThePageBlank) {
    struct Case {
        int qtype;
        bool analysisFails;  // else the question's load fails, replacing its first load
        bool message;
        bool indicator;  // the waiting indicator shows while the page loads
    };
    // On the choice pages a failure of either load gives the message: kinds 1 and 3 fail on the
    // question and kind 2 on the analysis.
    const std::vector<Case> table = {
        {1, false, true, false},  {2, true, true, false},  {3, false, true, false},
        {4, false, false, false}, {7, false, false, true}, {6, false, false, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.qtype);
        navigation()->popToRootViewControllerAnimated(false);
        // Notices left from an earlier row would spoil the exact comparison of messages below.
        NoticeBoard::clear();
        // An empty paper, so the screen serves only as the parent for the page made by hand below.
        open(json::array());
        const QuestionPageKind* row = QuestionPages::find(c.qtype);
        ASSERT_TRUE(row);
        auto load = InterfaceLoader::load(row->className, nullptr);
        ASSERT_TRUE(load.ok()) << load.error;
        auto page = std::dynamic_pointer_cast<QuestionPage>(load.objects.front());
        ASSERT_TRUE(page);
        // Stands in for the hand-over the screen would make: the parent, the loaded question and a
        // paper of one.
        PageHandOver handOver;
        handOver.parent = screen;
        handOver.topic = std::make_shared<Topic>();
        handOver.topic->loadWithDictionary(record(c.qtype, "Q1", "A"));
        handOver.count = 1;
        handOver.state = 1;  // a fill-in page would submit by itself after its layout pass
        row->update(*page, handOver);
        // Read before the run loop is drained, while the page's load is still pending.
        EXPECT_EQ(waiting(), c.indicator);
        auto failing = c.analysisFails ? page->webResolveDetail : page->webTopicContent;
        // Replaces the load in the chosen web view with one that fails. When that is the analysis
        // view, the question's own load is left alone, and the page must still stay blank.
        failing->loadRequest("ftp://127.0.0.1/q1.html");
        harness.runUntilIdle();
        // Comparing the whole list shows that the message came exactly once, or not at all.
        EXPECT_EQ(harness.messages(), c.message ? std::vector<std::string>{"内容加载失败！"}
                                                : std::vector<std::string>{});
        EXPECT_FALSE(waiting());
        // Blank means that the question and the reply panel stay hidden, no option buttons were
        // made and nothing was reported.
        EXPECT_TRUE(page->viewTopicContent->isHidden());
        EXPECT_TRUE(page->viewReplyContent->isHidden());
        EXPECT_EQ(optionCount(*page), 0u);
        EXPECT_EQ(page->reportCount(), 0);
    }
}

// The same helpers on the tall phone. The harness options are fixed for a whole fixture, so the
// taller screen needs its own class.
class QuestionPagesTallTest : public QuestionPagesTest {
  protected:
    HarnessOptions options() override {
        HarnessOptions tall;
        tall.tallPhone = true;
        return tall;
    }
};

TEST_F(QuestionPagesTallTest, OnATallScreenTheFirstAnsweringPageMovesItsReplyPanelRight) {
    struct Case {
        int qtype;
        CGRect laidOut;
    };
    // The expected frame here is that of the second page, as its interface file and layout place
    // it. The first page's panel goes to x = 568 - 288 = 280 for both kinds. For kind 3 the second
    // page gives 290, so that row tells the two positions apart; for kind 2 they are equal.
    const std::vector<Case> table = {{2, CGRectMake(280, 0, 175, 256)},
                                     {3, CGRectMake(290, 0, 175, 256)}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.qtype);
        navigation()->popToRootViewControllerAnimated(false);
        open(json::array({record(c.qtype, "P1", "A"), record(c.qtype, "P2", "A")}));
        screen->showNext();
        harness.runUntilIdle();
        // Runs any layout still pending, so the frames read below are the final ones.
        harness.window()->layoutIfNeeded();
        // Reads the reply panel of a page by its place in the paper, so the first page can be
        // measured while the second is on show.
        auto reply = [&](size_t i) {
            auto page = std::dynamic_pointer_cast<QuestionPage>(screen->contentViewList().at(i));
            return page->viewReplyContent->frame();
        };
        EXPECT_EQ(reply(0), CGRectMake(568 - 288, 0, 175, 256));
        EXPECT_EQ(reply(1), c.laidOut);
    }
}

}  // namespace
