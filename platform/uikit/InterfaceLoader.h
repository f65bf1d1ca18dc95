#pragma once

#include <filesystem>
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
