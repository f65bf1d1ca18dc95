/*
 * Turns JSON values from interface files into the C++ types that property setters take. The type
 * of the output argument picks the overload of read, and the setter templates in the header turn a
 * false result into the text made by invalid. Geometry types go through readNumbers, and named
 * choices through readName. A refusal may come after the output has been partly written, so a
 * caller may use the output only when read returned true.
 */
#include "platform/uikit/PropertyValues.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/uikit/UIControl.h"

namespace property_values {

namespace {

// A finite number, held within the coordinates layout takes; a number too large for a double
// reads as infinite and is refused.
bool readNumber(const json& v, double& out) {
    if (!v.is_number()) return false;
    const double number = v.get<double>();
    if (!std::isfinite(number)) return false;
    out = geometry_bounds::coordinate(number);
    return true;
}

// The length must match exactly: with N = 4, a rectangle written as [0, 0, 10] is refused rather
// than filled up with zeros. Elements ahead of a bad one have already been stored in out by then,
// which is why the callers read into a local array.
template <std::size_t N>
bool readNumbers(const json& v, std::array<double, N>& out) {
    if (!v.is_array() || v.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!readNumber(v[i], out[i])) return false;
    return true;
}

// Looks the text up in a short table, and leaves out untouched when no entry matches. The
// comparison is exact, so "Left" does not match "left".
template <class E>
bool readName(const json& v, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    if (!v.is_string()) return false;
    for (const auto& [name, value] : names) {
        // Taking the value as a std::string makes this compare the characters; the table holds
        // plain pointers.
        if (v.get<std::string>() == name) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace

bool read(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool read(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    // The conditional binds looser than ||, so both signed bounds belong to its second branch. An
    // unsigned value is compared as uint64_t, so 3000000000 is seen as above INT_MAX and refused
    // instead of turning negative in the conversion below.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > INT_MAX
                               : v.get<int64_t>() < INT_MIN || v.get<int64_t>() > INT_MAX)
        return false;
    out = v.get<int>();
    return true;
}

// Goes through readNumber so that a single number gets the same finite check and the same bounds
// as the parts of a rectangle.
bool read(const json& v, double& out) {
    return readNumber(v, out);
}

bool read(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool read(const json& v, CGRect& out) {
    std::array<double, 4> n{};
    if (!readNumbers(v, n)) return false;
    out = CGRectMake(n[0], n[1], n[2], n[3]);
    return true;
}

bool read(const json& v, CGSize& out) {
    std::array<double, 2> n{};
    if (!readNumbers(v, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool read(const json& v, CGPoint& out) {
    std::array<double, 2> n{};
    if (!readNumbers(v, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool read(const json& v, UIEdgeInsets& out) {
    std::array<double, 4> n{};
    if (!readNumbers(v, n)) return false;
    // The braces rely on UIEdgeInsets taking top, left, bottom and right in this order, which is
    // the order of the list in the file.
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

bool read(const json& v, std::shared_ptr<UIColor>& out) {
    if (!v.is_string()) return false;
    out = UIColor::fromText(v.get<std::string>());
    // The parser's result decides: text that gives no colour leaves out null and is reported as a
    // refusal.
    return static_cast<bool>(out);
}

// The size is the last element in both forms, so v.back() serves [14] as well as ["bold", 14]. It
// has to be above zero, and the length check comes first because back() needs a non-empty array.
bool read(const json& v, std::shared_ptr<UIFont>& out) {
    if (!v.is_array() || v.empty() || v.size() > 2) return false;
    double size = 0;
    if (!readNumber(v.back(), size) || size <= 0) return false;
    if (v.size() == 1) {
        out = UIFont::systemFontOfSize(size);
        return true;
    }
    // Two elements are certain from here on, so the first must be the name; [12, 14] is refused.
    if (!v[0].is_string()) return false;
    std::string name = v[0].get<std::string>();
    if (name == "bold") {
        out = UIFont::boldSystemFontOfSize(size);
    } else if (name == "system") {
        out = UIFont::systemFontOfSize(size);
    } else {
        out = UIFont::fontWithName(name, size);
    }
    return true;
}

bool read(const json& v, std::shared_ptr<UIImage>& out) {
    if (!v.is_string()) return false;
    std::string name = v.get<std::string>();
    // An empty name is a valid value that clears the image. Null with true therefore means "no
    // image", while null with false means that the lookup found nothing.
    if (name.empty()) {
        out = nullptr;
        return true;
    }
    out = UIImage::imageNamed(name);
    return static_cast<bool>(out);
}

bool read(const json& v, NSTextAlignment& out) {
    return readName(v, out,
                    {{"left", NSTextAlignment::Left},
                     {"center", NSTextAlignment::Center},
                     {"right", NSTextAlignment::Right}});
}

bool read(const json& v, NSLineBreakMode& out) {
    return readName(v, out,
                    {{"wordWrap", NSLineBreakMode::WordWrapping},
                     {"charWrap", NSLineBreakMode::CharWrapping},
                     {"clip", NSLineBreakMode::Clipping},
                     {"headTruncation", NSLineBreakMode::TruncatingHead},
                     {"tailTruncation", NSLineBreakMode::TruncatingTail},
                     {"middleTruncation", NSLineBreakMode::TruncatingMiddle}});
}

bool read(const json& v, UIViewContentMode& out) {
    return readName(v, out,
                    {{"scaleToFill", UIViewContentMode::ScaleToFill},
                     {"aspectFit", UIViewContentMode::ScaleAspectFit},
                     {"aspectFill", UIViewContentMode::ScaleAspectFill},
                     {"center", UIViewContentMode::Center},
                     {"top", UIViewContentMode::Top},
                     {"bottom", UIViewContentMode::Bottom},
                     {"left", UIViewContentMode::Left},
                     {"right", UIViewContentMode::Right}});
}

bool read(const json& v, UIActivityIndicatorViewStyle& out) {
    return readName(v, out,
                    {{"whiteLarge", UIActivityIndicatorViewStyle::WhiteLarge},
                     {"white", UIActivityIndicatorViewStyle::White},
                     {"gray", UIActivityIndicatorViewStyle::Gray}});
}

// This overload claims plain unsigned for autoresizing masks, so a property of that type set
// through prop expects a list of these names, not a number.
bool read(const json& v, unsigned& out) {
    if (!v.is_array()) return false;
    // The flags are or-ed together, so the mask has to start from zero. An empty list gives 0, a
    // name given twice changes nothing, and ["flexibleWidth", "flexibleHeight"] gives the two
    // flags combined.
    out = 0;
    for (const auto& item : v) {
        unsigned flag = 0;
        bool known = readName(item, flag,
                              {{"flexibleLeftMargin", UIViewAutoresizing::FlexibleLeftMargin},
                               {"flexibleWidth", UIViewAutoresizing::FlexibleWidth},
                               {"flexibleRightMargin", UIViewAutoresizing::FlexibleRightMargin},
                               {"flexibleTopMargin", UIViewAutoresizing::FlexibleTopMargin},
                               {"flexibleHeight", UIViewAutoresizing::FlexibleHeight},
                               {"flexibleBottomMargin", UIViewAutoresizing::FlexibleBottomMargin}});
        if (!known) return false;
        out |= flag;
    }
    return true;
}

// The setter helpers return "" for success, so this text, which is never empty, is also the sign
// of failure.
std::string invalid(const std::string& what, const json& value) {
    return "property " + what + " cannot take " + Json::write(value);
}

// Splits the object into states and raw JSON values, which stateProp then converts one by one to
// the type of its setter. Pairs are appended without clearing out, so the caller passes an empty
// vector. An unknown state name refuses the object before stateProp has called its setter at all.
bool readStates(const json& v, std::vector<std::pair<unsigned, json>>& out) {
    if (!v.is_object()) return false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        unsigned state = 0;
        // The key is a plain string, and is wrapped as JSON because readName takes nothing else.
        bool known = readName(json(it.key()), state,
                              {{"normal", UIControlState::Normal},
                               {"highlighted", UIControlState::Highlighted},
                               {"selected", UIControlState::Selected},
                               {"disabled", UIControlState::Disabled}});
        if (!known) return false;
        out.emplace_back(state, it.value());
    }
    return true;
}

}  // namespace property_values
