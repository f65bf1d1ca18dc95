#pragma once

#include <string>
#include <string_view>

// The MD5 digest of the text's UTF-8 bytes up to the first zero byte, as 32 upper-case
// hexadecimal digits.
std::string md5(std::string_view text);
