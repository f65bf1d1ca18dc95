/*
 * Keeps secrets as a JSON array in one owner-only file, which is read afresh on each call and
 * replaced as a whole on a change. A removal that fails is noted in a second file beside it, and
 * get, set and remove retry the noted removals before their own work. Those three take the mutex;
 * the helpers that read and write the files take no lock and rely on their caller holding it.
 */
#include "platform/kit/FileCredentialStore.h"

#include <algorithm>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

// [{"service": ..., "account": ..., "secret": ...}, ...]; anything else in the file is dropped.
json readEntries(const fs::path& file) {
    json entries = json::array();
    auto text = Files::read(file);
    auto parsed = text ? Json::parse(*text) : std::nullopt;
    if (!parsed || !parsed->is_array()) return entries;
    for (const auto& entry : *parsed) {
        if (!entry.is_object()) continue;
        auto field = [&](const char* name) {
            return entry.contains(name) && entry[name].is_string();
        };
        // Requiring all three strings here lets matches() and get() index and convert an entry
        // without checks.
        if (field("service") && field("account") && field("secret")) entries.push_back(entry);
    }
    return entries;
}

bool matches(const json& entry, const std::string& service, const std::string& account) {
    return entry["service"] == service && entry["account"] == account;
}

// Erases every match, not just the first, and tells whether there was one, so that callers can
// skip a needless write.
bool removeFrom(json& entries, const std::string& service, const std::string& account) {
    auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const json& e) { return matches(e, service, account); }),
                  entries.end());
    return entries.size() != before;
}

// JSON text must be UTF-8; anything else would be stored altered, so it is not stored at all.
bool isUtf8(const std::string& text) {
    // dump() throws on invalid UTF-8 by default; its result is not needed.
    try {
        (void)json(text).dump();
        return true;
    } catch (...) {
        return false;
    }
}

bool writeEntries(const fs::path& file, const json& entries) {
    return Files::writeAtomic(file, Json::write(entries), ownerOnly);
}

// The entries, or nothing when the file is there but cannot be read.
std::optional<json> entriesIn(const fs::path& file) {
    // A missing file counts as an empty list, but one that exists and cannot be read must not, or
    // a removal would be reported as done.
    if (Files::exists(file) && !Files::read(file)) return std::nullopt;
    return readEntries(file);
}

// Takes the entry out of the file; false when the file does not allow it.
bool removeEntry(const fs::path& file, const std::string& service, const std::string& account) {
    auto entries = entriesIn(file);
    if (!entries) return false;
    // An entry that is already absent counts as removed, and the file is not rewritten.
    if (!removeFrom(*entries, service, account)) return true;
    return writeEntries(file, *entries);
}

// [{"service": ..., "account": ...}, ...]; anything else in the file is dropped.
json pendingIn(const fs::path& file) {
    json pending = json::array();
    auto text = Files::read(file);
    auto parsed = text ? Json::parse(*text) : std::nullopt;
    if (!parsed || !parsed->is_array()) return pending;
    // The null default is not a string, so a missing key drops the entry just as a wrong type
    // does.
    for (const auto& entry : *parsed)
        if (entry.is_object() && entry.value("service", json()).is_string() &&
            entry.value("account", json()).is_string())
            pending.push_back(entry);
    return pending;
}

}  // namespace

FileCredentialStore::FileCredentialStore(fs::path file) : file_(std::move(file)) {}

fs::path FileCredentialStore::file() const {
    // Resolved on each call, so the default path follows a change of the home folder.
    return file_.empty() ? AppHome::library() / "Credentials.json" : file_;
}

fs::path FileCredentialStore::pendingFile() const {
    fs::path pending = file();
    // += adds no separator: Credentials.json gives Credentials.json.remove in the same folder.
    pending += ".remove";
    return pending;
}

void FileCredentialStore::removePending() const {
    if (!Files::exists(pendingFile())) return;
    json left = json::array();
    for (const auto& entry : pendingIn(pendingFile()))
        if (!removeEntry(file(), entry["service"].get<std::string>(),
                         entry["account"].get<std::string>()))
            left.push_back(entry);
    // If one of three noted removals fails again, the file is rewritten with that one; with none
    // left it is deleted.
    if (left.empty())
        Files::remove(pendingFile());
    else
        writeEntries(pendingFile(), left);
}

std::optional<std::string> FileCredentialStore::get(const std::string& service,
                                                    const std::string& account) const {
    std::lock_guard lock(mutex_);
    removePending();
    for (const auto& entry : readEntries(file()))
        if (matches(entry, service, account)) return entry["secret"].get<std::string>();
    return std::nullopt;
}

bool FileCredentialStore::set(const std::string& service, const std::string& account,
                              const std::string& secret) {
    // Checked first, so refused text changes neither file.
    if (!isUtf8(service) || !isUtf8(account) || !isUtf8(secret)) return false;
    std::lock_guard lock(mutex_);
    removePending();
    json entries = readEntries(file());
    // Dropping the old entry before appending keeps one secret per service and account.
    removeFrom(entries, service, account);
    entries.push_back({{"service", service}, {"account", account}, {"secret", secret}});
    if (!writeEntries(file(), entries)) return false;
    // A removal noted earlier must not take the new secret away.
    json pending = pendingIn(pendingFile());
    if (removeFrom(pending, service, account)) writeEntries(pendingFile(), pending);
    return true;
}

bool FileCredentialStore::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    removePending();
    if (removeEntry(file(), service, account)) return true;
    // The result is false even when the note is saved, since the secret is still stored. A pair
    // noted twice is fine: the second retry finds no entry and counts as done.
    json pending = pendingIn(pendingFile());
    pending.push_back({{"service", service}, {"account", account}});
    writeEntries(pendingFile(), pending);
    return false;
}
