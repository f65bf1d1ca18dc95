#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/ViewClasses.h"

// Reading property values of interface files into the types the setters take, and the
// setter helpers that the class tables are made of.
namespace property_values {

bool read(const json& v, bool& out);
bool read(const json& v, int& out);
bool read(const json& v, double& out);
bool read(const json& v, std::string& out);
bool read(const json& v, CGRect& out);                    // [x, y, w, h]
bool read(const json& v, CGSize& out);                    // [w, h]
bool read(const json& v, CGPoint& out);                   // [x, y]
bool read(const json& v, UIEdgeInsets& out);              // [top, left, bottom, right]
bool read(const json& v, std::shared_ptr<UIColor>& out);  // "#RRGGBB", "#RRGGBBAA", "clear"
bool read(const json& v, std::shared_ptr<UIFont>& out);   // [size], ["bold", size], [name, size]
bool read(const json& v, std::shared_ptr<UIImage>& out);  // resource name, "" for none
bool read(const json& v, NSTextAlignment& out);           // "left", "center", "right"
bool read(const json& v, NSLineBreakMode& out);
bool read(const json& v, UIViewContentMode& out);
bool read(const json& v, UIActivityIndicatorViewStyle& out);
// A list of "flexibleLeftMargin", "flexibleWidth", "flexibleRightMargin", "flexibleTopMargin",
// "flexibleHeight", "flexibleBottomMargin".
bool read(const json& v, unsigned& out);

std::string invalid(const std::string& what, const json& value);
// Per-state values: {"normal": …, "highlighted": …, "selected": …, "disabled": …}.
bool readStates(const json& v, std::vector<std::pair<unsigned, json>>& out);

// A property set through a member setter of class T.
template <class T, class V>
std::pair<std::string, PropertySetter> prop(std::string name, void (T::*set)(V)) {
    return {name, [name, set](UIView& view, const json& value) -> std::string {
                auto* target = dynamic_cast<T*>(&view);
                std::decay_t<V> converted{};
                if (!target || !read(value, converted)) return invalid(name, value);
                (target->*set)(std::move(converted));
                return "";
            }};
}

// A per-state property set through a member setter (value, state) of class T.
template <class T, class V>
std::pair<std::string, PropertySetter> stateProp(std::string name, void (T::*set)(V, unsigned)) {
    return {name, [name, set](UIView& view, const json& value) -> std::string {
                auto* target = dynamic_cast<T*>(&view);
                std::vector<std::pair<unsigned, json>> states;
                if (!target || !readStates(value, states)) return invalid(name, value);
                for (auto& [state, item] : states) {
                    std::decay_t<V> converted{};
                    if (!read(item, converted)) return invalid(name, item);
                    (target->*set)(std::move(converted), state);
                }
                return "";
            }};
}

// A property written by a function of the view (layer fields and the like).
template <class T, class V, class F>
std::pair<std::string, PropertySetter> fieldProp(std::string name, F apply) {
    return {name, [name, apply](UIView& view, const json& value) -> std::string {
                auto* target = dynamic_cast<T*>(&view);
                V converted{};
                if (!target || !read(value, converted)) return invalid(name, value);
                apply(*target, std::move(converted));
                return "";
            }};
}

}  // namespace property_values
