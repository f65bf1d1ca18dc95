#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

// Small named settings that outlive the run, with values of the JSON types. Every change is
// written through at once, atomically, to one file readable by the owner only; an unreadable
// or malformed file reads as no settings.
class UserDefaults {
  public:
    // The application's settings, in Library/Preferences of the home folder. It follows the
    // home folder: after AppHome::setRoot it reads the settings of the new home.
    static UserDefaults& standard();
    static std::filesystem::path standardFile();

    explicit UserDefaults(std::filesystem::path file);

    std::filesystem::path file() const;
    bool has(const std::string& key) const;
    // Null when absent.
    json object(const std::string& key) const;
    // A text as it is, a number or flag in its text form; nothing for anything else.
    std::optional<std::string> string(const std::string& key) const;
    // The integer reading of a text or number; 0 when absent.
    std::int64_t integer(const std::string& key) const;
    // All settings as one JSON object.
    json dictionary() const;

    // A null value removes the key.
    void set(const std::string& key, const json& value);
    void remove(const std::string& key);
    // Writes again what an earlier write could not; true when the file holds every setting.
    bool synchronize();
    // Reads the file again, as the next start of the application would.
    void reload();

  private:
    void repoint(const std::filesystem::path& file);
    void load();
    bool save();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    json values_ = json::object();
    bool unsaved_ = false;
};
