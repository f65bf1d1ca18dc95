#include "util/StringUtils.h"

#include <algorithm>
#include <array>

#include "platform/foundation/Text.h"
#include "platform/net/Md5.h"
#include "platform/uikit/NSBundle.h"

std::string md5(std::string_view text) {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    return Md5::hexUpper(text.substr(0, text.find('\0')));
}

namespace {

// Entities and what they stand for, as escapeHTML writes them and unescapeHTML reads them.
const std::array<std::pair<std::string_view, char>, 4> kEntities = {{
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&amp;", '&'},
}};

}  // namespace

std::string encodeAsURIComponent(std::string_view text) {
    return Text::percentEscape(text, "-_");
}

std::optional<std::string> decodeURIComponent(std::string_view text) {
    return Text::percentUnescape(text, true);
}

std::string base64encode(std::string_view text) {
    static const char* const alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The zero byte ends the text, as it ends a C string.
    std::string_view bytes = text.substr(0, text.find('\0'));
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        // The unsigned cast stops bytes from 0x80 up being sign-extended over the higher bits.
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(value >> 18) & 63];
        out += alphabet[(value >> 12) & 63];
        // Missing bytes count as zero bits and show as padding: "Ma" leaves two bytes and gives
        // "TWE=".
        out += left > 1 ? alphabet[(value >> 6) & 63] : '=';
        out += left > 2 ? alphabet[value & 63] : '=';
    }
    return out;
}

std::string escapeHTML(std::string_view text) {
    std::string out;
    // Each source character is looked at once, so the ampersand of a written entity is not escaped
    // again.
    for (char c : text) {
        auto entity = std::find_if(kEntities.begin(), kEntities.end(),
                                   [c](const auto& e) { return e.second == c; });
        if (entity != kEntities.end()) {
            out += entity->first;
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeHTML(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        bool matched = false;
        for (const auto& [entity, sign] : kEntities) {
            // Near the end of the text substr returns fewer characters, so a cut-off entity simply
            // fails to match.
            if (text.substr(i, entity.size()) != entity) continue;
            out += sign;
            // Skipping the whole entity keeps its result from being read again: "&amp;lt;" becomes
            // "&lt;" and not "<".
            i += entity.size();
            matched = true;
            break;
        }
        if (!matched) out += text[i++];
    }
    return out;
}

std::optional<std::string> localizedString(const std::string& key) {
    return NSBundle::findInfoValue(key);
}
