#include "platform/uikit/TextUnits.h"

namespace {

// Length of the UTF-8 sequence led by byte b (1 for stray bytes, so that nothing loops).
std::size_t sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b >> 5) == 0x6) return 2;
    if ((b >> 4) == 0xE) return 3;
    if ((b >> 3) == 0x1E) return 4;
    return 1;
}

char32_t decodeAt(std::string_view s, std::size_t i, std::size_t n) {
    auto b = static_cast<unsigned char>(s[i]);
    if (n == 1) return b < 0x80 ? b : 0xFFFD;
    char32_t cp = b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

}  // namespace

std::vector<char32_t> TextUnits::codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(decodeAt(s, i, n));
        i += n;
    }
    return out;
}

std::string TextUnits::encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t TextUnits::utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (char32_t cp : codePoints(s)) units += cp >= 0x10000 ? 2 : 1;
    return units;
}

std::optional<std::size_t> TextUnits::byteOffset(std::string_view s, std::size_t pos) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (units < pos && i < s.size()) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        units += decodeAt(s, i, n) >= 0x10000 ? 2 : 1;
        i += n;
    }
    if (units != pos) return std::nullopt;
    return i;
}

std::optional<std::string> TextUnits::replace(std::string_view s, std::size_t location,
                                              std::size_t length, std::string_view with) {
    auto from = byteOffset(s, location);
    auto to = byteOffset(s, location + length);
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
        if (cp >= range.first && cp <= range.last) return true;
    }
    return false;
}
