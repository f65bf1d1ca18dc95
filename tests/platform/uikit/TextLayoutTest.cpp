/*
 * Checks how text is cut, wrapped and shrunk to a box, and how much measuring that takes. The
 * fixture swaps in metrics with fixed widths that also count the characters measured, so expected
 * sizes can be worked out by hand and cost can be bounded without a clock. TextLayout is tested
 * directly first, then through UILabel.
 */
#include "platform/uikit/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Text.h"
#include "platform/uikit/UILabel.h"

namespace {

// The deterministic model's widths, counting what is measured: a layout that measures every
// prefix of a line again measures the square of its length.
class CountingMetrics : public TextMetrics {
  public:
    double widthOfText(const UIFont& font, const std::string& text) const override {
        ++calls;
        double width = 0;
        // The ellipsis and curly quotes lie below this bound, so they are as narrow as a Latin
        // letter.
        for (char32_t cp : Text::toUtf32(text)) {
            // Counts code points, so one call with a long text costs as much as many calls with
            // short ones.
            ++measured;
            width += cp < 0x2E80 ? font.pointSize() * 0.55 : font.pointSize();
        }
        return width;
    }
    // At size 10 a line is 12 high, so a box 25 high holds two lines.
    double lineHeight(const UIFont& font) const override { return font.pointSize() * 1.2; }

    // Mutable because the measuring methods that count are const.
    mutable std::size_t calls = 0;
    mutable std::size_t measured = 0;
};

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be read before the counting metrics go in. The setting is shared by all fonts, so
        // TearDown has to put the old one back for other tests.
        saved = UIFont::textMetrics();
        UIFont::setTextMetrics(metrics);
    }
    void TearDown() override { UIFont::setTextMetrics(saved); }

    std::shared_ptr<const TextMetrics> saved;
    std::shared_ptr<CountingMetrics> metrics = std::make_shared<CountingMetrics>();
    UIFont font{"System", 10, false};
};

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// "…" and a letter are 5.5 points wide each.
struct Cut {
    const char* line;
    double width;
    bool head;
    const char* shown;
};

// At 22 the ellipsis and three letters fill the width exactly: 4 × 5.5. At 10.9 the ellipsis and
// one letter would need 11, so the ellipsis stands alone; below 5.5 not even that fits and the
// result is empty.
const Cut kCuts[] = {
    {"abcdefghij", 100, false, "abcdefghij"},
    {"abcdefghij", 22, false, "abc…"},
    {"abcdefghij", 22, true, "…hij"},
    {"青梧竞答赛", 25.5, false, "青梧…"},
    {"青梧竞答赛", 25.5, true, "…答赛"},
    {"abc", 10.9, true, "…"},
    {"abc", 10.9, false, "…"},
    {"abc", 5.5, true, "…"},
    {"abc", 3, true, ""},
    {"abc", 0, true, ""},
    {"abc", 0, false, ""},
    {"你", 5, true, ""},
};

TEST_F(TextLayoutTest, CutsALineToItsWidthAtTheEndOrTheStart) {
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(std::string(c.line) + " in " + std::to_string(c.width));
        std::string shown = TextLayout::truncated(font, c.line, c.width, c.head);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(font.widthOfText(shown), c.width + 1e-6);
    }
}

// A text field or a label that cuts at the head, narrower than "…" and one character.
TEST_F(TextLayoutTest, ABoxNarrowerThanAnEllipsisAndOneCharacterShowsAtMostTheEllipsis) {
    for (double width : {0.5, 4.0, 5.5, 8.0, 10.9}) {
        SCOPED_TRACE(width);
        auto block =
            TextLayout::layOut("密码密码", font, {width, 30}, 1, NSLineBreakMode::TruncatingHead);
        // Even a box too narrow for the ellipsis yields one line, an empty one, and it still
        // counts as cut.
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_EQ(block.lines[0], width >= 5.5 ? "…" : "");
        EXPECT_TRUE(block.cut);
    }
}

TEST_F(TextLayoutTest, LinesThatDoNotFitEndInAnEllipsisAndCountAsCut) {
    // Four characters fit across and two lines down, so ten are two too many. The ellipsis takes
    // the place of "八": 30 + 5.5 = 35.5. Eight characters fill the box exactly and stay whole.
    auto block = TextLayout::layOut("一二三四五六七八九十", font, {40, 25}, 0,
                                    NSLineBreakMode::TruncatingTail);
    EXPECT_EQ(block.lines, (std::vector<std::string>{"一二三四", "五六七…"}));
    EXPECT_TRUE(block.cut);
    auto whole =
        TextLayout::layOut("一二三四五六七八", font, {40, 25}, 0, NSLineBreakMode::TruncatingTail);
    EXPECT_EQ(whole.lines, (std::vector<std::string>{"一二三四", "五六七八"}));
    EXPECT_FALSE(whole.cut);
}

// Each is measured as a message of n characters; the measured characters grow with n, not
// with its square (a search over prefixes from the longest down measures n²/2).
TEST_F(TextLayoutTest, MeasuringIsLinearInTheText) {
    struct Way {
        const char* what;
        int numberOfLines;
        NSLineBreakMode mode;
    };
    const Way ways[] = {{"one line cut at the end", 1, NSLineBreakMode::TruncatingTail},
                        {"one line cut at the start", 1, NSLineBreakMode::TruncatingHead},
                        {"one line clipped", 1, NSLineBreakMode::Clipping},
                        {"wrapped lines", 0, NSLineBreakMode::WordWrapping},
                        {"wrapped lines cut", 0, NSLineBreakMode::TruncatingTail}};
    for (const Way& way : ways) {
        // Two sizes, so that growth shows and not just cost at one length.
        for (std::size_t n : {2000u, 8000u}) {
            SCOPED_TRACE(std::string(way.what) + ", " + std::to_string(n) + " characters");
            // The piece has 12 code points, so the text has just under n of them: 1992 and 7992.
            std::string text = repeated("服务器错误 error ", n / 12);
            metrics->measured = 0;
            TextLayout::layOut(text, font, {280, 200}, way.numberOfLines, way.mode);
            // For n = 2000 this allows 13000 measured characters, while measuring every prefix
            // would take about two million.
            EXPECT_LE(metrics->measured, 6 * n + 1000);
        }
    }
}

TEST_F(TextLayoutTest, AnAnswerOfMegabytesIsLaidOutOnlyAsFarAsTheCap) {
    // Each piece is 22 characters in 42 bytes, which makes 880000 characters and 1680000 bytes.
    std::string text = repeated("服务器错误：连接超时 error 503. ", 40000);
    ASSERT_GT(text.size(), 1000000u);
    metrics->measured = 0;
    auto block = TextLayout::layOut(text, font, {280, 200}, 0, NSLineBreakMode::TruncatingTail);
    // The bound depends on the cap and not on the text's length, so most of the text must go
    // unmeasured.
    EXPECT_LE(metrics->measured, 6 * UIFont::kMostShownCharacters);
    EXPECT_TRUE(block.cut);
    // 200 / 12 leaves room for 16 whole lines.
    EXPECT_EQ(block.lines.size(), 16u);
    EXPECT_LE(UIFont::shownCodePoints(text).size(), UIFont::kMostShownCharacters);
}

struct Shrink {
    const char* what;
    const char* text;
    bool adjusts;
    double minimumScale;
    bool cut;
    double size;  // the size drawn at
};

// A label 100 points wide in a font of 20: ten letters are 110 wide.
const Shrink kShrinks[] = {
    {"fits as it is", "abcdefgh", true, 0.5, false, 20},
    {"shrinks to fit", "abcdefghij", true, 0.5, false, 20 * 100 / 110.0},
    {"shrinks no further than the minimum, then cuts", "abcabcabcabcabcabcabcabcabcabc", true, 0.5,
     true, 10},
    {"a minimum too large to fit: cut", "abcdefghij", true, 0.95, true, 19},
    {"does not adjust: cut", "abcdefghij", false, 0.5, true, 20},
};

// Ten letters at 20 need 110, so the size falls to about 18.18. With a minimum of 0.95 the
// smallest size is 19, where they still need 104.5, so the label stays at 19 and cuts. Thirty
// letters need 165 even at 10.
TEST_F(TextLayoutTest, AOneLineLabelShrinksItsFontToFitBeforeCutting) {
    for (const Shrink& s : kShrinks) {
        SCOPED_TRACE(s.what);
        UILabel label(CGRectMake(0, 0, 100, 30));
        label.setFont(UIFont::systemFontOfSize(20));
        label.setText(s.text);
        label.setAdjustsFontSizeToFitWidth(s.adjusts);
        label.setMinimumScaleFactor(s.minimumScale);
        EXPECT_NEAR(label.fittedFont()->pointSize(), s.size, 0.01);
        EXPECT_EQ(label.isTextCut(), s.cut);
    }
}

TEST_F(TextLayoutTest, ALabelOfSeveralLinesIsCutWhenItsLinesDoNotFit) {
    UILabel label(CGRectMake(0, 0, 40, 25));
    label.setFont(UIFont::systemFontOfSize(10));
    label.setNumberOfLines(0);
    label.setText("一二三四五六七八");
    EXPECT_FALSE(label.isTextCut());
    // The ninth character needs a third line, and three lines are 36 high in a box of 25.
    label.setText("一二三四五六七八九");
    EXPECT_TRUE(label.isTextCut());
    // Shrinking is for one line only.
    label.setAdjustsFontSizeToFitWidth(true);
    EXPECT_TRUE(label.isTextCut());
}

}  // namespace
