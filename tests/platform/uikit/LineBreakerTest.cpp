/*
 * Checks where text may be broken into lines, at two levels. The table goes through UIFont::lines
 * and compares the finished lines for a given width; the last test asks LineBreaker directly for
 * the permitted positions and which of them are forced.
 */
#include "platform/uikit/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/uikit/UIFont.h"

namespace {

// Laid out in the deterministic model at size 10: a Chinese character or full-width mark is 10
// points wide, a Latin letter, a space or a curly quote 5.5.
struct Case {
    const char* what;
    const char* text;
    double width;
    // The expected lines without the trailing spaces or line feeds that ended them.
    std::vector<std::string> lines;
};

// For the quotes at width 30: "他说“" is 25.5 wide and would fit, but an opening quote may not end a
// line, so it moves down. Then "“好的" is 25.5 and the closing quote would make 31; as it may not
// start a line, it takes "的" down with it. For "iPhone" at 50: 20 + 33 = 53 is too wide, so the
// whole word moves.
const Case kCases[] = {
    {"no comma at a line's start", "你好，世界", 20, {"你", "好，", "世界"}},
    {"no full stop at a line's start", "我们。你们", 20, {"我", "们。", "你们"}},
    {"no pause mark, semicolon, colon, question or exclamation mark at a line's start",
     "甲、乙；丙：丁？戊！",
     20,
     {"甲、", "乙；", "丙：", "丁？", "戊！"}},
    {"no opening quote at a line's end, no closing one at a line's start",
     "他说“好的”吧",
     30,
     {"他说", "“好", "的”吧"}},
    {"no opening bracket at a line's end, no closing one at a line's start",
     "看（图一）吧",
     20,
     {"看", "（图", "一）", "吧"}},
    {"corner brackets kept with what they hold", "说「对」了", 30, {"说", "「对」", "了"}},
    {"white corner brackets kept with the character beside them",
     "名『青梧』呀",
     40,
     {"名『青", "梧』呀"}},
    {"a Latin word inside Chinese is not split", "请用iPhone打开", 50, {"请用", "iPhone打", "开"}},
    {"a Latin word wider than the line breaks anyway", "abcdefghij", 22, {"abcd", "efgh", "ij"}},
    {"spaces stay at the end of the line they end, unshown",
     "hello world again",
     33,
     {"hello", "world", "again"}},
    {"a line feed always breaks", "一\n二", 100, {"一", "二"}},
    {"a text that fits is one line", "挑战赛规则", 100, {"挑战赛规则"}},
};

class LineBreakCases : public ::testing::TestWithParam<Case> {};

TEST_P(LineBreakCases, BreaksWhereTheRulesAllow) {
    const Case& c = GetParam();
    UIFont font("System", 10, false);
    EXPECT_EQ(font.lines(c.text, c.width, NSLineBreakMode::WordWrapping), c.lines) << c.what;
}

// A row added to kCases becomes a test of its own with no further code.
INSTANTIATE_TEST_SUITE_P(Texts, LineBreakCases, ::testing::ValuesIn(kCases));

// The text has 8 code points, and the one beyond the BMP counts as one. Position 5 is absent
// because "。" may not be parted from "你". The end of the text, 8, is listed as a break too, but
// not as a hard one.
TEST(LineBreakerTest, GivesBreaksInCodePointsWithTheHardOnesMarked) {
    auto breaks = LineBreaker::breaks(Text::toUtf32("a b\n你。𠀀好"));
    std::vector<std::size_t> positions;
    std::vector<bool> hard;
    for (const auto& b : breaks) {
        positions.push_back(b.position);
        hard.push_back(b.mandatory);
    }
    // After "a ", after the line feed, after "你。" and after the character beyond the BMP.
    EXPECT_EQ(positions, (std::vector<std::size_t>{2, 4, 6, 7, 8}));
    EXPECT_EQ(hard, (std::vector<bool>{false, true, false, false, false}));
}

}  // namespace
