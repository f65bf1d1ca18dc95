#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "tests/question/TopicScreenFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

// The header of the test screen on both phone sizes: the counter and the progress of papers of
// up to 999 questions at full size, of 4-digit papers shrunk to fit; the title with its mode
// word shrunk to fit rather than cut.
class TestScreenHeaderTest : public PhoneSizeFixture, public ::testing::WithParamInterface<bool> {
  protected:
    bool tall() const override { return GetParam(); }

    static double widthOf(const UILabel& label, const std::string& text) {
        return label.font()->widthOfText(text);
    }
    static json paper(int n) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back(record(6, "T" + std::to_string(i), ""));
        return list;
    }
};

TEST_P(TestScreenHeaderTest, TheCounterClockAndProgressFitAtFullSize) {
    open(paper(100), [](TopicViewController& s) { s.setTPVCtitle("第1课 诗词综合挑战"); });
    for (int i = 1; i < 100; ++i) screen->showNext();
    harness.runUntilIdle();
    ASSERT_EQ(screen->labRatio->text(), "题目：100/100");
    ASSERT_EQ(screen->labPercenTage->text(), "进度：100%");
    struct Case {
        std::shared_ptr<UILabel> label;
        std::string text;
    };
    const std::vector<Case> table = {
        {screen->labRatio, screen->labRatio->text()},
        {screen->labPercenTage, screen->labPercenTage->text()},
        {screen->labTimes, "用时：59:59"},
    };
    for (const Case& c : table) {
        EXPECT_LE(widthOf(*c.label, c.text), c.label->frame().size.width) << c.text;
        EXPECT_TRUE(c.label->adjustsFontSizeToFitWidth()) << c.text;
    }
    // Nothing of the header lies over anything else of it.
    const std::vector<std::shared_ptr<UILabel>> row = {screen->labTitleTips, screen->labPercenTage,
                                                       screen->labRatio, screen->labTimes};
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_LE(row[i - 1]->frame().maxX(), row[i]->frame().minX()) << i;
    EXPECT_LE(row.back()->frame().maxX(), screen->view()->bounds().size.width);
}

// A 4-digit counter fits once shrunk by a quarter at most, well within the half the label may
// shrink to.
TEST_P(TestScreenHeaderTest, AFourDigitCounterAndALongTitleFitShrunk) {
    open(paper(1000), [](TopicViewController& s) {
        s.setTPVCtitle("第1课 诗词综合挑战");
        s.setLabtitleString("错题再战");
    });
    for (int i = 1; i < 1000; ++i) screen->showNext();
    harness.runUntilIdle();
    ASSERT_EQ(screen->labRatio->text(), "题目：1000/1000");
    EXPECT_LE(widthOf(*screen->labRatio, "题目：3000/3000") * 0.75,
              screen->labRatio->frame().size.width);
    for (const auto& label :
         {screen->labTitleTips, screen->labPercenTage, screen->labRatio, screen->labTimes})
        EXPECT_FALSE(label->isTextCut()) << label->text();
    LayoutCheck::of(*harness.window())
        .picture(std::string("header-") + (GetParam() ? "568" : "480") + "-1000-of-1000");
}

// Question 10 of 16 in a first attempt and in a review, as the pupil sees them.
TEST_P(TestScreenHeaderTest, QuestionTenOfSixteenInAFirstAttemptAndAReview) {
    for (const char* word : {"", "题目答案"}) {
        SCOPED_TRACE(word);
        navigation()->popToRootViewControllerAnimated(false);
        open(paper(16), [word](TopicViewController& s) {
            s.setTPVCtitle("第1课 诗词综合挑战");
            s.setLabtitleString(word);
        });
        for (int i = 1; i < 10; ++i) screen->showNext();
        harness.runUntilIdle();
        EXPECT_EQ(screen->labRatio->text(), "题目：10/16");
        EXPECT_LE(widthOf(*screen->labRatio, "题目：10/16"), screen->labRatio->frame().size.width);
        EXPECT_FALSE(screen->labTitleTips->isTextCut()) << screen->labTitleTips->text();
        LayoutCheck::of(*harness.window())
            .picture(std::string("header-") + (GetParam() ? "568" : "480") +
                     (*word ? "-review" : "-first") + "-10-of-16");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TestScreenHeaderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tall" : "Short"; });

}  // namespace
