/*
 * Checks the page that only shows a text to read. Once the text has loaded, its measured height
 * sets the size of the surrounding container and of the scrolling area, and the waiting message
 * goes away. There is nothing to answer, so Next works without a report even in test mode. On a
 * tall phone the views become wider.
 */
#include "question/ContentTextView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class ContentTextViewTest : public TopicScreenFixture {
  protected:
    // The standard answer is empty, as these records ask for no reply.
    static json paper(int n, int qtype = 6) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back(record(qtype, "R" + std::to_string(i), ""));
        return list;
    }
    std::shared_ptr<ContentTextView> current() { return shown<ContentTextView>(); }
    // True while the loading message can be found on the screen.
    bool waiting() { return harness.findByText("请耐心等待...") != nullptr; }
};

// The three question types share one layout.
TEST_F(ContentTextViewTest, TheTextStartsBelowTheHeadingAndTheContainerEndsJustBelowIt) {
    for (int qtype : {6, 8, 9}) {
        SCOPED_TRACE(qtype);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(1, qtype));
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->viewTopicContent->isHidden());
        EXPECT_FALSE(page->viewReplyContent->isHidden());
        const CGRect text = page->webTopicContent->frame();
        EXPECT_EQ(text.origin.y, 47);
        EXPECT_GT(text.size.height, 0);
        // The container holds 47 for the heading, the text itself and 5 below it, so a text 100
        // high gives 152. The scrolling area must match, or the end of the text could not be
        // reached.
        EXPECT_EQ(page->viewTopicContent->frame(),
                  CGRectMake(0, 0, 480, 47 + text.size.height + 5));
        EXPECT_EQ(page->scrollView->contentSize(), CGSizeMake(480, 47 + text.size.height + 5));
        EXPECT_FALSE(waiting());  // the waiting indicator is gone
        EXPECT_EQ(page->reportCount(), 0);
    }
}

TEST_F(ContentTextViewTest, NextGoesOnWithoutAnAnswer) {
    open(paper(2), [](TopicViewController& s) { s.setIsTest(true); });
    tapView(current()->btnNext);
    EXPECT_EQ(screen->topicIndex(), 1);
    // Going on leaves no entry behind, not even an empty one.
    EXPECT_TRUE(screen->answerList().empty());
}

class ContentTextViewTallTest : public ContentTextViewTest {
  protected:
    HarnessOptions options() override {
        HarnessOptions tall;
        tall.tallPhone = true;
        return tall;
    }
};

// The normal width of 480 grows by 88 to 568, and the content width has to follow.
TEST_F(ContentTextViewTallTest, ATallScreenWidensTheFourViewsBy88) {
    open(paper(1));
    auto page = current();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->scrollView->frame().size.width, 480 + 88);
    EXPECT_EQ(page->webTopicContent->frame().size.width, 480 + 88);
    EXPECT_EQ(page->viewReplyContent->frame().size.width, 480 + 88);
    EXPECT_EQ(page->viewTopicContent->frame().size.width, 568);
    EXPECT_EQ(page->contentSize().width, 568);
}

}  // namespace
