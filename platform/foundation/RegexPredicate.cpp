/*
 * Compiles a UTF-8 pattern into a wide-character regular expression and tests whole texts against
 * it. Pattern and subject go through the same decoding to one wchar_t per code point, and the
 * pattern's digit and word escapes are spelled out before it is compiled. A null regex_ marks a
 * pattern that was refused, and evaluate turns it into false.
 */
#include "platform/foundation/RegexPredicate.h"

#include <exception>

#include "platform/foundation/Text.h"

namespace {

std::wstring wide(std::string_view text) {
    std::u32string codes = Text::toUtf32(text);
    return std::wstring(codes.begin(), codes.end());
}

// The class escapes whose standard meaning would follow the locale, spelled out in ASCII.
// Inside a bracket only the positive ones can be expanded; the negated ones stay as written.
const wchar_t* asciiClass(wchar_t escape, bool inBracket) {
    switch (escape) {
        case L'd':
            return inBracket ? L"0-9" : L"[0-9]";
        case L'w':
            return inBracket ? L"A-Za-z0-9_" : L"[A-Za-z0-9_]";
        case L'D':
            return inBracket ? nullptr : L"[^0-9]";
        case L'W':
            return inBracket ? nullptr : L"[^A-Za-z0-9_]";
        default:
            return nullptr;
    }
}

std::wstring withAsciiClasses(const std::wstring& pattern) {
    std::wstring out;
    bool inBracket = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        wchar_t c = pattern[i];
        // An escape is consumed as a pair, so \[ does not open a bracket and the d in \\d is not
        // taken for a class. For example, \d[\w-] becomes [0-9][A-Za-z0-9_-].
        if (c == L'\\' && i + 1 < pattern.size()) {
            const wchar_t* spelled = asciiClass(pattern[i + 1], inBracket);
            if (spelled) {
                out += spelled;
            } else {
                out += c;
                out += pattern[i + 1];
            }
            ++i;
            continue;
        }
        if (c == L'[') inBracket = true;
        if (c == L']') inBracket = false;
        out += c;
    }
    return out;
}

}  // namespace

RegexPredicate::RegexPredicate(std::string_view pattern) {
    // Decoding would replace bad bytes with U+FFFD and compile a different pattern without
    // complaint.
    if (!Text::isValidUtf8(pattern)) return;
    try {
        regex_ = std::make_shared<const std::wregex>(withAsciiClasses(wide(pattern)),
                                                     std::regex_constants::ECMAScript);
    } catch (const std::exception&) {
        regex_ = nullptr;
    }
}

bool RegexPredicate::evaluate(std::string_view text) const {
    if (!regex_) return false;
    std::wstring subject = wide(text);
    // Counts decoded characters, not bytes: 4096 three-byte characters still pass.
    if (subject.size() > maxTextLength) return false;
    try {
        return std::regex_match(subject, *regex_);
    } catch (const std::exception&) {
        return false;
    }
}

bool RegexPredicate::matches(std::string_view text, std::string_view pattern) {
    return RegexPredicate(pattern).evaluate(text);
}
