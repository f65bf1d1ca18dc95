/*
 * Checks the permission bits AppHome leaves on disk: folders it creates end up 0700, the settings
 * and credential files written beneath them 0600, and a root that already exists keeps its own
 * mode. The root is set through static calls, so each test points it at a fresh temporary folder
 * before touching anything else.
 */
#include "platform/foundation/AppHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/FileCredentialStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A path that cannot be examined gives 0, which matches none of the expected modes, so a missing
// file fails the check.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
}

TEST(AppHomeTest, AHomeItMakesIsTheOwnersAloneAndSoAreItsSecrets) {
    TempFolder parent;
    const auto root = parent.path() / "device" / "home";
    AppHome::setRoot(root);
    for (const auto& folder : {root, AppHome::documents(), AppHome::library(), AppHome::tmp()})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;

    UserDefaults::standard().set("TOKEN", "T");
    EXPECT_EQ(modeOf(UserDefaults::standardFile()), 0600u);
    FileCredentialStore store;
    ASSERT_TRUE(store.set("service", "account", "secret"));
    EXPECT_EQ(modeOf(store.file()), 0600u);
}

TEST(AppHomeTest, AnExistingFolderKeepsItsMode) {
    TempFolder parent;
    const auto root = parent.path() / "shared";
    std::filesystem::create_directories(root);
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    AppHome::setRoot(root);
    EXPECT_EQ(modeOf(root), 0755u);
    EXPECT_EQ(modeOf(AppHome::documents()), 0700u);
}

}  // namespace
