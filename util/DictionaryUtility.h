#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

// Null-safe reads of service answers: none of them throws, whatever shape the value has.

// The value for the key, or nullptr when the key is missing, the value is null, or the
// dictionary is not an object.
const json* objectForKeyNotNull(const json& dictionary, std::string_view key);
json* objectForKeyNotNull(json& dictionary, std::string_view key);
// The integer value of a number or of a text's leading digits; 0 otherwise.
int intForKey(const json& dictionary, std::string_view key);
// The text form of a text or number; empty otherwise.
std::string textForKey(const json& dictionary, std::string_view key);
