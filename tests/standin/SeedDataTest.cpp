/*
 * Checks that SeedData loads a folder's JSON files under their names without the extension, and
 * that a failed load leaves it empty.
 */
#include "standin/SeedData.h"

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "standin/StandinSettings.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SeedDataTest, LoadsEveryJsonFileByName) {
    TempFolder folder;
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "users.json", R"([{"uid": "u1"}])"));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "books.json", R"({"BOOKS": []})"));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "notes.txt", "not data"));
    ASSERT_TRUE(Files::makeFolders(folder.path() / "media"));
    SeedData seed;
    std::string error;
    ASSERT_TRUE(seed.load(folder.path(), error)) << error;
    // The names are sorted, though users.json was written first; the text file and the folder are
    // passed over.
    EXPECT_EQ(seed.names(), (std::vector<std::string>{"books", "users"}));
    EXPECT_EQ(seed.get("users"), json::parse(R"([{"uid": "u1"}])"));
    EXPECT_TRUE(seed.get("missing").is_null());
}

TEST(SeedDataTest, ABadFileOrFolderLoadsNothing) {
    TempFolder folder;
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "good.json", "{}"));
    SeedData seed;
    std::string error;
    // This first load must succeed, so that the empty list after the failed one shows that earlier
    // data is dropped as well.
    ASSERT_TRUE(seed.load(folder.path(), error));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "broken.json", "{\"a\":"));
    EXPECT_FALSE(seed.load(folder.path(), error));
    // The error has to name the file that could not be read.
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_TRUE(seed.names().empty());
    EXPECT_FALSE(seed.load(folder.path() / "absent", error));
}

TEST(SeedDataTest, TheSourceTreesDataFolderLoads) {
    SeedData seed;
    // Reads the real data folder, so a syntax mistake in one of its JSON files fails here with
    // that file's error.
    std::string error;
    EXPECT_TRUE(seed.load(StandinSettings::defaultDataDir(), error)) << error;
}

}  // namespace
