/*
 * Keeps the settings as one JSON object in memory and writes the whole object to its file when a
 * setting changes. Lookups are answered from memory, not from the file. A failed write leaves the
 * change in memory and sets unsaved_, so that a later set, remove or synchronize tries again.
 * load() and save() take no lock: the caller holds mutex_, except in the constructor.
 */
#include "platform/foundation/UserDefaults.h"

#include <utility>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"

namespace fs = std::filesystem;

UserDefaults& UserDefaults::standard() {
    // Never destroyed: settings may still be read while the process exits.
    static UserDefaults* shared = new UserDefaults(standardFile());
    // Compared on each call, so a moved home is noticed here; with the same path nothing is read
    // again.
    shared->repoint(standardFile());
    return *shared;
}

fs::path UserDefaults::standardFile() {
    return AppHome::library() / "Preferences" / "qwjds.json";
}

UserDefaults::UserDefaults(fs::path file) : file_(std::move(file)) {
    load();
}

fs::path UserDefaults::file() const {
    std::lock_guard lock(mutex_);
    return file_;
}

bool UserDefaults::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

json UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? json(nullptr) : *it;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    // object() locks and returns a copy, so the conversion below runs without the lock.
    json value = object(key);
    if (value.is_string() || value.is_number() || value.is_boolean()) return Text::textOf(value);
    return std::nullopt;
}

std::int64_t UserDefaults::integer(const std::string& key) const {
    return Text::intValue(object(key));
}

json UserDefaults::dictionary() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void UserDefaults::set(const std::string& key, const json& value) {
    if (value.is_null()) {
        // Must come before the lock below: remove() locks the same mutex, which is not recursive.
        remove(key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[key] = value;
    unsaved_ = !save();
}

void UserDefaults::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    // An absent key needs no write, unless an earlier one failed and is still owed.
    if (values_.erase(key) == 0 && !unsaved_) return;
    unsaved_ = !save();
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (unsaved_) unsaved_ = !save();
    return !unsaved_;
}

void UserDefaults::reload() {
    std::lock_guard lock(mutex_);
    load();
}

void UserDefaults::repoint(const fs::path& file) {
    std::lock_guard lock(mutex_);
    if (file == file_) return;
    file_ = file;
    load();
}

void UserDefaults::load() {
    // Cleared first, so that a failed read or parse leaves no values of the old file behind.
    values_ = json::object();
    unsaved_ = false;
    auto text = Files::read(file_);
    if (!text) return;
    auto parsed = Json::parse(*text);
    if (parsed && parsed->is_object()) values_ = std::move(*parsed);
}

bool UserDefaults::save() {
    // The settings hold session tokens: readable by the owner only.
    constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    return Files::makeFolders(file_.parent_path()) &&
           Files::writeAtomic(file_, Json::write(values_), ownerOnly);
}
