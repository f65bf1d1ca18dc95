/*
 * Checks the arithmetic that places option buttons in a holder. The frames of all buttons are
 * computed for a given count, pattern and holder size, then compared with frames worked out by
 * hand. The cases cover the pattern used unchanged, a row that wraps, rows moved closer together,
 * and a holder too small for any arrangement, where only the absence of overlap is required.
 */
#include "question/OptionGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pattern is the first button's frame, the step across, the step down and a column setting. With
// 0 here the holder's width decides where a row breaks.
const OptionGrid::Pattern kRow{CGRectMake(1, 3, 45, 40), 52, 45, 0};
const OptionGrid::Pattern kTwoColumns{CGRectMake(0, 0, 60, 43), 65, 50, 2};

// The total count goes into every call because the spacing of the rows depends on how many rows
// there will be, not only on the button's own index.
std::vector<CGRect> framesOf(int count, const OptionGrid::Pattern& pattern, CGSize holder) {
    std::vector<CGRect> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(OptionGrid::frameOf(i, count, pattern, holder));
    return frames;
}

TEST(OptionGridTest, KeepsThePatternWhileItFitsAndWrapsOrClosesUpWhenNot) {
    struct Case {
        std::string what;
        int count;
        OptionGrid::Pattern pattern;
        CGSize holder;
        std::vector<CGRect> frames;
    };
    // In 200 points a fourth button would start at 1 + 3 * 52 = 157 and end at 202, so rows break
    // after three. In the last case five rows at step 50 would end at 4 * 50 + 43 = 243, past 228,
    // so the step shrinks to (228 - 43) / 4 = 46.25 and the last row ends exactly at 228.
    const std::vector<Case> table = {
        {"a row that fits",
         5,
         kRow,
         {260, 100},
         {{{1, 3}, {45, 40}},
          {{53, 3}, {45, 40}},
          {{105, 3}, {45, 40}},
          {{157, 3}, {45, 40}},
          {{209, 3}, {45, 40}}}},
        {"ten in rows of three",
         10,
         kRow,
         {200, 228},
         {{{1, 3}, {45, 40}},
          {{53, 3}, {45, 40}},
          {{105, 3}, {45, 40}},
          {{1, 48}, {45, 40}},
          {{53, 48}, {45, 40}},
          {{105, 48}, {45, 40}},
          {{1, 93}, {45, 40}},
          {{53, 93}, {45, 40}},
          {{105, 93}, {45, 40}},
          {{1, 138}, {45, 40}}}},
        {"a grid that fits",
         4,
         kTwoColumns,
         {175, 228},
         {{{0, 0}, {60, 43}}, {{65, 0}, {60, 43}}, {{0, 50}, {60, 43}}, {{65, 50}, {60, 43}}}},
        {"five rows closed up to the holder's height",
         10,
         kTwoColumns,
         {175, 228},
         {{{0, 0}, {60, 43}},
          {{65, 0}, {60, 43}},
          {{0, 46.25}, {60, 43}},
          {{65, 46.25}, {60, 43}},
          {{0, 92.5}, {60, 43}},
          {{65, 92.5}, {60, 43}},
          {{0, 138.75}, {60, 43}},
          {{65, 138.75}, {60, 43}},
          {{0, 185}, {60, 43}},
          {{65, 185}, {60, 43}}}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        auto frames = framesOf(c.count, c.pattern, c.holder);
        EXPECT_EQ(frames, c.frames);
        // Checks the holder's bounds separately, so an expected frame written wrongly in the table
        // would not pass unnoticed.
        for (const auto& f : frames) {
            EXPECT_LE(f.maxX(), c.holder.width);
            EXPECT_LE(f.maxY(), c.holder.height);
        }
    }
}

// Where even the closest rows cannot fit, the buttons keep apart rather than lie over each other.
TEST(OptionGridTest, ButtonsNeverOverlapEvenInATooSmallHolder) {
    // Five rows of height 43 need 215 points and the holder has 100, so closing up has to stop at
    // the button height and let the rows run out of the holder.
    auto frames = framesOf(10, kTwoColumns, {130, 100});
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " " << j;
}

}  // namespace
