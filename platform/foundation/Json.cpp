#include "platform/foundation/Json.h"

std::optional<json> Json::parse(std::string_view text) {
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Json::write(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}
