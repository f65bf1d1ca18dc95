/*
 * Keeps one map from name to class and answers property lookups by walking from a class through
 * its parents. A single lookup goes nearest first, so a class's own setter hides its parent's; the
 * full list runs the other way. An unknown class name gives null or an empty list.
 */
#include "platform/uikit/ViewClasses.h"

#include "platform/uikit/PlatformViewClasses.h"

namespace {
std::map<std::string, ViewClass>& table() {
    static std::map<std::string, ViewClass> classes = [] {
        std::map<std::string, ViewClass> platform;
        for (auto& viewClass : PlatformViewClasses::all()) platform[viewClass.name] = viewClass;
        return platform;
    }();
    return classes;
}
}  // namespace

void ViewClasses::add(ViewClass viewClass) {
    std::string name = viewClass.name;
    // Adding a known name overwrites its entry, which ends the life of setters handed out from it
    // earlier; other entries stay where they are.
    table()[name] = std::move(viewClass);
}

const ViewClass* ViewClasses::find(const std::string& name) {
    auto found = table().find(name);
    return found == table().end() ? nullptr : &found->second;
}

namespace {
// The class and its parents, nearest first; bounded, so that a class naming itself as its
// parent cannot loop.
std::vector<const ViewClass*> lineage(const std::string& className) {
    std::vector<const ViewClass*> chain;
    for (const ViewClass* c = ViewClasses::find(className); c && chain.size() < 32;
         c = ViewClasses::find(c->parent))
        chain.push_back(c);
    return chain;
}
}  // namespace

const PropertySetter* ViewClasses::property(const std::string& className, const std::string& name) {
    for (const ViewClass* viewClass : lineage(className)) {
        for (const auto& entry : viewClass->properties) {
            if (entry.first == name) return &entry.second;
        }
    }
    return nullptr;
}

std::vector<const std::pair<std::string, PropertySetter>*> ViewClasses::properties(
    const std::string& className) {
    auto chain = lineage(className);
    std::vector<const std::pair<std::string, PropertySetter>*> all;
    // A name set in both is listed twice: parent {a, b} and child {b, c} give a, b, b, c, so the
    // child's b comes after its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& entry : (*it)->properties) all.push_back(&entry);
    }
    return all;
}
