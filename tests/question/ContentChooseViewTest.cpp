/*
 * Runs the page for questions with one answer, mostly inside a topic screen that holds several
 * such pages. Here a tap on an option is itself the answer: it sets the answer line and, outside
 * test mode, judges it and shows the mark, with no submit in between. The tests also cover how the
 * option buttons are laid out, what test mode hides, how a review scrolls, and a page whose parent
 * is not a topic screen. Tests with several cases return to the root controller before each one.
 */
#include "question/ContentChooseView.h"

#include <gtest/gtest.h>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWebView.h"
#include "question/Answer.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class ContentChooseViewTest : public TopicScreenFixture {
  protected:
    // B is the right answer to every question; the number of options can be set to 0 or below to
    // get pages with nothing to choose.
    static json paper(int n, int options = 4) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back(choice("Q" + std::to_string(i), "B", options));
        return list;
    }
};

// A question with nothing to choose opens Next at once in test mode, except on the last page.
TEST_F(ContentChooseViewTest, WithNothingToChooseNextOpensAtOnceInTestMode) {
    // Without options no tap could ever open Next, and the pupil would be held on the page. The
    // last page is the exception: its button hands the paper in, reads 提交 and stays closed.
    enum Position { First, Middle, Last };
    struct Case {
        Position position;
        int options;
        bool nextEnabled;
    };
    const std::vector<Case> table = {
        {Middle, 0, true}, {Last, 0, false}, {Middle, -1, true},  // a negative count is read as 0
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.position) + " " + std::to_string(c.options));
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(3, c.options), [&](TopicViewController& s) { s.setIsTest(true); });
        // Last is 2, so two steps lead to the third and last page.
        for (int i = 0; i < static_cast<int>(c.position); ++i) screen->showNext();
        harness.runUntilIdle();
        auto shown = current();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->btnNext->isEnabled(), c.nextEnabled);
        EXPECT_EQ(shown->btnNext->currentTitle(), c.position == Last ? "提交" : "下一题");
    }
}

// From five options the row is wider than the answer panel's holder, so it wraps there (the
// row itself: OptionGridTest).
TEST_F(ContentChooseViewTest, OptionsSitInAGridUpToFourAndInRowsFromFive) {
    // Up to four options stand in two columns, 70 apart and 50 down. From five they run in rows,
    // 52 apart: a fifth in the first row would reach from 209 to 249, so it starts the next row at
    // (1, 48).
    struct Case {
        int options;
        std::vector<CGRect> frames;
    };
    const std::vector<Case> table = {
        {4, {{{1, 10}, {40, 40}}, {{71, 10}, {40, 40}}, {{1, 60}, {40, 40}}, {{71, 60}, {40, 40}}}},
        {5,
         {{{1, 3}, {40, 40}},
          {{53, 3}, {40, 40}},
          {{105, 3}, {40, 40}},
          {{157, 3}, {40, 40}},
          {{1, 48}, {40, 40}}}},
        {12, {}},  // read as 10
        {0, {}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.options);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, c.options));
        const auto& buttons = current()->optionButtons();
        // Here the empty list of frames means that they are not compared, only that ten buttons
        // remain and the last is J ('A' + 9). For 0 options it means that there are no buttons.
        if (c.options == 12) {
            ASSERT_EQ(buttons.size(), 10u);
            EXPECT_EQ(buttons.back()->currentTitle(), "J");
            continue;
        }
        ASSERT_EQ(buttons.size(), c.frames.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->frame(), c.frames[i]) << i;
            EXPECT_EQ(buttons[i]->currentTitle(), std::string(1, static_cast<char>('A' + i)));
            // The tag is the option's index, in step with its letter.
            EXPECT_EQ(buttons[i]->tag(), static_cast<int>(i));
        }
    }
}

// The blanks stay in the line that shows the standard answer but do not count in the judging: B is
// still right. A second tap replaces the first answer, and the two marks never show together.
TEST_F(ContentChooseViewTest, OutsideTestModeTheMarkFollowsTheAnswerLine) {
    open(json::array({choice("Q1", " B ")}));  // blanks around the standard answer
    auto shown = current();
    EXPECT_EQ(shown->labResolveCorrect->text(), "正确答案：( B )");
    EXPECT_FALSE(shown->viewResolveContent->isHidden());
    tapOption("A");
    EXPECT_EQ(shown->labReplyTitle->text(), "我的答案：(A)");
    EXPECT_FALSE(shown->imgReplyWrong->isHidden());
    EXPECT_TRUE(shown->imgReplyCorrect->isHidden());
    EXPECT_EQ(shown->imgReplyWrong->frame().origin.x, 151);  // right after the 150-wide line
    tapOption("B");
    EXPECT_TRUE(shown->imgReplyWrong->isHidden());
    EXPECT_FALSE(shown->imgReplyCorrect->isHidden());
    // Read after both taps, so the entry holds the judgement of B and not that of the wrong A
    // before it.
    EXPECT_EQ(screen->answerList().at(0)->isCorrect(), 2);
}

// A review of a tall question opens with its analysis in view, not below the fold.
TEST_F(ContentChooseViewTest, AReviewOfATallQuestionStartsWithTheAnalysisInView) {
    // Eight paragraphs make the question higher than the page, so the analysis can only be in view
    // if the page has scrolled to it.
    std::string tall;
    for (int i = 0; i < 8; ++i) tall += "<p>第" + std::to_string(i + 1) + "行</p>";
    json r = choice("Q1", "B");
    r["QCONTENT_TV"] = tall;
    r["UANSWER"] = "A";
    open(json::array({r}), [](TopicViewController& s) {
        s.setLabtitleString("题目答案");
        s.setQuestionAnswer("A");
        s.setIndexString("index");
    });
    auto shown = current();
    ASSERT_TRUE(shown);
    const auto& scroll = shown->scrollView;
    // The line's box in the scroll view's content. Taking away the offset gives its place on the
    // screen: a line at 300 with an offset of 250 stands 50 below the top edge.
    const CGRect line = shown->labResolveCorrect->convertRectToView(
        shown->labResolveCorrect->bounds(), scroll.get());
    const double y = line.origin.y - scroll->contentOffset().y;
    // Both ends are checked, so a line that is cut off at the top or the bottom fails as well.
    EXPECT_GE(y, 0);
    EXPECT_LE(y + line.size.height, scroll->frame().size.height);
}

// The answer tapped is the right one, and the line still shows it, but neither mark appears.
TEST_F(ContentChooseViewTest, InTestModeNoMarkShows) {
    open(paper(2), [](TopicViewController& s) {
        s.setIsTest(true);
        s.setIsStandardAnswerHidden(true);
    });
    tapOption("B");
    EXPECT_EQ(current()->labReplyTitle->text(), "我的答案：(B)");
    EXPECT_TRUE(current()->imgReplyWrong->isHidden());
    EXPECT_TRUE(current()->imgReplyCorrect->isHidden());
    EXPECT_TRUE(current()->viewResolveContent->isHidden());
    // Nothing offers the analysis while the standard answer is hidden.
    EXPECT_FALSE(harness.showsText("查看解析"));
    // Called directly, since no button leads here: the action itself must refuse while the
    // standard answer is hidden, not merely lack a button.
    current()->actShowResolve(nullptr);
    EXPECT_TRUE(current()->viewResolveContent->isHidden());
}

// The page can stand in a controller that is no topic screen. It is told that it is the first of
// two, so Next would have somewhere to go, but with such a parent it must neither report nor turn
// pages.
TEST_F(ContentChooseViewTest, AnotherParentGetsNoReportsAndNoPaging) {
    auto other = std::make_shared<FLViewController>();
    navigation()->pushViewController(other, false);
    harness.runUntilIdle();
    auto load = InterfaceLoader::load("ContentChooseView", nullptr);
    auto page = std::dynamic_pointer_cast<ContentChooseView>(load.objects.front());
    other->view()->addSubview(page);
    auto topic = std::make_shared<Topic>();
    topic->loadWithDictionary(choice("Q1", "B"));
    page->update(other, topic, 0, 2, false);
    harness.runUntilIdle();
    ASSERT_EQ(page->optionButtons().size(), 4u);
    // Index 1 is B, the right answer.
    page->actReply(page->optionButtons()[1]);
    EXPECT_FALSE(page->imgReplyCorrect->isHidden());  // judged on the page all the same
    // The actions are called directly, so they run whether or not the buttons are enabled, and the
    // controller on top must stay the same.
    page->actNext(page->btnNext);
    page->actPrev(page->btnPrev);
    harness.runUntilIdle();
    EXPECT_EQ(harness.topScreen(), other);
}

// Repeats the fixture on a tall phone; overriding options() changes the harness for the tests of
// this class alone.
class ContentChooseViewTallTest : public ContentChooseViewTest {
  protected:
    HarnessOptions options() override {
        HarnessOptions tall;
        tall.tallPhone = true;
        return tall;
    }
};

// The first page's reply panel is 260 high and the second's is 256, the height of the page, which
// tells the moved panel from one left as it was.
TEST_F(ContentChooseViewTallTest, OnATallScreenOnlyTheFirstPageMovesItsReplyPanel) {
    open(paper(2));
    screen->showNext();  // the moved panel puts the first page's Next past the edge
    harness.runUntilIdle();
    harness.window()->layoutIfNeeded();
    EXPECT_EQ(page(0)->frame(), CGRectMake(0, 0, 568, 256));
    EXPECT_EQ(page(0)->viewReplyContent->frame(), CGRectMake(280, 0, 200, 260));
    EXPECT_EQ(page(1)->viewReplyContent->frame(), CGRectMake(280, 0, 200, 256));
    // Belongs to the second page, now the current one: 568 - 210 = 358 points wide.
    EXPECT_EQ(current()->contentSize().width, 568 - 210);
}

}  // namespace
