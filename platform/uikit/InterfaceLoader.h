#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/NSObject.h"

class UIView;

// The outcome of loading an interface file: its top-level views, the outlets and actions bound,
// or an error that names the file. Nothing is bound on the target unless the whole file loads.
struct InterfaceLoad {
    std::vector<std::shared_ptr<UIView>> objects;
    std::set<std::string> outlets;
    std::set<std::string> actions;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Builds view trees from the JSON interface files in resources/ (<name>.json). A file holds one
// view object or a list of them; each view names its "class" and may give "frame", "outlet",
// "actions" (control event → action name), "subviews" and the properties its class takes.
// Outlets and actions bind to the owner through the owner's outlets(); with no owner they bind
// to the first top-level view (a cell or a page that is its own file's owner).
class InterfaceLoader {
  public:
    static InterfaceLoad load(const std::string& name, const std::shared_ptr<NSObject>& owner);
    static InterfaceLoad loadFile(const std::filesystem::path& path,
                                  const std::shared_ptr<NSObject>& owner);
    static InterfaceLoad loadJson(const json& document, const std::string& fileName,
                                  const std::shared_ptr<NSObject>& owner);

    // The outlets and actions the target declares that the load did not bind.
    static std::vector<std::string> unbound(const InterfaceLoad& load, NSObject& target);
};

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
    // Loads every .json file in the folder with its owner and reports each problem: load
    // errors and declared outlets or actions the file does not bind.
    static std::vector<std::string> checkFolder(const std::filesystem::path& folder);
};
