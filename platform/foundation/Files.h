#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file operations that report failure as a value.
class Files {
  public:
    // True for a file or a folder.
    static bool exists(const std::filesystem::path& path);
    static std::optional<std::string> read(const std::filesystem::path& path);
    // Writes a temporary file (in the home's tmp folder for a file of the home, else beside the
    // target) and renames it over the target, so that a reader sees the old content or the new,
    // never a part. The file gets the given permissions.
    static bool writeAtomic(const std::filesystem::path& path, std::string_view content,
                            std::filesystem::perms perms = std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    // Makes the folder with its parents; true when it exists afterwards.
    static bool makeFolders(const std::filesystem::path& path);
    // Removes a file or a folder with everything in it; true when nothing is left.
    static bool remove(const std::filesystem::path& path);
};
