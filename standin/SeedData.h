#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

// The seed data of the stand-in: every NAME.json file of a data folder, read at start and
// reached by NAME.
class SeedData {
  public:
    // Reads every .json file of the folder (not its sub-folders). False, with the reason, when
    // the folder is missing or a file is not JSON; nothing is kept then.
    bool load(const std::filesystem::path& folder, std::string& error);

    // The named document, or null when there is none.
    const json& get(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, json> documents_;
};
