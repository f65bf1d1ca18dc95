#pragma once

#include <optional>
#include <string>

// The application package: its information values come from Info.json among the resources.
class NSBundle {
  public:
    // The text of the key, or empty when the file or the key is missing.
    static std::string infoValue(const std::string& key);
    // The text of the key, which may be empty; nothing when the file or the key is missing.
    static std::optional<std::string> findInfoValue(const std::string& key);
};
