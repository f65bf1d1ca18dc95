#pragma once

#include <string>
#include <string_view>

// The MD5 digest of the bytes as 32 upper-case hexadecimal digits.
class Md5 {
  public:
    static std::string hexUpper(std::string_view bytes);
};
