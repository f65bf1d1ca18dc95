#pragma once

#include <filesystem>

// The application's home folder with Documents, Library and tmp. Its root is a setting, so that
// every test and every run can have its own. What tmp holds is removed when the root is set or
// first made, that is at launch: a run killed in the middle of a write leaves nothing behind.
class AppHome {
  public:
    // Makes the root and its three folders when they are missing.
    static void setRoot(const std::filesystem::path& root);
    static std::filesystem::path root();
    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path tmp();
    // The tmp folder when the path lies inside a root already set or made; empty otherwise.
    static std::filesystem::path tmpFor(const std::filesystem::path& path);
};
