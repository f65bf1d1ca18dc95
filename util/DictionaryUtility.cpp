/*
 * The typed readers share one lookup that turns every absent case into nullptr, leaving them only
 * the conversion or the fallback.
 */
#include "util/DictionaryUtility.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/foundation/Text.h"

const json* objectForKeyNotNull(const json& dictionary, std::string_view key) {
    if (!dictionary.is_object()) return nullptr;
    auto it = dictionary.find(key);
    if (it == dictionary.end() || it->is_null()) return nullptr;
    return &*it;
}

json* objectForKeyNotNull(json& dictionary, std::string_view key) {
    // as_const selects the const overload; without it this function would call itself.
    return const_cast<json*>(objectForKeyNotNull(std::as_const(dictionary), key));
}

int intForKey(const json& dictionary, std::string_view key) {
    const json* value = objectForKeyNotNull(dictionary, key);
    if (!value) return 0;
    // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(Text::intValue(*value), INT_MIN, INT_MAX));
}

std::string textForKey(const json& dictionary, std::string_view key) {
    const json* value = objectForKeyNotNull(dictionary, key);
    return value ? Text::textOf(*value) : std::string();
}
