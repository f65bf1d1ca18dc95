/*
 * Checks the settings store that keeps keys and JSON values in memory and in a file under the home
 * folder. The fixture sets the home root first, because the standard store takes its file from
 * there. Tests write through one object and open a second one on the same file, which shows what
 * reached the disk and not only what memory holds.
 */
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class UserDefaultsTest : public ::testing::Test {
  protected:
    // Each test gets a new folder as its home, so the standard store starts without the entries of
    // an earlier test.
    void SetUp() override { AppHome::setRoot(home.path()); }

    TempFolder home;
};

TEST_F(UserDefaultsTest, ValuesSurviveAReopen) {
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.file(), home.path() / "Library" / "Preferences" / "qwjds.json");
    defaults.set("studeid", "123");
    defaults.set("TOKENTIME", "600");
    defaults.set("count", 7);
    defaults.set("profile", json{{"NICKNAME", "小明"}, {"grades", {1, 2}}});
    defaults.set("studeid", "456");
    ASSERT_TRUE(defaults.synchronize());

    UserDefaults reopened(UserDefaults::standardFile());
    EXPECT_EQ(reopened.object("studeid"), "456");
    EXPECT_EQ(reopened.object("TOKENTIME"), "600");
    EXPECT_EQ(reopened.object("count"), 7);
    EXPECT_EQ(reopened.object("profile"), (json{{"NICKNAME", "小明"}, {"grades", {1, 2}}}));
    // Five calls to set leave four entries, since the second "studeid" replaced the first.
    EXPECT_EQ(reopened.dictionary().size(), 4u);

    // Reloading reads the file again, and the value must be the same as the one held in memory.
    defaults.reload();
    EXPECT_EQ(defaults.object("studeid"), "456");
}

// No synchronize is called here, so what the reopened store finds shows that set and remove write
// the file themselves.
TEST_F(UserDefaultsTest, RemovalAndNullAreWrittenThrough) {
    auto& defaults = UserDefaults::standard();
    defaults.set("TOKEN", "abc");
    defaults.set("JXTCODE", "j1");
    defaults.set("UserID", "pupil");
    defaults.remove("TOKEN");
    // Setting null works as a removal: has gives false, and object gives null as it does for an
    // absent key.
    defaults.set("JXTCODE", nullptr);
    defaults.remove("never-set");

    UserDefaults reopened(UserDefaults::standardFile());
    EXPECT_FALSE(reopened.has("TOKEN"));
    EXPECT_FALSE(reopened.has("JXTCODE"));
    EXPECT_TRUE(reopened.object("JXTCODE").is_null());
    EXPECT_EQ(reopened.object("UserID"), "pupil");
}

TEST_F(UserDefaultsTest, TheFileIsForTheOwnerOnly) {
    UserDefaults::standard().set("TOKEN", "secret");
    struct stat info {};
    ASSERT_EQ(::stat(UserDefaults::standardFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, UnreadableFilesReadAsEmpty) {
    auto file = home.path() / "prefs.json";
    // Valid JSON is not enough: a list or a text at the top level also reads as empty, because the
    // store needs an object of keys.
    for (std::string content : {"not json", "[1,2]", "\"text\"", "{\"a\":", ""}) {
        ASSERT_TRUE(Files::writeAtomic(file, content));
        UserDefaults defaults(file);
        EXPECT_TRUE(defaults.dictionary().empty()) << content;
        defaults.set("a", 1);
        EXPECT_EQ(UserDefaults(file).object("a"), 1) << "a write replaces " << content;
    }
    EXPECT_TRUE(UserDefaults(home.path() / "missing.json").dictionary().empty());
    EXPECT_TRUE(UserDefaults(home.path()).dictionary().empty()) << "a folder";
}

TEST_F(UserDefaultsTest, ReadsTextsAndIntegers) {
    auto& defaults = UserDefaults::standard();
    defaults.set("text", "600");
    defaults.set("number", 42);
    defaults.set("float", 2.5);
    defaults.set("flag", true);
    defaults.set("list", json::array({1}));
    struct Case {
        const char* key;
        std::optional<std::string> text;
        std::int64_t integer;
    };
    // Numbers and flags can be read as texts, and 2.5 is cut to 2 as an integer. A list has no
    // text here, unlike in Text::textOf, which gives its JSON.
    const std::vector<Case> cases = {
        {"text", "600", 600}, {"number", "42", 42},      {"float", "2.5", 2},
        {"flag", "1", 1},     {"list", std::nullopt, 0}, {"absent", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaults.string(c.key), c.text) << c.key;
        EXPECT_EQ(defaults.integer(c.key), c.integer) << c.key;
    }
}

TEST_F(UserDefaultsTest, StandardFollowsTheHomeFolder) {
    UserDefaults::standard().set("studeid", "first home");
    TempFolder other;
    AppHome::setRoot(other.path());
    EXPECT_FALSE(UserDefaults::standard().has("studeid"));
    UserDefaults::standard().set("studeid", "second home");
    // Going back to the first home must bring its own value back, so neither home may write into
    // the other's file.
    AppHome::setRoot(home.path());
    EXPECT_EQ(UserDefaults::standard().object("studeid"), "first home");
}

TEST_F(UserDefaultsTest, AFailedWriteIsReportedAndRetried) {
    auto blocker = home.path() / "blocker";
    ASSERT_TRUE(Files::writeAtomic(blocker, "a file where a folder should be"));
    // The parent of this file is itself a file, so the folder for it cannot be made and the write
    // inside set fails.
    UserDefaults defaults(blocker / "prefs.json");
    defaults.set("TOKEN", "t");
    EXPECT_EQ(defaults.object("TOKEN"), "t") << "kept in memory";
    EXPECT_FALSE(defaults.synchronize());

    ASSERT_TRUE(Files::remove(blocker));
    // Nothing is set in between, so the store must remember that its last change is unwritten.
    // This call makes the missing folder and writes it.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(blocker / "prefs.json").object("TOKEN"), "t");
}

}  // namespace
