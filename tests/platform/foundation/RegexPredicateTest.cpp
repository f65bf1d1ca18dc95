/*
 * Checks that a pattern has to match the entire text, and that character classes and counts work
 * on Unicode characters. A large table goes through the static call; the other tests keep a
 * predicate object to look at validity, reuse and the length limit. Bad patterns and overlong
 * texts give false and do not throw.
 */
#include "platform/foundation/RegexPredicate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Eleven digits: the group fixes digits two and three, and eight more follow. 5[0-35-9] leaves out
// 4, so 154... fails while 155... passes.
constexpr const char* mobile = R"(^1(3[0-9]|5[0-35-9]|8[0-9]|7[0-9]|4[0-9])\d{8}$)";
// The two lookaheads reject texts made only of digits or only of letters; the last part limits
// length to 6 to 16. "abc123" passes, and the 17 characters of the longest case do not.
constexpr const char* password = R"(^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,16}$)";
constexpr const char* chineseName = R"([\u4e00-\u9fa5]{2,8})";

TEST(RegexPredicateTest, MatchesWholeTexts) {
    struct Case {
        const char* pattern;
        std::string text;
        bool expected;
    };
    // \d and \w cover ASCII only, so digits of other scripts and Chinese letters fall outside them
    // and inside \D.
    const std::vector<Case> cases = {
        {mobile, "13800138000", true},
        {mobile, "15400138000", false},
        {mobile, "15500138000", true},
        {mobile, "16800138000", false},
        {mobile, "1380013800", false},
        {mobile, "138001380001", false},
        {mobile, "1380013800０", false},  // full-width digit
        {mobile, "1380013800٣", false},   // Arabic-Indic digit
        {R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)", "13912345678", true},
        {R"(^1(3[0-2]|5[256]|8[56])\d{8}$)", "15612345678", true},
        {password, "abc123", true},
        {password, "abcdef", false},
        {password, "123456", false},
        {password, "ab12", false},
        {password, "abc123abc123abc12", false},
        {password, "abc12中", false},
        {R"(1\d{10})", "x13800138000", false},  // full match without anchors
        {R"(1\d{10})", "13800138000", true},
        {"b", "abc", false},
        {chineseName, "小明", true},
        {chineseName, "欧阳小明同学", true},
        {chineseName, "小", false},
        {chineseName, "小明a", false},
        {chineseName, "😀😀", false},
        {"[\u4e00-\u9fa5a-zA-Z0-9_]{1,8}", "小明_a1", true},
        {"^[一-龥]+$", "青梧竞答赛", true},
        {"..", "😀中", true},  // one character each, surrogate pairs included
        {R"(\w+)", "abc_9", true},
        {R"(\w+)", "小明", false},
        {R"([\d.]+)", "3.14", true},
        {R"(\D+)", "ab中", true},
        {R"(\D)", "5", false},
        {R"(\s\S)", " x", true},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegexPredicate::matches(c.text, c.pattern), c.expected)
            << c.pattern << " on " << c.text;
}

TEST(RegexPredicateTest, InvalidPatternsMatchNothing) {
    // The empty text is tried as well, since an invalid pattern must not behave like an empty one,
    // which matches it.
    for (std::string bad : {"(", "[a-", "a{2,1}", "*a", "[z-a]", "\xFF"}) {
        RegexPredicate predicate(bad);
        EXPECT_FALSE(predicate.isValid()) << bad;
        EXPECT_FALSE(predicate.evaluate("")) << bad;
        EXPECT_FALSE(predicate.evaluate("a")) << bad;
    }
}

TEST(RegexPredicateTest, APredicateIsReusable) {
    RegexPredicate predicate(mobile);
    ASSERT_TRUE(predicate.isValid());
    EXPECT_TRUE(predicate.evaluate("18912345678"));
    EXPECT_FALSE(predicate.evaluate("28912345678"));
    EXPECT_TRUE(predicate.evaluate("13012345678"));
}

TEST(RegexPredicateTest, OverlongTextsDoNotMatchInsteadOfCrashing) {
    RegexPredicate anything(".*");
    EXPECT_TRUE(anything.evaluate(std::string(RegexPredicate::maxTextLength, 'a')));
    // ".*" would match any run of letters, so this false comes from the length limit; a text of
    // exactly maxTextLength is still accepted.
    EXPECT_FALSE(anything.evaluate(std::string(200000, 'a')));
}

}  // namespace
