#pragma once

#include <optional>
#include <string>
#include <string_view>

// The MD5 digest of the text's UTF-8 bytes up to the first zero byte, as 32 upper-case
// hexadecimal digits.
std::string md5(std::string_view text);

// Every UTF-8 byte but ASCII letters, digits, "-" and "_" as "%XX".
std::string encodeAsURIComponent(std::string_view text);
// "+" as a space, then percent escapes as UTF-8; nothing for a broken escape or bytes that are
// not UTF-8.
std::optional<std::string> decodeURIComponent(std::string_view text);
// Standard padded Base64 of the text's UTF-8 bytes up to the first zero byte.
std::string base64encode(std::string_view text);
// The double quote, ampersand, less-than and greater-than signs as entities.
std::string escapeHTML(std::string_view text);
// Those four entities back, in one pass from left to right; any other ampersand stays.
std::string unescapeHTML(std::string_view text);
// The application package's information value for the key, or nothing.
std::optional<std::string> localizedString(const std::string& key);
