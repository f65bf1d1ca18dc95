/*
 * Checks how book, part and file keys become paths below the documents folder, and what is read,
 * found or deleted there. The fixture points the application's home at a temporary folder, so the
 * tests work on real files without touching others. A recurring rule is that a key must be one
 * plain path component: anything else yields an empty path, false or no value, and deletes
 * nothing.
 */
#include "util/FileUtils.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    // Runs before each test body, and each test has its own fixture object, so no test sees
    // another's files.
    void SetUp() override { AppHome::setRoot(home.path()); }
    TempFolder home;
};

TEST_F(FileUtilsTest, PathIsDocumentsFilesAndTheKeys) {
    auto files = AppHome::documents() / "files";
    EXPECT_EQ(FileUtils::getFile("123", std::nullopt, "a.mp4"), (files / "123" / "a.mp4").string());
    // An empty second key counts as none: its folder level is left out, just as with nullopt.
    EXPECT_EQ(FileUtils::getFile("123", std::string(), "a.mp4"),
              (files / "123" / "a.mp4").string());
    EXPECT_EQ(FileUtils::getFile("1", std::string("2"), "v.mp4"),
              (files / "1" / "2" / "v.mp4").string());
}

TEST_F(FileUtilsTest, KeysThatAreNotPlainComponentsNameNoFile) {
    struct Case {
        const char* bmid;
        const char* psid;
        const char* file;
    };
    // Each row has one bad key: a dot name, a separator, an absolute path or an empty first key or
    // file name. An empty second key is absent from the table because it is allowed.
    const Case cases[] = {
        {"..", "2", "v.mp4"},  {"1", "..", "v.mp4"}, {"1", "2", ".."},
        {"1", "2", "."},       {"a/b", "2", "v"},    {"1", "/etc", "v"},
        {"1", "2", "../../x"}, {"", "2", "v"},       {"1", "2", ""},
    };
    // With this folder in place, "1", "2" and "." would lead to something that exists, so the
    // false answers below come from refusing the key and not from a missing file.
    Files::makeFolders(AppHome::documents() / "files" / "1" / "2");
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::getFile(c.bmid, std::string(c.psid), c.file), "")
            << c.bmid << c.psid << c.file;
        EXPECT_FALSE(FileUtils::fileExist(c.bmid, std::string(c.psid), c.file));
    }
}

TEST_F(FileUtilsTest, ExistsForAFileOrAFolder) {
    auto folder = AppHome::documents() / "files" / "7" / "8";
    EXPECT_FALSE(FileUtils::fileExist("7", std::string("8"), "v.mp4"));
    // Also makes the parent folders that the write of v.mp4 needs.
    ASSERT_TRUE(Files::makeFolders(folder / "dir.mp4"));
    ASSERT_TRUE(Files::writeAtomic(folder / "v.mp4", "video"));
    EXPECT_TRUE(FileUtils::fileExist("7", std::string("8"), "v.mp4"));
    EXPECT_TRUE(FileUtils::fileExist("7", std::string("8"), "dir.mp4"));
}

}  // namespace

namespace {

TEST_F(FileUtilsTest, ConfigOfAKeyFolderIsReadWhenItIsThere) {
    auto folder = AppHome::documents() / "files" / "B1";
    EXPECT_FALSE(FileUtils::fileExist("B1"));
    EXPECT_EQ(FileUtils::readConfig("B1", std::nullopt), std::nullopt);
    ASSERT_TRUE(Files::makeFolders(folder / "P2"));
    ASSERT_TRUE(Files::writeAtomic(folder / "config.json", R"({"title": "第一单元"})"));
    // Text that does not parse must give no value, the same answer as a missing config, and no
    // exception.
    ASSERT_TRUE(Files::writeAtomic(folder / "P2" / "config.json", "not json"));
    EXPECT_TRUE(FileUtils::fileExist("B1"));
    EXPECT_EQ(FileUtils::readConfig("B1", std::nullopt), (json{{"title", "第一单元"}}));
    EXPECT_EQ(FileUtils::readConfig("B1", std::string("P2")), std::nullopt);
    // Taken literally this would lead out of "files", so it is refused before any reading.
    EXPECT_EQ(FileUtils::readConfig("../B1", std::nullopt), std::nullopt);
}

TEST_F(FileUtilsTest, DelDirRemovesOnlyAPlainKeysFolderAndAlwaysAnswersYes) {
    auto files = AppHome::documents() / "files";
    ASSERT_TRUE(Files::makeFolders(files / "B1" / "P2"));
    ASSERT_TRUE(Files::writeAtomic(AppHome::documents() / "keep.txt", "x"));
    EXPECT_TRUE(FileUtils::delDir("none"));
    // Taken literally, ".." below "files" is the documents folder, so keep.txt and "files" itself
    // must survive. The answer is true here too: it does not tell whether something was removed.
    EXPECT_TRUE(FileUtils::delDir(".."));
    EXPECT_TRUE(Files::exists(AppHome::documents() / "keep.txt"));
    EXPECT_TRUE(Files::exists(files));
    EXPECT_TRUE(FileUtils::delDir("B1"));
    EXPECT_FALSE(Files::exists(files / "B1"));
}

TEST_F(FileUtilsTest, PathsAreFileAddressesOfTheKeysGiven) {
    std::string files = "file://" + (AppHome::documents() / "files").string();
    struct Case {
        std::optional<std::string> psid, eqid, audio;
        std::string address;
    };
    // An absent or empty key drops its level, so an empty psid with E3 gives B1/E3, while one bad
    // key empties the whole address.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, files + "/B1"},
        {"P2", std::nullopt, std::nullopt, files + "/B1/P2"},
        {"P2", "E3", std::nullopt, files + "/B1/P2/E3"},
        {"P2", "E3", "a.mp3", files + "/B1/P2/E3/a.mp3"},
        {std::string(), "E3", std::nullopt, files + "/B1/E3"},
        {"P2", "../E3", std::nullopt, ""},
        {"P2", "E3", "x/a.mp3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::getPath("B1", c.psid, c.eqid, c.audio), c.address);
    EXPECT_EQ(FileUtils::getPath("B1", "P2", "E3"), files + "/B1/P2/E3");
    EXPECT_EQ(FileUtils::getPath("/etc", std::nullopt, std::nullopt), "");
}

TEST_F(FileUtilsTest, PathsOfFileAddressesArePercentEncoded) {
    std::string files = "file://" + (AppHome::documents() / "files").string();
    struct Case {
        std::string key, segment;
    };
    // Non-ASCII text is escaped byte by byte in UTF-8, so one Chinese character becomes three
    // escapes. A percent sign is escaped as well, or "50%" would not decode back; dot, tilde, plus
    // and equals stay.
    const Case cases[] = {
        {"第1课", "%E7%AC%AC1%E8%AF%BE"}, {"a b", "a%20b"},           {"50%", "50%25"},
        {"x#y?z", "x%23y%3Fz"},           {"a-b_c.d~e", "a-b_c.d~e"}, {"a+b=c", "a+b=c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::getPath("B1", c.key, std::nullopt, "a b.mp3"),
                  files + "/B1/" + c.segment + "/a%20b.mp3")
            << c.key;
}

}  // namespace
