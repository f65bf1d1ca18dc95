/*
 * Opens papers of fill-in questions in the topic screen and checks how the page judges, marks and
 * reports a text answer. An answer reaches the page in two ways: typed into the field and
 * submitted with the button, or handed to the screen when it opens, in which case the page submits
 * by itself. Both ways end in the same places, the page's labels and marks and the screen's record
 * for the question, a pair of result code and text. Each table row goes back to the root
 * controller and opens a new paper, so no row builds on the page of another.
 */
#include "question/ContentFillView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class ContentFillViewTest : public TopicScreenFixture {
  protected:
    // All n questions share one answer and one type; only the ids differ. Ids count from 1 while
    // records count from 0, so recorded(0) belongs to F1.
    static json paper(int n, const json& answer = "abc", int qtype = 4) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back(record(qtype, "F" + std::to_string(i), answer));
        return list;
    }
    std::shared_ptr<ContentFillView> current() { return shown<ContentFillView>(); }

    // Acts on whichever page is on show at the time of the call. A failed ASSERT here leaves this
    // helper only; the calling test runs on.
    void submit(const std::string& text) {
        auto page = current();
        ASSERT_TRUE(page);
        page->field->setText(text);
        tapView(page->btnReplyPost);
    }
};

TEST_F(ContentFillViewTest, ASubmitComparesTheFieldWithTheStandardAnswer) {
    struct Case {
        int qtype;
        json standard;
        std::string typed;
        bool correct;
        std::string standardLine;
        std::string line;
    };
    // A list is judged by type. For type 10 the line joins the entries with commas, yet in these
    // rows only the first entry counts: with x and y, "x" is right and "y" wrong. For type 4 the
    // entries are joined without a separator, so b and c ask for "bc". An empty answer is shown as
    // two spaces between the brackets, while the record keeps the empty string.
    const std::vector<Case> table = {
        {4, "abc", "abc", true, "正确答案：(abc)", "我的答案：(abc)"},
        {4, "abc", "abc ", false, "正确答案：(abc)", "我的答案：(abc )"},  // not trimmed
        {10, json::array({"x", "y"}), "x", true, "正确答案：(x,y)", "我的答案：(x)"},
        {10, json::array({"x", "y"}), "y", false, "正确答案：(x,y)", "我的答案：(y)"},
        {10, json::array({"", "y", ""}), "", true, "正确答案：(,y,)", "我的答案：(  )"},
        {4, json::array({"b", "c"}), "bc", true, "正确答案：(bc)", "我的答案：(bc)"},
        {4, json::array({"b", "c"}), "b", false, "正确答案：(bc)", "我的答案：(b)"},
        {4, "", "", true, "正确答案:", "我的答案：(  )"},  // no standard answer: judged by state
        {4, "", "t", false, "正确答案:", "我的答案：(t)"},
        {4, nullptr, "", false, "正确答案:", "我的答案：(  )"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.standard.dump() + " '" + c.typed + "'");
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, c.standard, c.qtype));
        auto page = current();
        ASSERT_TRUE(page);
        // The standard line is already filled in before the submit, though the view holding the
        // analysis is still hidden.
        EXPECT_EQ(page->labResolveCorrect->text(), c.standardLine);
        EXPECT_TRUE(page->viewResolveContent->isHidden());
        EXPECT_EQ(page->reportCount(), 0);
        submit(c.typed);
        EXPECT_EQ(page->labReplyTitle->text(), c.line);
        EXPECT_EQ(page->imgReplyCorrect->isHidden(), !c.correct);
        EXPECT_EQ(page->imgReplyWrong->isHidden(), c.correct);
        ASSERT_TRUE(recorded(0));
        EXPECT_EQ(*recorded(0), std::make_pair(c.correct ? 1 : 0, c.typed));
    }
}

TEST_F(ContentFillViewTest, AHandedOverAnswerOrStateSubmitsOnceByItself) {
    struct Case {
        std::string preset;  // empty: none
        json state;
        bool test;
        std::string field;
        int reports;
        bool correct;
        bool hidden = false;  // the standard answer hidden, as in a re-challenge
    };
    // The text decides, not the state handed over with it: "abd" with state 1 is still recorded as
    // 0 against the standard "abc". A state without a text is enough to trigger the submit, which
    // then records an empty answer.
    const std::vector<Case> table = {
        {"abc", nullptr, false, "abc", 1, true},  // review
        {"abd", 1, true, "abd", 1, false},        // re-challenge
        {"abd", 1, true, "abd", 1, false, true},  // re-challenge, nothing given away
        {"", 0, true, "", 1, false},              // a state number alone
        {"", nullptr, false, "", 0, false},       // first attempt: nothing happens
        {"", nullptr, true, "", 0, false, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.preset + " " + c.state.dump() + " " + std::to_string(c.test));
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(2), [&](TopicViewController& s) {
            s.setQuestionAnswer(c.preset);
            s.setState(c.state);
            s.setIsTest(c.test);
            s.setIsStandardAnswerHidden(c.hidden);
        });
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->field->text(), c.field);
        EXPECT_EQ(page->reportCount(), c.reports);
        // A submit normally opens the analysis; the row with the hidden standard answer reports
        // once and still keeps it closed.
        EXPECT_EQ(page->viewResolveContent->isHidden(), c.reports == 0 || c.hidden);
        // In test mode the automatic submit lets the pupil go on at once.
        EXPECT_EQ(page->btnNext->isEnabled(), !c.test || c.reports > 0);
        EXPECT_TRUE(page->imgReplyCorrect->isHidden() || !c.test);
        // Without a report there is no record to read, so the remaining checks would dereference
        // an empty value.
        if (c.reports == 0) {
            EXPECT_FALSE(recorded(0));
            continue;
        }
        if (!c.preset.empty()) {
            EXPECT_EQ(page->labReplyTitle->text(), "我的答案：(" + c.preset + ")");
        }
        ASSERT_TRUE(recorded(0));
        EXPECT_EQ(*recorded(0), std::make_pair(c.correct ? 1 : 0, c.field));
    }
}

// The empty list leaves nothing to compare with, so the preset "p" takes the place of the standard
// answer, for the automatic submit and for later ones typed by hand.
TEST_F(ContentFillViewTest, WithAnEmptyStandardListOnlyThePresetAnswerIsRight) {
    open(paper(1, json::array(), 10), [](TopicViewController& s) { s.setQuestionAnswer("p"); });
    auto page = current();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->labResolveCorrect->text(), "正确答案:");
    EXPECT_TRUE(page->state());
    EXPECT_EQ(recorded(0)->first, 1);
    submit("q");
    EXPECT_FALSE(page->state());
    EXPECT_EQ(*recorded(0), std::make_pair(0, std::string("q")));
    submit("p");
    // The code depends on what came before: the first "p" gives 1, "q" gives 0, and "p" after that
    // wrong answer gives 2 instead of 1. The text is replaced each time, and each of the three
    // submits counts as a report.
    EXPECT_EQ(*recorded(0), std::make_pair(2, std::string("p")));
    EXPECT_EQ(page->reportCount(), 3);
}

}  // namespace
