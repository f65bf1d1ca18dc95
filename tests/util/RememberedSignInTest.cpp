/*
 * Checks how a sign-in is remembered across two places: the account name and flags in a property
 * list file, the password in the credential store. Each test saves or writes entries, reads them
 * back through RememberedSignIn, and looks into the store directly to see whether the password is
 * there. The fixture installs its own in-memory store and a temporary home folder before each
 * test.
 */
#include "util/RememberedSignIn.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/kit/MemoryCredentialStore.h"
#include "tests/support/TempFolder.h"

namespace {

using Dictionary = PropertyList::Dictionary;

class RememberedSignInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppHome::setRoot(home.path());
        CredentialStore::setShared(store);
    }
    // The shared store is global and would otherwise outlast the test that installed it.
    void TearDown() override { CredentialStore::setShared(nullptr); }

    std::optional<std::string> stored() const {
        return store->get(RememberedSignIn::kCredentialService,
                          RememberedSignIn::kCredentialAccount);
    }

    TempFolder home;
    std::shared_ptr<MemoryCredentialStore> store = std::make_shared<MemoryCredentialStore>();
};

TEST_F(RememberedSignInTest, ThePasswordIsKeptOnlyWhileAFlagWantsIt) {
    struct Case {
        bool automatic, remember;
        std::optional<std::string> kept;
    };
    // The cases run in order against one store. The last expects nothing after "pw" was kept by
    // the case before it, so save has to remove an old password, not merely skip writing a new
    // one.
    for (const Case& c : {Case{false, false, std::nullopt}, Case{false, true, "pw"},
                          Case{true, true, "pw"}, Case{false, false, std::nullopt}}) {
        RememberedSignIn::save("qwxm2014", c.automatic, c.remember, "pw");
        EXPECT_EQ(stored(), c.kept) << c.automatic << c.remember;
        Dictionary entries = RememberedSignIn::read();
        EXPECT_EQ(entries.at("isAutoLogin"), c.automatic ? "YES" : "NO");
        EXPECT_EQ(entries.at("isRememberMM"), c.remember ? "YES" : "NO");
        // The entries must not carry the password even when a flag asks for it to be kept.
        EXPECT_EQ(entries.count("password"), 0u);
    }
}

TEST_F(RememberedSignInTest, SignOutKeepsTheAccountAndDropsTheRest) {
    RememberedSignIn::save("qwxm2014", true, true, "pw");
    RememberedSignIn::signOut();
    EXPECT_EQ(
        RememberedSignIn::read(),
        (Dictionary{{"username", "qwxm2014"}, {"isAutoLogin", "NO"}, {"isRememberMM", "NO"}}));
    EXPECT_EQ(stored(), std::nullopt);
}

// A store that takes nothing, as a locked or broken one.
struct RefusingStore : MemoryCredentialStore {
    bool set(const std::string&, const std::string&, const std::string&) override { return false; }
};

TEST_F(RememberedSignInTest, ALegacyPasswordStaysInTheFileWhenTheStoreCannotTakeIt) {
    CredentialStore::setShared(std::make_shared<RefusingStore>());
    const Dictionary legacy = {{"username", "qwxm2014"},
                               {"isAutoLogin", "NO"},
                               {"isRememberMM", "YES"},
                               {"password", "pw"}};
    // The file is written directly because entries made by save hold no password.
    ASSERT_TRUE(PropertyList::writeDictionary(RememberedSignIn::file(), legacy));
    Dictionary entries = RememberedSignIn::read();
    EXPECT_EQ(RememberedSignIn::storedPassword(entries), "pw");
    // The file must be unchanged after read. Dropping the password once the store has refused it
    // would lose the only copy.
    EXPECT_EQ(PropertyList::readDictionary(RememberedSignIn::file()), legacy);
}

}  // namespace
