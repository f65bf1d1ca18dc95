/*
 * Checks the page for open questions, where the pupil writes a text, opens the reference answer
 * and then judges the own work with one of two buttons. The first test follows that order and
 * shows that the button supplies the result code while the text is only carried along. The second
 * measures the layout of a short and a long question and checks when opening the reference answer
 * moves the scroll view.
 */
#include "question/ContentSubjectiveView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class ContentSubjectiveViewTest : public TopicScreenFixture {
  protected:
    // With empty content the record keeps the question text the fixture gave it; otherwise
    // QCONTENT_TV is replaced, which is how a test controls the height of the question.
    static json paper(int n, const std::string& content = "") {
        json list = json::array();
        for (int i = 1; i <= n; ++i) {
            json r = record(7, "S" + std::to_string(i), "答案");
            if (!content.empty()) r["QCONTENT_TV"] = content;
            list.push_back(r);
        }
        return list;
    }
    std::shared_ptr<ContentSubjectiveView> current() { return shown<ContentSubjectiveView>(); }
};

TEST_F(ContentSubjectiveViewTest, TheSelfAssessmentIsWhatIsReported) {
    struct Case {
        bool test;
        bool right;
        std::string written;
    };
    // The third row writes nothing and still expects code 1, which shows that the text has no part
    // in the judgement.
    const std::vector<Case> table = {{false, true, "我的想法"},
                                     {false, false, "我的想法"},
                                     {true, true, ""},
                                     {true, false, "x"}};
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.test) + std::to_string(c.right) + c.written);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(2), [&](TopicViewController& s) { s.setIsTest(c.test); });
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->labResolveCorrect->text(), "正确答案：（答案）");
        EXPECT_EQ(page->textMyAnswer->autocapitalizationType(), UITextAutocapitalizationType::None);
        EXPECT_TRUE(page->viewResolveContent->isHidden());
        EXPECT_TRUE(page->btnReplyCorrect->isHidden());
        // In test mode Next stays disabled until the pupil has judged the answer; outside it the
        // pupil may skip the question.
        EXPECT_EQ(page->btnNext->isEnabled(), !c.test);
        page->textMyAnswer->setText(c.written);
        // The judgement buttons start hidden, so the reference answer has to be opened before one
        // of them can be tapped.
        auto opened = harness.tapText("参考答案");
        ASSERT_TRUE(opened) << opened.message;
        EXPECT_FALSE(page->viewResolveContent->isHidden());
        EXPECT_FALSE(page->labReplyTips->isHidden());
        tapView(c.right ? page->btnReplyCorrect : page->btnReplyWrong);
        // The judgement given shows on its button.
        EXPECT_EQ(page->btnReplyCorrect->isSelected(), c.right);
        EXPECT_EQ(page->btnReplyWrong->isSelected(), !c.right);
        EXPECT_TRUE(page->btnNext->isEnabled());
        ASSERT_TRUE(recorded(0));
        EXPECT_EQ(*recorded(0), std::make_pair(c.right ? 1 : 0, c.written));
        EXPECT_EQ(page->reportCount(), 1);
    }
}

TEST_F(ContentSubjectiveViewTest, OnlyALongQuestionScrollsToTheReferenceAnswer) {
    std::string longText;
    // Twelve paragraphs make the question taller than the limit checked below, while the single
    // short one stays under it.
    for (int i = 0; i < 12; ++i) longText += "<p>第" + std::to_string(i) + "段</p>";
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, tall ? longText : "<p>短</p>"));
        auto page = current();
        ASSERT_TRUE(page);
        // The position is the question's height cut to a whole number, so a height of 100.6 puts
        // the analysis at 100. Comparing with the uncut height would fail for fractional heights.
        EXPECT_EQ(page->viewResolveContent->frame().origin.y,
                  static_cast<int>(page->viewTopicContent->frame().size.height));
        EXPECT_EQ(page->webResolveDetail->frame().origin.y,
                  page->labResolveCorrect->frame().maxY() + 5);
        // Confirms that the two contents really fall on different sides of the limit, the scroll
        // view's height less 70. In a scroll view 400 high, a question of more than 330 counts as
        // long. If this fails, the scroll checks below prove nothing.
        EXPECT_EQ(page->viewTopicContent->frame().size.height >
                      page->scrollView->frame().size.height - 70,
                  tall);
        // Opening the page may log animations of its own; clearing the log here makes the last
        // entry belong to the tap that follows.
        UIView::clearAnimationLog();
        ASSERT_TRUE(harness.tapText("参考答案"));
        harness.runUntilIdle();
        EXPECT_EQ(page->contentSize(), CGSizeMake(320, page->viewResolveContent->frame().maxY()));
        if (!tall) {
            EXPECT_EQ(page->scrollView->contentOffset().y, 0);
            continue;
        }
        // The scroll stops 50 above the analysis, so the end of the question stays in sight: an
        // analysis starting at 600 gives an offset of 550.
        EXPECT_EQ(page->scrollView->contentOffset().y,
                  page->viewResolveContent->frame().origin.y - 50);
        // Calling back() on an empty log is undefined, so the test must stop here if nothing was
        // animated.
        ASSERT_FALSE(UIView::animationLog().empty());
        EXPECT_EQ(UIView::animationLog().back().name, "move to resolve");
        EXPECT_EQ(UIView::animationLog().back().curve, UIViewAnimationCurve::EaseIn);
        EXPECT_EQ(UIView::animationLog().back().duration, 0.3);
    }
}

}  // namespace
