/*
 * Builds a form body by escaping each name and value byte by byte and joining them with "=" and
 * "&".
 */
#include "platform/net/FormEncoder.h"

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FormEncoder::escape(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        // The high four bits give the first digit, the low four the second: a space (0x20) becomes
        // "%20", not "+".
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

std::string FormEncoder::encode(const HttpFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // An empty body marks the first field; even an empty name and value leave "=" behind.
        if (!body.empty()) body += '&';
        body += escape(name);
        body += '=';
        body += escape(value);
    }
    return body;
}
