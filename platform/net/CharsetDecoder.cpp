/*
 * Turns a body into UTF-8 in two steps: charsetOf reads the charset name out of a Content-Type
 * value, and toUtf8 runs the bytes through iconv. decode joins them and hands the bytes back
 * unchanged when no usable name is found, when the name is UTF-8, or when the conversion fails. No
 * state is kept between calls; each conversion opens and closes its own iconv descriptor.
 */
#include "platform/net/CharsetDecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The name goes to iconv_open: only a plain charset name, never a path or an option suffix.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
    });
}

bool isUtf8(const std::string& charset) {
    return charset == "utf-8" || charset == "utf8";
}

}  // namespace

std::string CharsetDecoder::charsetOf(std::string_view contentType) {
    size_t semicolon = contentType.find(';');
    // Each turn drops everything up to the current semicolon, so the media type before the first
    // one is never examined. For "text/html; Charset=\"GBK\"" the single turn sees the parameter
    // Charset="GBK" and returns "gbk".
    while (semicolon != std::string_view::npos) {
        contentType.remove_prefix(semicolon + 1);
        semicolon = contentType.find(';');
        std::string_view param = trim(contentType.substr(0, semicolon));
        size_t eq = param.find('=');
        if (eq == std::string_view::npos || lower(trim(param.substr(0, eq))) != "charset") continue;
        std::string_view value = trim(param.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return isPlainName(value) ? lower(value) : std::string();
    }
    return {};
}

std::optional<std::string> CharsetDecoder::toUtf8(std::string_view bytes,
                                                  const std::string& charset) {
    // This function is public, so the name is checked here as well and not only in charsetOf.
    if (!isPlainName(charset)) return std::nullopt;
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::string input(bytes);
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[4096];
    bool failed = false;
    while (inLeft > 0 && !failed) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        // E2BIG only means that buffer is full: in and inLeft have moved on, and the next turn
        // continues from there. Other errors, such as an invalid or cut-off sequence, end the
        // loop.
        failed = rc == static_cast<size_t>(-1) && errno != E2BIG;
    }
    // A trailing partial sequence is invalid too: flush and check it was all taken.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // A null input makes iconv write out what a stateful charset still holds back.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    iconv_close(cd);
    if (failed || inLeft > 0) return std::nullopt;
    return out;
}

std::string CharsetDecoder::decode(std::string_view bytes, std::string_view contentType) {
    std::string charset = charsetOf(contentType);
    if (charset.empty() || isUtf8(charset)) return std::string(bytes);
    auto text = toUtf8(bytes, charset);
    return text ? *text : std::string(bytes);
}
