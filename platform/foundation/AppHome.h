#pragma once

#include <filesystem>

// The application's home folder with Documents, Library and tmp. Its root is a setting, so that
// every test and every run can have its own.
class AppHome {
  public:
    // Makes the root and its three folders when they are missing.
    static void setRoot(const std::filesystem::path& root);
    static std::filesystem::path root();
    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path tmp();
};
