/*
 * Checks the text helpers: UTF-16 and UTF-8 conversion, searching, escaping, and reading numbers
 * or texts out of strings and JSON values. Positions and lengths count UTF-16 units although the
 * strings hold UTF-8, so a position from find can go straight into substring. Most tests walk a
 * table of inputs and expected results, and a new edge case is one more row.
 */
#include "platform/foundation/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Range = Text::Range;

TEST(TextTest, LengthsCountUtf16Units) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"", 0},      {"abc", 3},      {"青梧竞答赛", 5},
        {"第1题", 3}, {"😀", 2},         // outside the Basic Multilingual Plane: a surrogate pair
        {"a😀中", 4},  {"\xE4\xB8", 2},  // a cut-off character: one U+FFFD per byte
    };
    for (const auto& c : cases) EXPECT_EQ(Text::length(c.text), c.length) << c.text;
}

TEST(TextTest, Utf16RoundTripAndSurrogates) {
    std::string text = "答题😀ok";
    std::u16string units = Text::toUtf16(text);
    ASSERT_EQ(units.size(), 6u);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800 and its lower
    // ten, 0x200, to 0xDC00.
    EXPECT_EQ(units[2], 0xD83D);
    EXPECT_EQ(units[3], 0xDE00);
    EXPECT_EQ(Text::fromUtf16(units), text);
    EXPECT_EQ(Text::fromUtf16(u"a\xD83D"), "a\uFFFD");  // lone high surrogate
    EXPECT_EQ(Text::fromUtf32(Text::toUtf32(text)), text);
}

TEST(TextTest, Utf8Validation) {
    // U+FFFD is itself a valid character, so finding it in a text does not make the text invalid.
    EXPECT_TRUE(Text::isValidUtf8("男 nickname \uFFFD"));
    // In order: an overlong slash, an encoded surrogate, a code point past U+10FFFF, a cut-off
    // character, a byte UTF-8 does not use, and a lone continuation byte.
    for (std::string bad :
         {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\xFF", "a\x80"})
        EXPECT_FALSE(Text::isValidUtf8(bad)) << testing::PrintToString(bad);
}

TEST(TextTest, FindAndSubstringUseUtf16Positions) {
    std::string url = "hlm😀QWJDSBySelf:abc,密码,";
    // "hlm" takes units 0 to 2 and the emoji 3 and 4, so the match starts at 5. Counted in bytes
    // it would be 7.
    EXPECT_EQ(Text::find(url, "QWJDSBySelf:"), 5u);
    EXPECT_EQ(Text::find(url, ","), 20u);
    // The search includes its start position: units 21 and 22 are the two Chinese characters, and
    // the next comma is at 23.
    EXPECT_EQ(Text::find(url, ",", 21), 23u);
    EXPECT_EQ(Text::find(url, "none"), std::nullopt);
    EXPECT_EQ(Text::find(url, ""), std::nullopt);
    // A start past the end finds nothing and is no error, just as substring below gives an empty
    // text for one.
    EXPECT_EQ(Text::find(url, ",", 99), std::nullopt);
    EXPECT_TRUE(Text::contains(url, "密码"));

    EXPECT_EQ(Text::substring(url, {5, 12}), "QWJDSBySelf:");
    EXPECT_EQ(Text::substring(url, {21, 2}), "密码");
    EXPECT_EQ(Text::substring(url, {3, 2}), "😀");
    EXPECT_EQ(Text::substring(url, {22, 100}), "码,");  // cut to the end
    EXPECT_EQ(Text::substring(url, {100, 1}), "");
    EXPECT_EQ(Text::substringFrom(url, 17), "abc,密码,");
}

TEST(TextTest, RangesOfAreNonOverlappingInTextOrder) {
    // A range is a start and a length. After the match at 0 the search goes on at 2, then at 4,
    // where one letter is too short to match.
    EXPECT_EQ(Text::rangesOf("aa", "aaaaa"), (std::vector<Range>{{0, 2}, {2, 2}}));
    EXPECT_EQ(Text::rangesOf("题", "😀题a题"), (std::vector<Range>{{2, 1}, {4, 1}}));
    EXPECT_TRUE(Text::rangesOf("x", "abc").empty());
    EXPECT_TRUE(Text::rangesOf("", "abc").empty());
}

TEST(TextTest, PercentEscapes) {
    // The second argument names the punctuation to keep. With "-_" the dot and the tilde are
    // escaped, while the default in the next check keeps both.
    EXPECT_EQ(Text::percentEscape("a-b_c.d~e f/中", "-_"), "a-b_c%2Ed%7Ee%20f%2F%E4%B8%AD");
    EXPECT_EQ(Text::percentEscape("a.b~c d"), "a.b~c%20d");
    EXPECT_EQ(Text::formEscape("a b&c=d*.-_+中"), "a+b%26c%3Dd*.-_%2B%E4%B8%AD");
    EXPECT_EQ(Text::percentUnescape("%E7%94%B7"), "男");
    EXPECT_EQ(Text::percentUnescape(Text::percentEscape("小明 同学")), "小明 同学");
    EXPECT_EQ(Text::percentUnescape("a+b%2b"), "a+b+");
    // With the flag set, a plus means a space, but an escaped plus stays a plus. The plus signs
    // must therefore be replaced before the escapes are decoded, or "%2b" would end as a space
    // too.
    EXPECT_EQ(Text::percentUnescape("a+b%2b", true), "a b+");
    EXPECT_EQ(Text::percentUnescape("plain"), "plain");
}

// One bad escape refuses the whole text, even after good characters as in "ok%80". The decoded
// bytes must also form valid UTF-8, so well-formed hex is not enough.
TEST(TextTest, PercentUnescapeRejectsInvalidEscapes) {
    for (std::string bad : {
             "%",          // cut off
             "abc%4",      // cut off after one digit
             "%G1",        // bad hex
             "%1-",        // bad hex in the second digit
             "%E4%B8",     // a cut-off UTF-8 character
             "%FF",        // never valid in UTF-8
             "%C0%AF",     // overlong form
             "%ED%A0%80",  // a surrogate
             "ok%80",      // a lone continuation byte
         })
        EXPECT_EQ(Text::percentUnescape(bad), std::nullopt) << bad;
}

// Reading skips leading white space, takes one optional sign and then digits up to the first other
// character. Without digits the value is 0, and a number out of range stops at the nearest limit
// instead of wrapping.
TEST(TextTest, IntValueOfTexts) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::string text;
        std::int64_t value;
    };
    const std::vector<Case> cases = {
        {"600", 600},
        {"  42abc", 42},
        {"\t\n-7", -7},
        {"+15", 15},
        {"007", 7},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"１２", 0},  // full-width digits are not digits here
        {"99999999999999999999", max},
        {"-9223372036854775808", min},
        {"-99999999999999999999", min},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::intValue(c.text), c.value) << c.text;
}

TEST(TextTest, IntValueOfJsonValues) {
    struct Case {
        json value;
        std::int64_t expected;
    };
    // Fractions are cut towards zero, so -2.99 gives -2 and not -3. The unsigned
    // 18446744073709551615 does not fit the signed result and becomes its maximum; a plain cast
    // would make it -1.
    const std::vector<Case> cases = {
        {json(12), 12},
        {json(-3), -3},
        {json("12"), 12},
        {json(" 8 "), 8},
        {json(2.99), 2},
        {json(-2.99), -2},
        {json(1e30), std::numeric_limits<std::int64_t>::max()},
        {json(18446744073709551615ull), std::numeric_limits<std::int64_t>::max()},
        {json(true), 1},
        {json(false), 0},
        {json(nullptr), 0},
        {json::object({{"a", 1}}), 0},
        {json::array({1}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::intValue(c.value), c.expected) << c.value;
}

TEST(TextTest, TextOfJsonValues) {
    struct Case {
        json value;
        std::string expected;
    };
    // A double with a whole value loses its fraction, so 90.0 reads "90". Null becomes an empty
    // text and lists become compact JSON.
    const std::vector<Case> cases = {
        {json("知源"), "知源"},
        {json(""), ""},
        {json(123), "123"},
        {json(-5), "-5"},
        {json(90.0), "90"},
        {json(3.5), "3.5"},
        {json(0.1), "0.1"},
        {json(nullptr), ""},
        {json(true), "1"},
        {json(false), "0"},
        {json::array({"b", "c"}), R"(["b","c"])"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::textOf(c.value), c.expected) << c.value;
}

TEST(TextTest, RemovingSpacesAndReplacing) {
    EXPECT_EQ(Text::removingSpaces(" 138 0013\t8000 "), "1380013\t8000");
    EXPECT_EQ(Text::removingSpaces("小 明　"), "小明　");  // only U+0020 goes
    EXPECT_EQ(Text::replacingAll("{'a':'b'}", "'", "\""), R"({"a":"b"})");
    // Matches are taken from the left and the inserted text is not searched again: the first two
    // letters become "b" and the third stays.
    EXPECT_EQ(Text::replacingAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Text::replacingAll("abc", "", "x"), "abc");
    EXPECT_EQ(Text::replacingFirst("I’m ’", "’", "'"), "I'm ’");
    EXPECT_EQ(Text::replacingFirst("abc", "x", "y"), "abc");
}

}  // namespace
