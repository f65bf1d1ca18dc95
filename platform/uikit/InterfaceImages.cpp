/*
 * Gathers image names by walking the JSON tree of each interface file in a folder. The set drops
 * duplicates, and files that cannot be read or parsed add nothing.
 */
#include "platform/uikit/InterfaceImages.h"

#include <array>
#include <string_view>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace {

constexpr std::array<std::string_view, 3> kImageProperties = {"image", "backgroundImage",
                                                              "highlightedImage"};

bool isImageProperty(const std::string& key) {
    for (auto name : kImageProperties)
        if (key == name) return true;
    return false;
}

void addName(const json& value, std::set<std::string>& names) {
    if (!value.is_string()) return;
    std::string name = value.get<std::string>();
    if (name.empty()) return;
    // "star" becomes "star.png", while "star.jpg" stays as it is.
    if (std::filesystem::path(name).extension().empty()) name += ".png";
    names.insert(name);
}

void collect(const json& node, std::set<std::string>& names) {
    if (node.is_array()) {
        for (const auto& child : node) collect(child, names);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        // Other keys are searched deeper, which is how nested subviews are reached.
        if (!isImageProperty(key)) {
            collect(value, names);
            continue;
        }
        addName(value, names);
        // An object here holds one name per state, so {"normal": "a", "selected": "b"} adds a.png
        // and b.png.
        if (value.is_object())
            for (const auto& [state, perState] : value.items()) addName(perState, names);
    }
}

}  // namespace

std::set<std::string> InterfaceImages::named(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // With the error code, a missing folder ends the loop instead of throwing. Subfolders are not
    // entered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".json") continue;
        auto text = Files::read(it->path());
        if (!text) continue;
        if (auto tree = Json::parse(*text)) collect(*tree, names);
    }
    return names;
}
