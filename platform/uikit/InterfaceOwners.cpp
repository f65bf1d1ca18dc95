/*
 * Keeps a process-wide table from interface file name to a factory for its owner, and uses it to
 * load a whole folder of interface files as a check. Owners have to be added before checkFolder
 * runs, since a file whose name has no factory is loaded as one that owns itself.
 */
#include "platform/uikit/InterfaceOwners.h"

#include <algorithm>
#include <map>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIView.h"

namespace {
// A static inside a function is built on first use, so add can run from static initialisers
// elsewhere, whatever their order.
std::map<std::string, InterfaceOwners::Factory>& owners() {
    static std::map<std::string, InterfaceOwners::Factory> table;
    return table;
}

}  // namespace

void InterfaceOwners::add(const std::string& fileName, Factory factory) {
    owners()[fileName] = std::move(factory);
}

std::shared_ptr<NSObject> InterfaceOwners::make(const std::string& fileName) {
    auto found = owners().find(fileName);
    return found == owners().end() ? nullptr : found->second();
}

InterfaceOwners::FolderCheck InterfaceOwners::checkFolder(const std::filesystem::path& folder) {
    FolderCheck check;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Info.json is the bundle's information list, the one JSON resource that is no layout.
        bool layout = it->path().extension() == ".json" && it->path().filename() != "Info.json";
        if (layout) files.push_back(it->path());
    }
    if (error) check.problems.push_back(folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting keeps the list of problems in a stable order.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        ++check.checked;
        auto owner = make(path.stem().string());
        auto loaded = InterfaceLoader::loadFile(path, owner);
        if (!loaded.ok()) {
            check.problems.push_back(loaded.error);
            // A failed load has bound nothing, so checking its outlets would only bury the real
            // error.
            continue;
        }
        NSObject& target = owner ? *owner : *loaded.objects.front();
        for (const auto& missing : InterfaceLoader::unbound(loaded, target))
            check.problems.push_back(path.filename().string() + ": does not bind " + missing);
    }
    return check;
}
