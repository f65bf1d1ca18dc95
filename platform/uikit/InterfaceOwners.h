#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/NSObject.h"

// The owners of interface files by file name, so that one check can load every file with its
// owner. Files of cells and pages, which own themselves, need no entry.
class InterfaceOwners {
  public:
    using Factory = std::function<std::shared_ptr<NSObject>()>;
    static void add(const std::string& fileName, Factory factory);
    template <class T>
    static void add(const std::string& fileName) {
        add(fileName, [] { return std::make_shared<T>(); });
    }
    static std::shared_ptr<NSObject> make(const std::string& fileName);
    struct FolderCheck {
        // The interface files loaded and checked.
        int checked = 0;
        std::vector<std::string> problems;
    };
    // Loads every .json file in the folder (but Info.json, the bundle's information) with its
    // owner and reports each problem: a folder that cannot be read, load errors and declared
    // outlets or actions the file does not bind.
    static FolderCheck checkFolder(const std::filesystem::path& folder);
};
