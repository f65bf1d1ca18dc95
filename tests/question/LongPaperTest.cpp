#include <gtest/gtest.h>

#include <string>

#include "platform/imaging/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/UIScrollView.h"
#include "tests/question/TopicScreenFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

// Papers of any length: the strip keeps the page on show and its neighbours, its coordinates
// stay small, and a page late in a long paper is drawn as an early one is.
class LongPaperTest : public TopicScreenFixture {
  protected:
    // Questions that look alike but for their place in the paper.
    static json paper(int n) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) {
            json r = choice("L" + std::to_string(i), "B");
            r["QCONTENT_TV"] = "<p>下列哪个数最大？</p><p>A. 1</p><p>B. 9</p>";
            list.push_back(r);
        }
        return list;
    }
    void openTest(int n) {
        navigation()->setNavigationBarHidden(true, false);
        open(paper(n), [](TopicViewController& s) {
            s.setTPVCtitle("长卷");
            s.setIsTest(true);
            s.setIsStandardAnswerHidden(true);
            s.setIsTopicList(false);
        });
    }
    // Answers the question on show and goes on, as the pupil does.
    void answerAndGoOn() {
        tapOption("B");
        tapNext();
    }
    static int viewsUnder(const UIView& view) {
        int n = 1;
        for (const auto& child : view.subviews()) n += viewsUnder(*child);
        return n;
    }
    // The strip as drawn, below the header.
    Bitmap strip() {
        harness.runUntilIdle();
        Bitmap whole = ScreenRenderer::render(harness.window().get(), 1);
        Bitmap part{whole.width, 0, {}};
        const int top = 46, bottom = 300;
        for (int y = top; y < bottom && y < whole.height; ++y, ++part.height)
            part.rgba.insert(part.rgba.end(), whole.rgba.begin() + y * whole.width * 4,
                             whole.rgba.begin() + (y + 1) * whole.width * 4);
        return part;
    }
    static bool blank(const Bitmap& b) {
        for (size_t i = 4; i < b.rgba.size(); ++i)
            if (b.rgba[i] != b.rgba[i % 4]) return false;
        return true;
    }
    void picture(int question) {
        LayoutCheck::of(*harness.window())
            .picture("long-paper-" + std::to_string(question) + "-of-300");
    }
};

TEST_F(LongPaperTest, QuestionsLateInALongPaperAreDrawnAsEarlyOnes) {
    openTest(300);
    picture(1);
    ASSERT_FALSE(blank(strip()));
    answerAndGoOn();
    const Bitmap second = strip();
    ASSERT_FALSE(blank(second));
    int views = viewsUnder(*screen->scrollContent);
    for (int question = 2; question < 250; ++question) {
        ASSERT_EQ(screen->topicIndex(), question - 1);
        if (question == 209 || question == 210) {
            picture(question);
            EXPECT_TRUE(second.rgba == strip().rgba) << "question " << question;
        }
        answerAndGoOn();
        EXPECT_LE(screen->keptPageCount(), 3);
        // Well inside what the renderer draws, whatever the paper's length.
        EXPECT_LE(screen->scrollContent->contentSize().width,
                  3 * screen->view()->bounds().size.width);
        if (question == 10) views = viewsUnder(*screen->scrollContent);
    }
    picture(250);
    EXPECT_TRUE(second.rgba == strip().rgba) << "question 250";
    EXPECT_EQ(viewsUnder(*screen->scrollContent), views);
    EXPECT_EQ(screen->answerList().size(), 249u);
}

// An answered page that left the strip comes back with its answer; nothing is reported again.
TEST_F(LongPaperTest, APageMadeAgainShowsItsAnswer) {
    openTest(6);
    for (int i = 0; i < 3; ++i) answerAndGoOn();
    ASSERT_EQ(screen->topicIndex(), 3);
    EXPECT_FALSE(screen->contentViewList()[0]) << "far pages are not kept";
    for (int i = 0; i < 3; ++i) screen->showPrev();
    harness.runUntilIdle();
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->labReplyTitle->text(), "我的答案：(B)");
    EXPECT_TRUE(current()->btnNext->isEnabled());
    EXPECT_EQ(current()->reportCount(), 0);
    EXPECT_EQ(screen->answerList().at(0)->isCorrect(), 1);
}

// In a review, a page made again shows the pupil's answer without reporting its preset again:
// the record keeps the code of its first report.
TEST_F(LongPaperTest, AReviewPageMadeAgainReportsItsPresetNoMore) {
    json list = paper(6);
    for (auto& record : list) record["UANSWER"] = "B";
    open(list, [](TopicViewController& s) {
        s.setLabtitleString("题目答案");
        s.setQuestionAnswer("B");
        s.setIndexString("index");
        s.setIsTopicList(false);
    });
    for (int i = 0; i < 3; ++i) screen->showNext();
    harness.runUntilIdle();
    ASSERT_FALSE(screen->contentViewList()[0]) << "far pages are not kept";
    for (int i = 0; i < 3; ++i) screen->showPrev();
    harness.runUntilIdle();
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->labReplyTitle->text(), "我的答案：(B)");
    EXPECT_EQ(current()->reportCount(), 0);
    EXPECT_EQ(screen->answerList().at(0)->isCorrect(), 1);
}

// A swipe by hand in the middle of a long paper goes on and back as the buttons do.
TEST_F(LongPaperTest, ASwipeInTheMiddleOfALongPaperGoesOnAndBack) {
    open(paper(10));
    for (int i = 0; i < 4; ++i) screen->showNext();
    harness.runUntilIdle();
    const double width = screen->view()->bounds().size.width;
    ASSERT_EQ(screen->scrollContent->contentOffset().x, width);  // the middle slot
    auto swiped = harness.dragTo(screen->scrollContent, 2 * width, 0);
    ASSERT_TRUE(swiped) << swiped.message;
    harness.runUntilIdle();
    EXPECT_EQ(screen->topicIndex(), 5);
    EXPECT_EQ(screen->labRatio->text(), "题目：6/10");
    EXPECT_EQ(screen->scrollContent->contentOffset().x, width);
    swiped = harness.dragTo(screen->scrollContent, 0, 0);
    ASSERT_TRUE(swiped) << swiped.message;
    harness.runUntilIdle();
    EXPECT_EQ(screen->topicIndex(), 4);
    EXPECT_EQ(screen->currentTopicView()->frame().origin.x, width);
}

}  // namespace
