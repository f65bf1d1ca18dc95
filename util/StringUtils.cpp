#include "util/StringUtils.h"

#include <array>

#include "platform/foundation/Text.h"
#include "platform/net/Md5.h"
#include "platform/uikit/NSBundle.h"

std::string md5(std::string_view text) {
    return Md5::hexUpper(text.substr(0, text.find('\0')));
}

namespace {

bool keptInComponent(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Entities and what they stand for, as unescapeHTML reads them.
const std::array<std::pair<std::string_view, char>, 4> kEntities = {{
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&amp;", '&'},
}};

}  // namespace

std::string encodeAsURIComponent(std::string_view text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (keptInComponent(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

std::optional<std::string> decodeURIComponent(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!Text::isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string base64encode(std::string_view text) {
    static const char* const alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The zero byte ends the text, as it ends a C string.
    std::string_view bytes = text.substr(0, text.find('\0'));
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(value >> 18) & 63];
        out += alphabet[(value >> 12) & 63];
        out += left > 1 ? alphabet[(value >> 6) & 63] : '=';
        out += left > 2 ? alphabet[value & 63] : '=';
    }
    return out;
}

std::string escapeHTML(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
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
            if (text.substr(i, entity.size()) != entity) continue;
            out += sign;
            i += entity.size();
            matched = true;
            break;
        }
        if (!matched) out += text[i++];
    }
    return out;
}

std::optional<std::string> localizedString(const std::string& key) {
    std::string value = NSBundle::infoValue(key);
    if (value.empty()) return std::nullopt;
    return value;
}
