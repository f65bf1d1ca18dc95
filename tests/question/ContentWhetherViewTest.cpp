/*
 * Checks the page for true-or-false questions, where a tap on one of two buttons is at once the
 * answer and its submission. The tapped button becomes the letter A for true or B for false, which
 * is compared with the standard letter, shown in words and recorded as a letter. A preset letter
 * can make the same choice when the page opens, but only while the standard answer may be shown.
 * The last test covers the untouched page: what stays hidden and how large its containers are.
 */
#include "question/ContentWhetherView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class ContentWhetherViewTest : public TopicScreenFixture {
  protected:
    // The default standard answer is B, so on a paper made without arguments the false button is
    // the right one.
    static json paper(int n, const json& answer = "B", int qtype = 3) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back(record(qtype, "T" + std::to_string(i), answer));
        return list;
    }
    std::shared_ptr<ContentWhetherView> current() { return shown<ContentWhetherView>(); }
};

TEST_F(ContentWhetherViewTest, EachTapJudgesMarksAndReports) {
    struct Case {
        json standard;
        bool tapTrue;
        bool test;
        std::string line;
        std::string letter;
        bool correct;
        std::string standardLine;
    };
    // With the standard "C", neither letter of the page fits: the standard line has empty brackets
    // and the tap on true is recorded as wrong with the letter A.
    const std::vector<Case> table = {
        {"B", false, false, "我的答案：(错误)", "B", true, "正确答案：(错误)"},
        {"B", true, false, "我的答案：(正确)", "A", false, "正确答案：(错误)"},
        {"A", true, false, "我的答案：(正确)", "A", true, "正确答案：(正确)"},
        {"A", false, true, "我的答案：(错误)", "B", false, "正确答案：(正确)"},
        {"C", true, false, "我的答案：(正确)", "A", false, "正确答案：()"},  // no usable answer
        {"A", true, true, "我的答案：(正确)", "A", true, "正确答案：(正确)"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.standard.dump() + " " + std::to_string(c.tapTrue) + std::to_string(c.test));
        navigation()->popToRootViewControllerAnimated(false);
        // Test rows use type 11 and the others type 3, so the table also shows that both types
        // open this page and are judged alike.
        open(paper(1, c.standard, c.test ? 11 : 3),
             [&](TopicViewController& s) { s.setIsTest(c.test); });
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->labResolveCorrect->text(), c.standardLine);
        tapView(c.tapTrue ? page->btnReplyCorrect : page->btnReplyWrong);
        EXPECT_EQ(page->labReplyTitle->text(), c.line);
        // In test mode both marks stay hidden, so the page does not tell the pupil the result,
        // though the record below still holds it. Otherwise exactly one of them shows.
        EXPECT_EQ(page->imgReplyCorrect->isHidden(), c.test || !c.correct);
        EXPECT_EQ(page->imgReplyWrong->isHidden(), c.test || c.correct);
        ASSERT_TRUE(recorded(0));
        EXPECT_EQ(*recorded(0), std::make_pair(c.correct ? 1 : 0, c.letter));
    }
}

TEST_F(ContentWhetherViewTest, APresetAnswerSelectsOnlyWhenTheStandardAnswerShows) {
    struct Case {
        std::string preset;
        bool standardHidden;
        bool reported;
        std::string line;
    };
    // The letter must match exactly: "a" and "1" leave the line at its bare prefix and report
    // nothing. A valid "A" is passed over too when the standard answer is hidden, so a pupil
    // trying again starts with no choice made.
    const std::vector<Case> table = {
        {"A", false, true, "我的答案：(正确)"},                                    // review
        {"B", false, true, "我的答案：(错误)"}, {"A", true, false, "我的答案："},  // re-challenge
        {"a", false, false, "我的答案："},  // lower case selects nothing
        {"1", false, false, "我的答案："},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.preset + " " + std::to_string(c.standardHidden));
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, "A"), [&](TopicViewController& s) {
            s.setQuestionAnswer(c.preset);
            s.setIsStandardAnswerHidden(c.standardHidden);
        });
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->labReplyTitle->text(), c.line);
        EXPECT_EQ(recorded(0).has_value(), c.reported);
        EXPECT_EQ(page->reportCount(), c.reported ? 1 : 0);
        // The analysis follows the hidden flag, not the selection: for "a" nothing is chosen or
        // reported, yet the analysis is open.
        EXPECT_EQ(page->viewResolveContent->isHidden(), c.standardHidden);
        // The standard answer is A throughout, so the preset itself tells which mark to expect: A
        // the correct one, B the wrong one, and none where nothing was selected.
        EXPECT_EQ(page->imgReplyCorrect->isHidden(), !c.reported || c.preset != "A");
        EXPECT_EQ(page->imgReplyWrong->isHidden(), !c.reported || c.preset != "B");
    }
}

TEST_F(ContentWhetherViewTest, AFirstAttemptHidesTheAnalysisAndKeepsTheContainerNarrow) {
    open(paper(2));  // the screen shows the standard answer, the page hides it all the same
    auto page = current();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isStandardAnswerHidden());
    EXPECT_TRUE(page->viewResolveContent->isHidden());
    EXPECT_FALSE(page->viewReplyContent->isHidden());
    EXPECT_EQ(page->viewTopicContent->frame().size.width, 288);
    EXPECT_EQ(page->viewTopicContent->frame().origin, CGPointMake(0, 0));
    const CGSize frame = page->scrollView->frame().size;
    // The content is one point larger than the frame each way, 321 by 401 for a frame of 320 by
    // 400. A scroll view has room to move only if its content exceeds its frame.
    EXPECT_EQ(page->scrollView->contentSize(), CGSizeMake(frame.width + 1, frame.height + 1));
    EXPECT_FALSE(harness.showsText("查看解析"));
    // No such button is on show, so the action is called directly; even then the analysis of a
    // first attempt stays closed.
    page->actShowResolve(nullptr);
    EXPECT_TRUE(page->viewResolveContent->isHidden());
}

}  // namespace
