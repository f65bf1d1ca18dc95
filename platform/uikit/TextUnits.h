#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text seen as code points and as UTF-16 units, the units text delegates count in.
class TextUnits {
  public:
    static std::vector<char32_t> codePoints(std::string_view utf8);
    static std::string encode(char32_t cp);
    static std::size_t utf16Length(std::string_view utf8);
    // Byte offset of a UTF-16 position; nothing when it is past the end or inside a pair.
    static std::optional<std::size_t> byteOffset(std::string_view utf8, std::size_t utf16Pos);
    // Replaces a UTF-16 range; nothing when the range does not fit the text.
    static std::optional<std::string> replace(std::string_view utf8, std::size_t location,
                                              std::size_t length, std::string_view with);
    // The user-perceived pieces typed one at a time (code points).
    static std::vector<std::string> keystrokes(std::string_view utf8);
    // CJK ideographs, kana, hangul and full-width forms.
    static bool isWide(char32_t cp);
};
