#pragma once

#include <filesystem>
#include <string>

// The folder of the application's interface files and images (the main bundle's resources).
// A setting, so that tests can point it at their own fixtures.
class Resources {
  public:
    static void setRoot(const std::filesystem::path& root);
    // The setting, else QWJDS_RESOURCES from the environment, else "resources" in the
    // working folder.
    static std::filesystem::path root();
    // The file of that name in the folder; empty for names that would leave it.
    static std::filesystem::path pathFor(const std::string& name);
};
