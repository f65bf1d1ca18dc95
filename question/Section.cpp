/*
 * Checks the text first, then parses it and passes on only a JSON array.
 */
#include "question/Section.h"

std::optional<json> Section::gotks(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    auto value = Json::parse(*text);
    if (!value || !value->is_array()) return std::nullopt;
    return value;
}
