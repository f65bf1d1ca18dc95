#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole files of UTF-8 text, such as the one-word flag files of the client.
class TextFile {
  public:
    // Nothing when the file is missing, unreadable or not UTF-8.
    static std::optional<std::string> read(const std::filesystem::path& file);
    // Replaces the file atomically; false for text that is not UTF-8 or a failed write.
    static bool write(const std::filesystem::path& file, std::string_view text);
};
