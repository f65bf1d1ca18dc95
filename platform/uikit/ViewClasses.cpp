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
    table()[name] = std::move(viewClass);
}

const ViewClass* ViewClasses::find(const std::string& name) {
    auto found = table().find(name);
    return found == table().end() ? nullptr : &found->second;
}

const PropertySetter* ViewClasses::property(const std::string& className, const std::string& name) {
    // Bounded walk: a class naming itself as parent must not loop.
    const ViewClass* viewClass = find(className);
    for (int depth = 0; viewClass && depth < 32; ++depth) {
        auto found = viewClass->properties.find(name);
        if (found != viewClass->properties.end()) return &found->second;
        viewClass = find(viewClass->parent);
    }
    return nullptr;
}
