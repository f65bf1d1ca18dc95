#pragma once

#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

// The application/x-www-form-urlencoded body of a form, UTF-8, fields in the order given.
class FormEncoder {
  public:
    // Keeps the unreserved characters (letters, digits, "-._~") and writes every other byte as
    // %XX with upper-case digits, so the body means the same to every reader.
    static std::string escape(std::string_view text);
    static std::string encode(const HttpFields& fields);
};
