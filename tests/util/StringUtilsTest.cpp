/*
 * Pins down the text helpers by tables of input and expected result: URI component encoding and
 * decoding, Base64, HTML escaping, and the lookup of localized strings. Refused input shows as
 * nullopt, distinct from an empty result. The lookup tests change the resource root, which is
 * shared, and put the former one back at the end.
 */
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/uikit/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(StringUtilsTest, UriComponentEncodingKeepsOnlyLettersDigitsHyphenAndUnderscore) {
    struct Case {
        std::string text, encoded;
    };
    const Case cases[] = {
        {"aZ09-_", "aZ09-_"},         {"a b", "a%20b"}, {"a.b~c", "a%2Eb%7Ec"}, {"中", "%E4%B8%AD"},
        {"x=1&y=2", "x%3D1%26y%3D2"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeAsURIComponent(c.text), c.encoded) << c.text;
}

TEST(StringUtilsTest, UriComponentDecodingTakesPlusForSpaceAndRefusesBrokenEscapes) {
    struct Case {
        std::string text;
        std::optional<std::string> decoded;
    };
    // A lone or short escape and non-hex digits are refused whole, with no partial result. "%FF"
    // has valid digits, but the byte it gives is not UTF-8.
    const Case cases[] = {
        {"a+b", "a b"},        {"%E4%B8%AD%2e", "中."},
        {"%2B", "+"},          {"100%", std::nullopt},
        {"%4", std::nullopt},  {"%zz", std::nullopt},
        {"%FF", std::nullopt}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeURIComponent(c.text), c.decoded) << c.text;
    EXPECT_EQ(decodeURIComponent(encodeAsURIComponent("青梧 竞答.赛~")), "青梧 竞答.赛~");
}

TEST(StringUtilsTest, Base64IsPaddedAndStopsAtAZeroByte) {
    using namespace std::string_literals;
    struct Case {
        std::string text, encoded;
    };
    // The s suffix makes strings that carry their zero byte: "ab\0cd" has five bytes, of which the
    // two before the zero are encoded, giving "YWI=".
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"中", "5Lit"},
        {"\xFF\xFE", "//4="},
        {"ab\0cd"s, "YWI="},
        {"\0ab"s, ""},
    };
    // Failures print the encoded form, since some of the texts hold zero bytes or invalid UTF-8.
    for (const auto& c : cases) EXPECT_EQ(base64encode(c.text), c.encoded) << c.encoded;
}

TEST(StringUtilsTest, HtmlEscapingOfTheFourSignsAndOnePassBack) {
    struct Case {
        std::string text, escaped;
    };
    const Case escapes[] = {
        {R"(<a href="x">&</a>)", "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
        {"it's 中文", "it's 中文"},
    };
    for (const auto& c : escapes) {
        EXPECT_EQ(escapeHTML(c.text), c.escaped) << c.text;
        EXPECT_EQ(unescapeHTML(c.escaped), c.text) << c.text;
    }
    // In this table "escaped" holds the expected unescaped text. "&amp;lt;" must stop at "&lt;": a
    // second pass would turn it into "<". An entity without its semicolon stays as it is.
    const Case unescapes[] = {
        {"&lt;", "<"},          {"& b", "& b"},          {"&amp;lt;", "&lt;"},
        {"&apos;&", "&apos;&"}, {"&quot&gt;", "&quot>"}, {"", ""},
    };
    for (const auto& c : unescapes) EXPECT_EQ(unescapeHTML(c.text), c.escaped) << c.text;
}

TEST(StringUtilsTest, LocalizedStringsComeFromThePackagesInformation) {
    auto saved = Resources::root();
    Resources::setRoot(std::filesystem::path(QWJDS_SOURCE_DIR) / "resources");
    EXPECT_EQ(localizedString("CFBundleDisplayName"), "青梧竞答赛");
    EXPECT_EQ(localizedString("NoSuchKey"), std::nullopt);
    Resources::setRoot(saved);
}

TEST(StringUtilsTest, AnEmptyLocalizedValueIsTheEmptyTextNotNothing) {
    TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the lookups read it.
    std::ofstream(folder.path() / "Info.json") << R"({"Empty": "", "Named": "名字"})";
    auto saved = Resources::root();
    Resources::setRoot(folder.path());
    // The explicit optional tells a present but empty value from nullopt, which a missing key
    // gives.
    EXPECT_EQ(localizedString("Empty"), std::optional<std::string>(""));
    EXPECT_EQ(localizedString("Named"), "名字");
    EXPECT_EQ(localizedString("Missing"), std::nullopt);
    Resources::setRoot(saved);
}

}  // namespace
