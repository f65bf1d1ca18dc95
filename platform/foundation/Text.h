#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"

// Helpers on UTF-8 texts. Lengths, positions and ranges count UTF-16 code units, as the
// client's texts do; a character outside the Basic Multilingual Plane counts 2. Invalid
// UTF-8 reads as one U+FFFD per bad byte.
class Text {
  public:
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
        bool operator==(const Range&) const = default;
    };

    static bool isValidUtf8(std::string_view text);
    static std::u16string toUtf16(std::string_view text);
    // Lone surrogates become U+FFFD.
    static std::string fromUtf16(std::u16string_view text);
    static std::u32string toUtf32(std::string_view text);
    static std::string fromUtf32(std::u32string_view text);

    static std::size_t length(std::string_view text);
    // The first occurrence of the pattern at or after `from`; nothing when there is none or the
    // pattern is empty.
    static std::optional<std::size_t> find(std::string_view text, std::string_view pattern,
                                           std::size_t from = 0);
    static bool contains(std::string_view text, std::string_view pattern);
    // Every non-overlapping occurrence, searching on from the end of each match.
    static std::vector<Range> rangesOf(std::string_view pattern, std::string_view text);
    // The part within the range, cut to the text's end.
    static std::string substring(std::string_view text, Range range);
    static std::string substringFrom(std::string_view text, std::size_t from);

    // Percent escapes of the UTF-8 bytes; ASCII letters, digits and the `keep` characters stay.
    static std::string percentEscape(std::string_view text, std::string_view keep = "-_.~");
    // Form encoding: letters, digits and "*-._" stay, a space becomes "+".
    static std::string formEscape(std::string_view text);
    // Nothing for a bad or cut-off escape, or when the bytes are not UTF-8.
    static std::optional<std::string> percentUnescape(std::string_view text,
                                                      bool plusAsSpace = false);

    // Leading white space, an optional sign, then the leading digits; 0 when there are none.
    // Out-of-range values stop at the nearest limit.
    static std::int64_t intValue(std::string_view text);
    static std::int64_t intValue(const std::string& text) {
        return intValue(std::string_view(text));
    }
    static std::int64_t intValue(const char* text) { return intValue(std::string_view(text)); }
    // A text as above, a number's integer part, true as 1, 0 for anything else.
    static std::int64_t intValue(const json& value);
    // A text as it is, a number in its usual form (integers without a fraction), true and false
    // as "1" and "0", null as the empty text, lists and objects as compact JSON.
    static std::string textOf(const json& value);

    static std::string removingSpaces(std::string_view text);
    static std::string replacingFirst(std::string_view text, std::string_view from,
                                      std::string_view to);
    static std::string replacingAll(std::string_view text, std::string_view from,
                                    std::string_view to);
};
