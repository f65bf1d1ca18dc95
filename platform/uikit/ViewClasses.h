#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/Geometry.h"

class UIView;

// Sets one property of a view from its value in an interface file; returns an error text,
// empty when the value fits.
using PropertySetter = std::function<std::string(UIView& view, const json& value)>;
// In the order the properties are applied (numberOfPages before currentPage, say).
using PropertyTable = std::vector<std::pair<std::string, PropertySetter>>;

// A class of view that interface files may name: how to make one and which properties it
// takes beyond those of its parent class.
struct ViewClass {
    std::string name;
    std::string parent;
    std::function<std::shared_ptr<UIView>()> make;
    PropertyTable properties;
};

// The registry of view classes by name. The platform's classes are there from the start;
// client classes (cells, pages, custom views) add themselves before their files are loaded.
class ViewClasses {
  public:
    static void add(ViewClass viewClass);
    template <class T>
    static void add(const std::string& name, const std::string& parent,
                    PropertyTable properties = {}) {
        add(ViewClass{name, parent, [] { return std::make_shared<T>(); }, std::move(properties)});
    }
    static const ViewClass* find(const std::string& name);
    // The setter of the property on the class or the nearest parent class that has it.
    static const PropertySetter* property(const std::string& className, const std::string& name);
    // All properties the class takes, its parents' first, in the order they are applied.
    static std::vector<const std::pair<std::string, PropertySetter>*> properties(
        const std::string& className);
};
