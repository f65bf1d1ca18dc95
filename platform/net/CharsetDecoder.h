#pragma once

#include <optional>
#include <string>
#include <string_view>

// Turns an answer body into UTF-8 text by the charset its Content-Type declares.
class CharsetDecoder {
  public:
    // The declared charset in lower case, or "" when there is none or it is not a plain name.
    static std::string charsetOf(std::string_view contentType);
    // The bytes converted from the charset; nothing when the charset is unknown or the bytes are
    // not valid in it.
    static std::optional<std::string> toUtf8(std::string_view bytes, const std::string& charset);
    // The body as text: converted from the declared charset, else taken as UTF-8.
    static std::string decode(std::string_view bytes, std::string_view contentType);
};
