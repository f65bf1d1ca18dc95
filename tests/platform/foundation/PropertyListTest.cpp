/*
 * Tests reading and writing flat dictionaries of texts as XML property lists, and the plain UTF-8
 * text files next to them. Parsing separates a malformed document (no value) from an empty one,
 * while readDictionary turns every failure tried here into an empty dictionary. Writing reports
 * failure as false. Most tests go through real files in a temporary folder, so serializing,
 * storing and parsing are checked together.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/TextFile.h"
#include "tests/support/TempFolder.h"

namespace {

using Dictionary = PropertyList::Dictionary;

TEST(PropertyListTest, RoundTripOfTextsWithSpecialCharacters) {
    TempFolder dir;
    AppHome::setRoot(dir.path());
    auto file = AppHome::documents() / "user.plist";
    // These texts break careless escaping. XML readers normally turn a carriage return into a line
    // feed, so "\r\n" only survives if it is written in another form; "&amp;" and "&#60;" must
    // come back as typed and not be decoded once too often.
    const Dictionary values = {
        {"username", "小明 <同学> & \"朋友\" '好'"},
        {"isAutoLogin", "YES"},
        {"isRememberMM", "NO"},
        {"lines", "a\r\nb\rc\n\td"},
        {"markup", "]]> </string> &amp; &#60;"},
        {"emoji", "😀"},
        {"empty", ""},
        {"<&>", "key with markup"},
    };
    ASSERT_TRUE(PropertyList::writeDictionary(file, values));
    EXPECT_EQ(PropertyList::readDictionary(file), values);

    // Writing replaces the whole dictionary, so keys from the earlier write are gone and are not
    // merged.
    ASSERT_TRUE(PropertyList::writeDictionary(file, {{"username", "x"}}));
    EXPECT_EQ(PropertyList::readDictionary(file), (Dictionary{{"username", "x"}}));
    ASSERT_TRUE(PropertyList::writeDictionary(file, {}));
    EXPECT_TRUE(PropertyList::readDictionary(file).empty());
}

TEST(PropertyListTest, WritesEscapedXml) {
    // Keys are escaped like values, and the exact layout of tabs and line ends is part of the
    // expectation.
    EXPECT_EQ(PropertyList::serialize({{"a&b", "<\"x\">'"}, {"isAutoLogin", "NO"}}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>a&amp;b</key>\n"
              "\t<string>&lt;&quot;x&quot;&gt;&apos;</string>\n"
              "\t<key>isAutoLogin</key>\n"
              "\t<string>NO</string>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyListTest, ReadsFilesWrittenElsewhere) {
    // Variations a reader must accept: a byte order mark, mixed line ends, a document type,
    // comments, CDATA, spaces inside tags and numeric references (hexadecimal 4E2D is 中, decimal
    // 25991 is 文).
    const std::string xml =
        "\xEF\xBB\xBF"
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"http://example.com/p.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<!-- remembered sign-in -->\n"
        "<dict>\n"
        "  <key>username</key> <string>pupil&#x4E2D;&#25991;</string>\n"
        "  <key>isAutoLogin</key><string><![CDATA[<YES>]]></string>\n"
        "  <key>count</key><integer>3</integer>\n"
        "  <key>flag</key><true/>\n"
        "  <key>nested</key><dict><key>a</key><string>b</string></dict>\n"
        "  <key>password</key><string/>\n"
        "  <key>isRememberMM</key ><string >NO</string >\n"
        "</dict>\n"
        "</plist>\n";
    // Only text values are kept: the integer, the boolean and the nested dictionary are skipped
    // together with their keys, while an empty string element stays as an empty text.
    EXPECT_EQ(PropertyList::parse(xml), (Dictionary{{"username", "pupil中文"},
                                                    {"isAutoLogin", "<YES>"},
                                                    {"password", ""},
                                                    {"isRememberMM", "NO"}}));
}

TEST(PropertyListTest, AnythingElseReadsAsAnEmptyDictionary) {
    // Each entry is broken in its own way, and one fault anywhere discards the whole document,
    // even the pairs before it. The references to 0 and D800 are well formed but name characters
    // that XML forbids.
    const std::vector<std::string> bad = {
        "",
        "YES",
        "<plist><dict><key>a</key><string>b</string></dict>",    // cut off
        "<plist><array><string>b</string></array></plist>",      // not a dictionary
        "<plist><dict><key>a</key></dict></plist>",              // key without value
        "<plist><dict><key>a</key><key>b</key></dict></plist>",  // two keys
        "<plist><dict><key>a</key><string>b<i/></string></dict></plist>",
        "<plist><dict><key>a</key><string>b</strong></dict></plist>",
        "<plist><dict><key>a</key><string>&bogus;</string></dict></plist>",
        "<plist><dict><key>a</key><string>&#0;</string></dict></plist>",
        "<plist><dict><key>a</key><string>&#xD800;</string></dict></plist>",
        "<plist><dict><key>a</key><string>b</string></dict></plist><plist/>",
        "<plist><dict>text</dict></plist>",
        "<plist><dict><key>a</key><string>\xFF</string></dict></plist>",  // not UTF-8
    };
    TempFolder dir;
    auto file = dir.path() / "user.plist";
    for (const auto& content : bad) {
        EXPECT_EQ(PropertyList::parse(content), std::nullopt) << content;
        ASSERT_TRUE(Files::writeAtomic(file, content));
        // Through readDictionary a caller cannot tell a damaged file from an empty dictionary;
        // parse is the call that shows the difference.
        EXPECT_TRUE(PropertyList::readDictionary(file).empty()) << content;
    }
    std::string deep;
    // A parser that recursed once per tag could exhaust the stack here, long before it noticed
    // that nothing is closed.
    for (int i = 0; i < 100000; ++i) deep += "<plist>";
    EXPECT_EQ(PropertyList::parse(deep), std::nullopt) << "deep nesting is refused, not followed";
    EXPECT_TRUE(PropertyList::readDictionary(dir.path() / "missing.plist").empty());
    EXPECT_TRUE(PropertyList::readDictionary(dir.path()).empty());
    // As with other file writes, a missing parent folder is a failure and is not created.
    EXPECT_FALSE(PropertyList::writeDictionary(dir.path() / "no/folder/user.plist", {}));
}

TEST(TextFileTest, WholeUtf8Texts) {
    TempFolder dir;
    auto file = dir.path() / "display.plist";
    ASSERT_TRUE(TextFile::write(file, "YES"));
    EXPECT_EQ(Files::read(file), "YES") << "no line end is added";
    EXPECT_EQ(TextFile::read(file), "YES");
    ASSERT_TRUE(TextFile::write(file, "NO"));
    EXPECT_EQ(TextFile::read(file), "NO");
    ASSERT_TRUE(TextFile::write(file, "是\n"));
    EXPECT_EQ(TextFile::read(file), "是\n");

    EXPECT_EQ(TextFile::read(dir.path() / "missing"), std::nullopt);
    // C3 starts a two-byte UTF-8 sequence that never ends. It is written through Files, which
    // takes raw bytes, because TextFile would refuse it.
    ASSERT_TRUE(Files::writeAtomic(file, "YE\xC3"));
    EXPECT_EQ(TextFile::read(file), std::nullopt) << "not UTF-8";
    EXPECT_FALSE(TextFile::write(file, "\xFF"));
    // The text is checked before the file is touched, so the bytes from the previous step are
    // still there.
    EXPECT_EQ(Files::read(file), "YE\xC3") << "a refused write leaves the file";
    EXPECT_FALSE(TextFile::write(dir.path() / "no/folder/file", "NO"));
}

}  // namespace
