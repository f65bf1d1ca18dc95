#pragma once

#include <filesystem>
#include <set>
#include <string>

// The images the interface files of a folder name (the image properties of views and buttons,
// per state or plain), each with its extension, so that the image list can be checked against
// what the screens use.
class InterfaceImages {
  public:
    static std::set<std::string> named(const std::filesystem::path& folder);
};
