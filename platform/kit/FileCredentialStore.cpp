/*
 * Keeps secrets as a JSON array that is read again on each call. Lookups scan the entries; changes
 * edit the array in memory and write it back whole, with the store's mutex held from the read to
 * the write.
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
        // The presence test comes first because indexing a const JSON object needs an existing
        // key.
        auto field = [&](const char* name) {
            return entry.contains(name) && entry[name].is_string();
        };
        if (field("service") && field("account") && field("secret")) entries.push_back(entry);
    }
    return entries;
}

bool matches(const json& entry, const std::string& service, const std::string& account) {
    // Relies on readEntries having dropped entries without these fields.
    return entry["service"] == service && entry["account"] == account;
}

// Removes duplicates too, and tells whether there was anything to remove.
bool removeFrom(json& entries, const std::string& service, const std::string& account) {
    auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const json& e) { return matches(e, service, account); }),
                  entries.end());
    return entries.size() != before;
}

// JSON text must be UTF-8; anything else would be stored altered, so it is not stored at all.
bool isUtf8(const std::string& text) {
    // dump() throws on text that is not valid UTF-8, so the result is discarded and only the
    // exception matters.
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

}  // namespace

FileCredentialStore::FileCredentialStore(fs::path file) : file_(std::move(file)) {}

fs::path FileCredentialStore::file() const {
    // Worked out at each call, so a default store follows a change of the Library folder.
    return file_.empty() ? AppHome::library() / "Credentials.json" : file_;
}

std::optional<std::string> FileCredentialStore::get(const std::string& service,
                                                    const std::string& account) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : readEntries(file()))
        if (matches(entry, service, account)) return entry["secret"].get<std::string>();
    return std::nullopt;
}

bool FileCredentialStore::set(const std::string& service, const std::string& account,
                              const std::string& secret) {
    if (!isUtf8(service) || !isUtf8(account) || !isUtf8(secret)) return false;
    std::lock_guard lock(mutex_);
    json entries = readEntries(file());
    // Dropping the old entry before adding the new one leaves a single entry for the service and
    // account.
    removeFrom(entries, service, account);
    entries.push_back({{"service", service}, {"account", account}, {"secret", secret}});
    return writeEntries(file(), entries);
}

bool FileCredentialStore::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    json entries = readEntries(file());
    // A missing entry already meets the goal, so the file is not rewritten.
    if (!removeFrom(entries, service, account)) return true;
    return writeEntries(file(), entries);
}
