/*
 * Checks the stores that keep secrets by service and account, one in memory and one in a file. The
 * fixture gives each test its own home and takes away any shared store afterwards, since both
 * settings outlast a test. The later tests follow a removal that the file does not allow: it is
 * noted in a second file and carried out by the next call that can, unless a new secret has been
 * set for that entry.
 */
#include "platform/kit/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/kit/FileCredentialStore.h"
#include "platform/kit/MemoryCredentialStore.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives the permission bits, or 0 when stat fails, so a missing file cannot pass a comparison with
// 0600.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

class CredentialStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { AppHome::setRoot(home.path()); }
    // The shared store is static state. Without this, a store set by one test would still answer
    // in the next.
    void TearDown() override { CredentialStore::setShared(nullptr); }

    struct Kind {
        const char* name;
        std::function<std::shared_ptr<CredentialStore>()> make;
    };
    // Factories instead of finished stores, so that a test can clear the file before the store
    // opens it. The file factory captures this and must not outlive the fixture.
    std::vector<Kind> kinds() {
        return {{"memory", [] { return std::make_shared<MemoryCredentialStore>(); }},
                {"file", [this] { return std::make_shared<FileCredentialStore>(file()); }}};
    }
    // This must stay the path that the shared store uses by default, as one test reads the shared
    // store's entry through it.
    std::filesystem::path file() const { return home.path() / "Library" / "Credentials.json"; }

    TempFolder home;
};

TEST_F(CredentialStoreTest, EntriesAreKeptByServiceAndAccountReplacedAndRemoved) {
    for (const auto& kind : kinds()) {
        Files::remove(file());
        auto store = kind.make();
        EXPECT_EQ(store->get("qwjds", "password"), std::nullopt) << kind.name;
        ASSERT_TRUE(store->set("qwjds", "password", "密码 one")) << kind.name;
        ASSERT_TRUE(store->set("qwjds", "other", "two"));
        ASSERT_TRUE(store->set("elsewhere", "password", "three"));
        ASSERT_TRUE(store->set("qwjds", "password", "replaced"));
        EXPECT_EQ(store->get("qwjds", "password"), "replaced") << kind.name;
        EXPECT_EQ(store->get("qwjds", "other"), "two") << kind.name;
        // Service and account form the key together: the same account under another service keeps
        // its own secret after the replacement.
        EXPECT_EQ(store->get("elsewhere", "password"), "three") << kind.name;

        EXPECT_TRUE(store->remove("qwjds", "password")) << kind.name;
        EXPECT_EQ(store->get("qwjds", "password"), std::nullopt) << kind.name;
        EXPECT_EQ(store->get("qwjds", "other"), "two") << kind.name;
        EXPECT_TRUE(store->remove("qwjds", "password")) << kind.name << ": already gone";
    }
}

TEST_F(CredentialStoreTest, TheFileIsOwnerOnlyAndSurvivesAReopen) {
    {
        FileCredentialStore store(file());
        ASSERT_TRUE(store.set("qwjds", "password", "secret-1"));
        ASSERT_TRUE(store.set("qwjds", "old", "secret-2"));
        // Removing an entry writes the whole file again, so the checks below also cover the mode
        // and the content after a rewrite.
        ASSERT_TRUE(store.remove("qwjds", "old"));
    }
    EXPECT_EQ(modeOf(file()), 0600u);
    FileCredentialStore reopened(file());
    EXPECT_EQ(reopened.get("qwjds", "password"), "secret-1");
    EXPECT_EQ(reopened.get("qwjds", "old"), std::nullopt);
    // Nothing but the file itself is left in the folder: the write went through a renamed copy.
    auto entries = std::distance(std::filesystem::directory_iterator(file().parent_path()),
                                 std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST_F(CredentialStoreTest, AnUnreadableFileHoldsNothingAndIsReplacedOnTheNextSet) {
    // Empty, cut off, an object instead of a list, and a list whose entry lacks its account: each
    // counts as holding nothing.
    for (const char* content : {"", "{not json", "{\"service\":1}", "[{\"service\":\"qwjds\"}]"}) {
        ASSERT_TRUE(Files::writeAtomic(file(), content));
        FileCredentialStore store(file());
        EXPECT_EQ(store.get("qwjds", "password"), std::nullopt) << content;
        ASSERT_TRUE(store.set("qwjds", "password", "s")) << content;
        EXPECT_EQ(FileCredentialStore(file()).get("qwjds", "password"), "s") << content;
        // The content was planted without asking for a mode, so the owner-only mode has to come
        // from the set.
        EXPECT_EQ(modeOf(file()), 0600u) << content;
    }
}

TEST_F(CredentialStoreTest, ASecretThatIsNotUtf8IsRefusedNotAltered) {
    FileCredentialStore store(file());
    ASSERT_TRUE(store.set("qwjds", "password", "kept"));
    // The bytes 0xFF and 0xFE do not occur in UTF-8, which JSON text requires. The refusal must
    // come before the old entry is touched, so that "kept" is still there.
    EXPECT_FALSE(store.set("qwjds", "password", "bad \xff\xfe"));
    EXPECT_EQ(store.get("qwjds", "password"), "kept");
}

TEST_F(CredentialStoreTest, TheSharedStoreIsTheLibraryFileUntilReplaced) {
    CredentialStore::setShared(nullptr);
    ASSERT_TRUE(CredentialStore::shared()->set("qwjds", "password", "p"));
    EXPECT_EQ(FileCredentialStore(file()).get("qwjds", "password"), "p");

    auto memory = std::make_shared<MemoryCredentialStore>();
    CredentialStore::setShared(memory);
    EXPECT_EQ(CredentialStore::shared(), memory);
    EXPECT_EQ(CredentialStore::shared()->get("qwjds", "password"), std::nullopt);
}

// As root can read any file, "cannot be read" is a folder where the file should be.
TEST_F(CredentialStoreTest, ARemovalTheFileDoesNotAllowFailsAndIsDoneAtTheNextChance) {
    FileCredentialStore store(file());
    ASSERT_TRUE(store.set("qwjds", "password", "xm2014ab"));
    ASSERT_TRUE(store.set("qwjds", "other", "kept"));
    // The content is kept aside so that the same file, password included, can be put back later.
    const auto content = Files::read(file());
    ASSERT_TRUE(content);
    ASSERT_TRUE(Files::remove(file()));
    ASSERT_TRUE(Files::makeFolders(file()));

    // The caller learns that the password may still be on disk, and the pending file keeps the
    // removal from being forgotten.
    EXPECT_FALSE(store.remove("qwjds", "password"));
    EXPECT_TRUE(Files::exists(store.pendingFile()));
    EXPECT_EQ(modeOf(store.pendingFile()), 0600u);

    // Readable again, with the password still in it: the next call takes it out first, in
    // this store or in a fresh one.
    ASSERT_TRUE(Files::remove(file()));
    ASSERT_TRUE(Files::writeAtomic(file(), *content));
    FileCredentialStore later(file());
    EXPECT_EQ(later.get("qwjds", "password"), std::nullopt);
    EXPECT_EQ(later.get("qwjds", "other"), "kept");
    // The raw file is searched, because a get that merely hides the entry would leave the password
    // readable on disk.
    EXPECT_EQ(Files::read(file())->find("xm2014ab"), std::string::npos);
    // Once done, the note must go. Otherwise it would take out a password set later under the same
    // account.
    EXPECT_FALSE(Files::exists(store.pendingFile()));
}

TEST_F(CredentialStoreTest, ASecretSetAfterAFailedRemovalIsKept) {
    FileCredentialStore store(file());
    ASSERT_TRUE(Files::makeFolders(file()));
    EXPECT_FALSE(store.remove("qwjds", "password"));
    ASSERT_TRUE(Files::remove(file()));
    // The new secret overrides the pending removal of the same entry. If the note stayed, the get
    // below would carry it out and lose "new".
    ASSERT_TRUE(store.set("qwjds", "password", "new"));
    EXPECT_EQ(store.get("qwjds", "password"), "new");
    EXPECT_FALSE(Files::exists(store.pendingFile()));
}

}  // namespace
