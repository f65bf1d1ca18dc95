#pragma once

#include <map>
#include <string>

#include "platform/foundation/Json.h"

// Reading and writing the service's values, which arrive as numbers or as texts.
class WireValue {
  public:
    // A number, or the leading digits of a text (with an optional minus); 0 otherwise.
    static long long integer(const json& value);
    // The text form of a text or a whole number; empty for anything else.
    static std::string text(const json& value);
    // The value with every "{NAME}" inside its texts replaced by the named value.
    static json substitute(const json& value, const std::map<std::string, std::string>& names);
    // The value of the member, or null when the value is not an object or has no such member.
    static const json& member(const json& object, const std::string& name);
};
