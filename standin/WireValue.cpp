/*
 * Converts loosely typed JSON values to numbers and texts, fills markers in nested values and
 * looks up members. Input of an unexpected type gives 0, an empty text or null instead of an
 * exception.
 */
#include "standin/WireValue.h"

#include <algorithm>
#include <cctype>

long long WireValue::integer(const json& value) {
    if (value.is_number_float()) {
        // Held within ±1e18, where the conversion is defined; not a number is 0.
        const double number = value.get<double>();
        // NaN is the one value unequal to itself, and clamp would let it through to an undefined
        // conversion.
        if (!(number == number)) return 0;
        return static_cast<long long>(std::clamp(number, -1e18, 1e18));
    }
    // Asked before is_number_integer, which is also true of unsigned values; the cap keeps huge
    // ones from turning negative.
    if (value.is_number_unsigned())
        return static_cast<long long>(
            std::min<unsigned long long>(value.get<unsigned long long>(), 999999999999999999ULL));
    if (value.is_number_integer()) return value.get<long long>();
    if (!value.is_string()) return 0;
    const auto& text = value.get_ref<const std::string&>();
    size_t at = 0;
    bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    long long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // At most 18 significant digits are taken: 17 nines still accept one more digit, and the
        // 18-digit result ends the loop.
        if (number > 99999999999999999LL) break;  // no overflow from a runaway text
        number = number * 10 + (text[at] - '0');
    }
    return negative ? -number : number;
}

std::string WireValue::text(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
    return {};
}

namespace {

// The search resumes after the inserted text, so replacing {A} by "x{A}" ends after one pass over
// the text.
std::string substituteText(std::string text, const std::map<std::string, std::string>& names) {
    for (const auto& [name, replacement] : names) {
        const std::string marker = "{" + name + "}";
        for (size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + replacement.size()))
            text.replace(at, marker.size(), replacement);
    }
    return text;
}

}  // namespace

// Recurses through arrays and objects on a copy; object keys keep their markers.
json WireValue::substitute(const json& value, const std::map<std::string, std::string>& names) {
    if (value.is_string()) return substituteText(value.get<std::string>(), names);
    if (!value.is_structured()) return value;
    json copy = value;
    for (auto& item : copy) item = substitute(item, names);
    return copy;
}

// The reference points into the object, or to a shared null, so it must not outlive the object.
const json& WireValue::member(const json& object, const std::string& name) {
    static const json none;
    if (!object.is_object()) return none;
    auto found = object.find(name);
    return found == object.end() ? none : *found;
}
