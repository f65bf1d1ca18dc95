/*
 * Checks file access, the layout of the home folder and JSON parsing, using real folders on disk.
 * Each file or home test works in its own TempFolder. The home tests point AppHome's shared root
 * into it, so the folder paths they ask for afterwards follow the latest setRoot. Failures are
 * expected back as values, false or nullopt, so the tests compare results instead of catching
 * exceptions.
 */
#include "platform/foundation/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Json.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FilesTest, ExistsIsTrueForFilesAndFolders) {
    TempFolder dir;
    EXPECT_TRUE(Files::exists(dir.path()));
    EXPECT_FALSE(Files::exists(dir.path() / "none"));
    ASSERT_TRUE(Files::writeAtomic(dir.path() / "a.txt", "x"));
    EXPECT_TRUE(Files::exists(dir.path() / "a.txt"));
}

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryBehind) {
    TempFolder dir;
    auto file = dir.path() / "note.txt";
    ASSERT_TRUE(Files::writeAtomic(file, "第一版 long first text"));
    // The second text is shorter than the first, so bytes left over from the old content would
    // show in the read below.
    ASSERT_TRUE(Files::writeAtomic(file, "短"));
    EXPECT_EQ(Files::read(file), "短");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FilesTest, AtomicWriteGivesTheRequestedMode) {
    TempFolder dir;
    auto file = dir.path() / "secret";
    ASSERT_TRUE(Files::writeAtomic(file, "s", fs::perms::owner_read | fs::perms::owner_write));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that stat puts in st_mode. Owner read (0400) and owner
    // write (0200) add up to 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FilesTest, FailuresAreValues) {
    TempFolder dir;
    EXPECT_EQ(Files::read(dir.path() / "missing"), std::nullopt);
    // A folder exists but has no content to read, so it gives the same nullopt as a missing file.
    EXPECT_EQ(Files::read(dir.path()), std::nullopt);
    EXPECT_FALSE(Files::writeAtomic(dir.path() / "no/such/folder/file", "x"));
}

TEST(FilesTest, MakeFoldersWithParentsAndRemoveRecursively) {
    TempFolder dir;
    auto deep = dir.path() / "files" / "B1" / "P2";
    ASSERT_TRUE(Files::makeFolders(deep));
    // Folders that are already there count as success, so a caller need not look first.
    ASSERT_TRUE(Files::makeFolders(deep));
    ASSERT_TRUE(Files::writeAtomic(deep / "v.mp4", "video"));
    EXPECT_TRUE(Files::remove(dir.path() / "files"));
    EXPECT_FALSE(Files::exists(dir.path() / "files"));
    // Removing what is already gone succeeds too: the result tells that the path is absent, not
    // that something was deleted.
    EXPECT_TRUE(Files::remove(dir.path() / "files"));
}

TEST(AppHomeTest, SettingTheRootMakesItsThreeFolders) {
    TempFolder dir;
    AppHome::setRoot(dir.path() / "home");
    for (const auto& folder : {AppHome::documents(), AppHome::library(), AppHome::tmp()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(folder.parent_path(), dir.path() / "home");
    }
}

// A write of a file of the home that is cut off (as by kill -9) leaves its temporary file in
// tmp, and tmp is emptied at the next launch.
TEST(AppHomeTest, TemporaryFilesOfTheHomeLiveInTmpAndGoAtLaunch) {
    TempFolder dir;
    const auto home = dir.path() / "home";
    AppHome::setRoot(home);
    EXPECT_EQ(AppHome::tmpFor(home / "Library" / "Preferences" / "p.plist"), home / "tmp");
    EXPECT_EQ(AppHome::tmpFor(dir.path() / "elsewhere"), fs::path());
    // "home2" starts with the letters of "home" but is a sibling folder. A plain comparison of
    // text prefixes would take it for part of the home.
    EXPECT_EQ(AppHome::tmpFor(dir.path() / "home2" / "x"), fs::path());
    ASSERT_TRUE(Files::writeAtomic(AppHome::library() / "token", "secret"));
    EXPECT_EQ(std::distance(fs::directory_iterator(AppHome::library()), fs::directory_iterator()),
              1);
    ASSERT_TRUE(Files::writeAtomic(AppHome::tmp() / "token.tmp123.0", "secret"));
    // A nested folder beside the loose file means that emptying tmp has to go down the tree.
    ASSERT_TRUE(Files::makeFolders(AppHome::tmp() / "left" / "over"));
    // Setting the same root again plays the next launch. It empties tmp but keeps the folder
    // itself and the token in Library.
    AppHome::setRoot(home);
    EXPECT_TRUE(fs::is_directory(AppHome::tmp()));
    EXPECT_EQ(std::distance(fs::directory_iterator(AppHome::tmp()), fs::directory_iterator()), 0);
    EXPECT_EQ(Files::read(AppHome::library() / "token"), "secret");
}

TEST(JsonTest, ParseGivesNothingForInvalidTextAndNeverThrows) {
    for (const char* text : {"", "{", "{\"a\":1} trailing", "nul", "\xff"})
        EXPECT_EQ(Json::parse(text), std::nullopt) << text;
    EXPECT_EQ(Json::parse(R"({"a":[1,"二"]})")->at("a").at(1), "二");
    // The text "null" is valid JSON, so it gives a value that holds null, which differs from the
    // nullopt of a failed parse.
    EXPECT_EQ(Json::parse("null"), json(nullptr));
}

}  // namespace

namespace {

TEST(JsonDepthTest, DeeplyNestedTextIsRefusedButBracketsInTextsDoNotCount) {
    // The brackets balance, so only the depth can be the reason for refusal. The 200 levels below
    // still pass, so the limit lies between the two.
    EXPECT_EQ(Json::parse(std::string(100000, '[') + std::string(100000, ']')), std::nullopt);
    std::string deepText = "\"" + std::string(1000, '[') + "\"";
    EXPECT_EQ(Json::parse(deepText), json(std::string(1000, '[')));
    std::string nested = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(Json::parse(nested).has_value());
}

}  // namespace
