/*
 * Runs the page for questions with several answers inside a real topic screen, by tapping its
 * option buttons and its submit button. Ticks only change the page's own answer and its answer
 * line; the submit judges that answer and reports it to the screen, where recorded() reads it
 * back. An answer set before the page opens takes the same path without taps. Tests that try
 * several cases return to the root controller before each open, so that no page of the case before
 * is left.
 */
#include "question/ContentChooseMView.h"

#include <gtest/gtest.h>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class ContentChooseMViewTest : public TopicScreenFixture {
  protected:
    // The standard answer may be a list or one string, since the page has to accept both.
    // Questions are named M1, M2 and so on.
    static json paper(int n, const json& answer = json::array({"A", "C"}), int options = 4) {
        json list = json::array();
        for (int i = 1; i <= n; ++i)
            list.push_back(record(2, "M" + std::to_string(i), answer, {{"OPTIONSNUM", options}}));
        return list;
    }
    std::shared_ptr<ContentChooseMView> current() { return shown<ContentChooseMView>(); }

    // Taps the buttons one by one, so a letter given twice is ticked and then unticked. 'A' is
    // index 0, and at() throws for a letter beyond the options. The ASSERT leaves only this
    // helper, not the test that called it.
    void tick(const std::string& letters) {
        auto page = current();
        ASSERT_TRUE(page);
        for (char letter : letters) tapView(page->optionButtons().at(letter - 'A'));
    }
    // A state without an image gives an empty name, so a comparison fails with a readable message
    // and no null is followed.
    static std::string tickOf(const std::shared_ptr<UIButton>& button, unsigned state) {
        auto image = button->imageForState(state);
        return image ? image->name() : "";
    }
};

TEST_F(ContentChooseMViewTest, OptionsSitInTwoColumnsWhateverTheirNumber) {
    for (int options : {4, 6}) {
        SCOPED_TRACE(options);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, "A", options));
        const auto& buttons = current()->optionButtons();
        ASSERT_EQ(buttons.size(), static_cast<size_t>(options));
        for (int i = 0; i < options; ++i) {
            // Columns are 65 apart and rows 50: with six options, E (index 4) sits at (0, 100) and
            // F at (65, 100).
            EXPECT_EQ(buttons[i]->frame(), CGRectMake((i % 2) * 65, (i / 2) * 50, 60, 43)) << i;
            EXPECT_EQ(buttons[i]->currentTitle(), std::string(1, static_cast<char>('A' + i)));
            // The tick beside the letter, not stretched over it.
            EXPECT_FALSE(buttons[i]->currentBackgroundImage());
        }
        // One value for each option, "0" while it is not ticked, so the list grows with the number
        // of options.
        EXPECT_EQ(current()->replyValues(), std::vector<std::string>(options, "0"));
    }
}

// The steps build on each other. C is tapped before A, yet the line reads (A,C), because the
// letters are put together in option order and not in the order of the taps. Taking both away
// again leaves empty brackets.
TEST_F(ContentChooseMViewTest, TicksFollowOptionOrderAndReportNothing) {
    open(paper(1));
    auto page = current();
    struct Step {
        char tap;
        std::string line;
    };
    const std::vector<Step> steps = {{'C', "我的答案：(C)"},
                                     {'A', "我的答案：(A,C)"},
                                     {'A', "我的答案：(C)"},
                                     {'C', "我的答案：()"}};
    for (const Step& s : steps) {
        tick(std::string(1, s.tap));
        EXPECT_EQ(page->labReplyTitle->text(), s.line) << s.tap;
    }
    // After the steps C is unticked, so its plain image is checked first and the ticked one after
    // another tap.
    const auto& c = page->optionButtons()[2];
    EXPECT_EQ(tickOf(c, UIControlState::Normal), "btn_check_bg_n.png");
    tick("C");
    EXPECT_EQ(tickOf(c, UIControlState::Normal), "btn_checked_bg_n.png");
    EXPECT_EQ(tickOf(c, UIControlState::Highlighted), "btn_checked_bg_o.png");
    // Five taps and still no report: outside test mode, too, only the submit sends one.
    EXPECT_EQ(page->reportCount(), 0);
    EXPECT_FALSE(recorded(0));
}

// The confirmation shows: the submit button stays selected until the ticks change.
TEST_F(ContentChooseMViewTest, TheConfirmedTicksShowOnTheSubmitButton) {
    open(paper(2), [](TopicViewController& s) { s.setIsTest(true); });
    auto page = current();
    ASSERT_TRUE(page);
    tick("AC");
    EXPECT_FALSE(page->btnReplyPost->isSelected());
    tapView(page->btnReplyPost);
    EXPECT_TRUE(page->btnReplyPost->isSelected());
    EXPECT_EQ(page->btnReplyPost->currentTitle(), "√确定");
    // Any change of the ticks withdraws the confirmation, even though A and C are still ticked,
    // and the title loses its check mark.
    tick("B");
    EXPECT_FALSE(page->btnReplyPost->isSelected());
    EXPECT_EQ(page->btnReplyPost->currentTitle(), "确定");
}

// The same two letters count as right whatever order they were tapped in, and part of the standard
// answer counts as wrong. An empty answer is judged and reported as well, as wrong and with an
// empty string.
TEST_F(ContentChooseMViewTest, OnlyTheSubmitJudgesAndReports) {
    struct Case {
        json standard;
        std::string ticks;
        bool correct;
        std::string reported;
    };
    const std::vector<Case> table = {
        {json::array({"A", "C"}), "AC", true, "A,C"},
        {json::array({"A", "C"}), "CA", true, "A,C"},
        {"AC", "AC", true, "A,C"},  // met by the letters run together
        {json::array({"A", "C"}), "A", false, "A"},
        {json::array({"A", "C"}), "AA", false, ""},  // ticked and unticked: empty
        {json::array({"A", "C"}), "", false, ""},    // never ticked
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.standard.dump() + " " + c.ticks);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, c.standard));
        auto page = current();
        ASSERT_TRUE(page);
        tick(c.ticks);
        // An answer exists from the first tap on. "AA" leaves an empty one and "" leaves none,
        // though both report the same.
        EXPECT_EQ(page->myAnswer().has_value(), !c.ticks.empty());
        tapView(page->btnReplyPost);
        EXPECT_EQ(page->imgReplyCorrect->isHidden(), !c.correct);
        EXPECT_EQ(page->imgReplyWrong->isHidden(), c.correct);
        EXPECT_EQ(page->reportCount(), 1);
        ASSERT_TRUE(recorded(0));
        // The recorded pair holds 1 for right or 0 for wrong, then the letters joined by commas in
        // option order.
        EXPECT_EQ(*recorded(0), std::make_pair(c.correct ? 1 : 0, c.reported));
    }
}

// In test mode ticks alone leave Next closed and no mark shows; only the submit opens it.
TEST_F(ContentChooseMViewTest, InTestModeTicksAloneLeaveNextClosed) {
    enum Position { First, Middle, Last };
    struct Case {
        Position position;
        std::string ticks;
        bool submitted;
        bool nextEnabled;
    };
    const std::vector<Case> table = {
        {First, "ABCA", false, false}, {Last, "AC", false, false}, {Last, "AC", true, true}};
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.ticks);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(3), [&](TopicViewController& s) { s.setIsTest(true); });
        // The position doubles as the number of steps forward from the first page: 0, 1 or 2 in a
        // paper of three.
        for (int i = 0; i < static_cast<int>(c.position); ++i) screen->showNext();
        harness.runUntilIdle();
        auto page = current();
        ASSERT_TRUE(page);
        tick(c.ticks);
        if (c.submitted) tapView(page->btnReplyPost);
        EXPECT_EQ(page->btnNext->isEnabled(), c.nextEnabled);
        // Holds for the submitted case too, where "AC" is right: test mode does not reveal the
        // result.
        EXPECT_TRUE(page->imgReplyCorrect->isHidden());
    }
}

// Letters are read without regard to case, and those that name no option are dropped: with four
// options, "A,E" ticks only A. Whether the standard answer is hidden decides the rest. Hidden, the
// page reports nothing and waits for the pupil; shown, it reports once for each of its four
// options.
TEST_F(ContentChooseMViewTest, APresetAnswerTicksItsLettersAndAReviewReportsOncePerOption) {
    struct Case {
        std::string preset;
        bool standardHidden;
        std::string line;
        std::vector<std::string> values;
        int reports;
    };
    const std::vector<Case> table = {
        {"A,C", true, "我的答案：(A,C)", {"1", "0", "1", "0"}, 0},   // re-challenge
        {"a,c", false, "我的答案：(A,C)", {"1", "0", "1", "0"}, 4},  // review
        {"X", false, "我的答案：()", {"0", "0", "0", "0"}, 4},       // no option letter
        {"A,E", true, "我的答案：(A)", {"1", "0", "0", "0"}, 0},     // beyond the options
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.preset + " " + std::to_string(c.standardHidden));
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1), [&](TopicViewController& s) {
            // Set in the callback given to open(), so that the page already finds the answer when
            // it is filled.
            s.setQuestionAnswer(c.preset);
            s.setIsStandardAnswerHidden(c.standardHidden);
        });
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->replyValues(), c.values);
        EXPECT_EQ(page->labReplyTitle->text(), c.line);
        EXPECT_EQ(page->viewResolveContent->isHidden(), c.standardHidden);
        EXPECT_EQ(page->reportCount(), c.reports);
        EXPECT_EQ(recorded(0).has_value(), c.reports > 0);
    }
    // The last report of the review carries the whole answer.
    navigation()->popToRootViewControllerAnimated(false);
    open(paper(1), [](TopicViewController& s) { s.setQuestionAnswer("a,c"); });
    ASSERT_TRUE(recorded(0));
    EXPECT_EQ(recorded(0)->second, "A,C");
    // 0 stands for a wrong answer, and this one is right.
    EXPECT_NE(recorded(0)->first, 0);
}

TEST_F(ContentChooseMViewTest, APresetListIsJoinedWithCommas) {
    // A paper without questions: the screen serves only as the parent of the page that is loaded
    // and filled by hand below.
    open(json::array());
    auto load = InterfaceLoader::load("ContentChooseMView", nullptr);
    ASSERT_TRUE(load.ok()) << load.error;
    auto page = std::dynamic_pointer_cast<ContentChooseMView>(load.objects.front());
    ASSERT_TRUE(page);
    auto topic = std::make_shared<Topic>();
    topic->loadWithDictionary(paper(1)[0]);
    page->setIsStandardAnswerHidden(true);
    // The preset answer comes as a list here and not as a string, and must end in the same "A,C"
    // form that taps produce.
    page->update(screen, topic, 0, 1, false, json::array({"A", "C"}));
    harness.runUntilIdle();
    EXPECT_EQ(page->answer(), "A,C");
    EXPECT_EQ(page->labReplyTitle->text(), "我的答案：(A,C)");
}

}  // namespace
