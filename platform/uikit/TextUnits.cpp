/*
 * Converts UTF-8 text between code points, UTF-16 positions and byte offsets. Edits come in as
 * UTF-16 ranges; replace has byteOffset turn both ends into byte offsets and then cuts the
 * original bytes there.
 */
#include "platform/uikit/TextUnits.h"

#include "platform/foundation/Text.h"

std::vector<char32_t> TextUnits::codePoints(std::string_view s) {
    std::u32string points = Text::toUtf32(s);
    return {points.begin(), points.end()};
}

std::string TextUnits::encode(char32_t cp) {
    return Text::fromUtf32(std::u32string(1, cp));
}

std::size_t TextUnits::utf16Length(std::string_view s) {
    return Text::length(s);
}

std::optional<std::size_t> TextUnits::byteOffset(std::string_view s, std::size_t pos) {
    // Counted on the decoded text, which holds the bytes of UTF-8 only.
    if (!Text::isValidUtf8(s)) return std::nullopt;
    // Both counts advance together, one code point at a time. For "a", a four-byte character and
    // "b", positions 0, 1, 3 and 4 give bytes 0, 1, 5 and 6; position 2 makes units jump from 1 to
    // 3 and gives nothing.
    std::size_t units = 0, bytes = 0;
    for (char32_t cp : Text::toUtf32(s)) {
        if (units >= pos) break;
        units += cp >= 0x10000 ? 2 : 1;
        bytes += encode(cp).size();
    }
    // A position past the end or inside a surrogate pair names no place in the text.
    if (units != pos) return std::nullopt;
    return bytes;
}

std::optional<std::string> TextUnits::replace(std::string_view s, std::size_t location,
                                              std::size_t length, std::string_view with) {
    auto from = byteOffset(s, location);
    auto to = byteOffset(s, location + length);
    // A range reaching past the end is refused, not shortened. A length of 0 inserts the text at
    // location.
    if (!from || !to) return std::nullopt;
    std::string out(s.substr(0, *from));
    out += with;
    out += s.substr(*to);
    return out;
}

std::vector<std::string> TextUnits::keystrokes(std::string_view s) {
    std::vector<std::string> out;
    for (char32_t cp : codePoints(s)) out.push_back(encode(cp));
    return out;
}

bool TextUnits::isWide(char32_t cp) {
    struct Range {
        char32_t first, last;
    };
    static const Range wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    };
    for (const auto& range : wide) {
        // Both ends belong to a range: 0x115F is wide, 0x1160 is not.
        if (cp >= range.first && cp <= range.last) return true;
    }
    return false;
}
