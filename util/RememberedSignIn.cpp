#include "util/RememberedSignIn.h"

#include "platform/foundation/AppHome.h"
#include "platform/kit/CredentialStore.h"

namespace {

constexpr const char* kService = RememberedSignIn::kCredentialService;
constexpr const char* kAccount = RememberedSignIn::kCredentialAccount;
constexpr const char* kLegacyPassword = "password";

const char* yesNo(bool value) {
    return value ? "YES" : "NO";
}

// A password in the file itself: into the store when it is wanted there and the store has
// none; the file keeps it when the store cannot take it, so that nothing is lost.
void moveLegacyPassword(PropertyList::Dictionary& entries) {
    auto legacy = entries.find(kLegacyPassword);
    if (legacy == entries.end()) return;
    auto store = CredentialStore::shared();
    const bool wanted = RememberedSignIn::isYes(entries, "isAutoLogin") ||
                        RememberedSignIn::isYes(entries, "isRememberMM");
    // A password already in the store wins; the file's copy is then dropped without being
    // compared.
    const bool stored = store->get(kService, kAccount).has_value();
    // Leaving before the erase keeps the entry in the file, so the next read tries the move again.
    if (wanted && !stored && !store->set(kService, kAccount, legacy->second)) return;
    entries.erase(legacy);
    PropertyList::writeDictionary(RememberedSignIn::file(), entries);
}

}  // namespace

std::filesystem::path RememberedSignIn::file() {
    return AppHome::documents() / "user.plist";
}

PropertyList::Dictionary RememberedSignIn::read() {
    PropertyList::Dictionary entries = PropertyList::readDictionary(file());
    moveLegacyPassword(entries);
    return entries;
}

bool RememberedSignIn::isYes(const PropertyList::Dictionary& entries, const std::string& key) {
    auto found = entries.find(key);
    // The match is exact: "yes" or a missing entry counts as off.
    return found != entries.end() && found->second == "YES";
}

std::string RememberedSignIn::storedPassword(const PropertyList::Dictionary& entries) {
    if (auto stored = CredentialStore::shared()->get(kService, kAccount)) return *stored;
    // Reached when the store has no password, for instance after a move that failed in read().
    auto legacy = entries.find(kLegacyPassword);
    return legacy == entries.end() ? std::string() : legacy->second;
}

bool RememberedSignIn::save(const std::string& username, bool autoLogin, bool rememberPassword,
                            const std::string& password) {
    PropertyList::writeDictionary(file(), {{"username", username},
                                           {"isAutoLogin", yesNo(autoLogin)},
                                           {"isRememberMM", yesNo(rememberPassword)}});
    return keepPassword(autoLogin || rememberPassword, password);
}

void RememberedSignIn::signOut() {
    PropertyList::Dictionary entries = read();
    auto username = entries.find("username");
    PropertyList::writeDictionary(
        file(), {{"username", username == entries.end() ? std::string() : username->second},
                 {"isAutoLogin", "NO"},
                 {"isRememberMM", "NO"}});
    // Has to follow read(), which may itself have just moved a password from the file into the
    // store.
    keepPassword(false, "");
}

bool RememberedSignIn::keepPassword(bool wanted, const std::string& password) {
    auto store = CredentialStore::shared();
    if (wanted) {
        store->set(kService, kAccount, password);
        return true;
    }
    return store->remove(kService, kAccount);
}
