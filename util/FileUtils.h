#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.h"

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
    // Whether the first key's folder holds "config.json".
    static bool fileExist(const std::string& bmid);
    // The parsed "config.json" of the key's folder, or nothing.
    static std::optional<json> readConfig(const std::string& bmid,
                                          const std::optional<std::string>& psid);
    // Removes the first key's folder when there is one; answers true in every case.
    static bool delDir(const std::string& bmid);
    // The file address of the folder of the keys given (later ones may be missing or empty),
    // its path percent-encoded; empty when a key is not a single plain path component.
    static std::string getPath(const std::string& bmid, const std::optional<std::string>& psid,
                               const std::optional<std::string>& eqid);
    static std::string getPath(const std::string& bmid, const std::optional<std::string>& psid,
                               const std::optional<std::string>& eqid,
                               const std::optional<std::string>& audio);
};
