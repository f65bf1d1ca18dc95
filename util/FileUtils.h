#pragma once

#include <optional>
#include <string>

// Paths of the locally stored question content: Documents/files/first/[second/]file.
class FileUtils {
  public:
    // The path text; empty when a key or the file name is not a single plain path component,
    // since the keys come from the service.
    static std::string getFile(const std::string& bmid, const std::optional<std::string>& psid,
                               const std::string& filename);
    // Whether a file or folder exists there.
    static bool fileExist(const std::string& bmid, const std::optional<std::string>& psid,
                          const std::string& filename);
};
