#include "util/FileUtils.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { AppHome::setRoot(home.path()); }
    TempFolder home;
};

TEST_F(FileUtilsTest, PathIsDocumentsFilesAndTheKeys) {
    auto files = AppHome::documents() / "files";
    EXPECT_EQ(FileUtils::getFile("123", std::nullopt, "a.mp4"), (files / "123" / "a.mp4").string());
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
    const Case cases[] = {
        {"..", "2", "v.mp4"},  {"1", "..", "v.mp4"}, {"1", "2", ".."},
        {"1", "2", "."},       {"a/b", "2", "v"},    {"1", "/etc", "v"},
        {"1", "2", "../../x"}, {"", "2", "v"},       {"1", "2", ""},
    };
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
    ASSERT_TRUE(Files::makeFolders(folder / "dir.mp4"));
    ASSERT_TRUE(Files::writeAtomic(folder / "v.mp4", "video"));
    EXPECT_TRUE(FileUtils::fileExist("7", std::string("8"), "v.mp4"));
    EXPECT_TRUE(FileUtils::fileExist("7", std::string("8"), "dir.mp4"));
}

}  // namespace
