#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

using json = nlohmann::json;

// JSON reading that never throws into the caller.
class Json {
  public:
    // Nothing for text that is not one whole JSON value, or that nests deeper than 256 levels.
    static std::optional<json> parse(std::string_view text);
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string write(const json& value);
};
