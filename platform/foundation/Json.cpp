/*
 * Wraps the JSON library so that bad input comes back as nullopt. Text passes a linear depth scan
 * before the parser builds any value, which bounds the recursion of whatever later handles that
 * value.
 */
#include "platform/foundation/Json.h"

namespace {
// Deeper values would make writing or copying them recurse out of stack.
constexpr int kMaxDepth = 256;

// Counts open brackets outside strings; matching their kinds is left to the parser. 256 opening
// brackets in a row pass and the 257th is refused, while "[[[" inside a string counts for nothing.
// A backslash skips one character, so \" does not end the string.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

std::optional<json> Json::parse(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    // The last argument turns exceptions off; a syntax error then yields a discarded value, which
    // must not reach the caller.
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Json::write(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}
