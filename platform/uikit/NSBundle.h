#pragma once

#include <string>

// The application package: its information values come from Info.json among the resources.
class NSBundle {
  public:
    // The text of the key, or empty when the file or the key is missing.
    static std::string infoValue(const std::string& key);
};
