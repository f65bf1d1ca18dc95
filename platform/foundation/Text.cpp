/*
 * Converts between UTF-8, UTF-16 and UTF-32 and builds searching, cutting, escaping and number
 * reading on that. Decoding goes through decodeOne and encoding through appendUtf8, so the rules
 * for bad input sit in one place each way. find, rangesOf and substring convert the text to UTF-16
 * first, because their positions count its units, while escaping, removing and replacing work
 * directly on the bytes. No state is kept between calls.
 */
#include "platform/foundation/Text.h"

#include <cmath>
#include <limits>

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one character at `pos` and moves past it. A bad byte gives U+FFFD, moves by one and
// answers false.
bool decodeOne(std::string_view text, std::size_t& pos, char32_t& code) {
    // The caller must make sure that pos is inside the text. The bytes are read as unsigned, since
    // a plain char may be negative from 0x80 up and fail the comparisons below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // Set first, so that each failing return leaves U+FFFD in place.
    code = replacement;
    if (lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    }
    // The number of continuation bytes that must follow. Leads 0x80 to 0xBF are continuation bytes
    // themselves, and 0xC0 and 0xC1 could only start overlong forms, so they all give -1.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || pos + extra >= text.size()) {
        ++pos;
        return false;
    }
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E4 B8 AD gives
    // 4, then 0x138, then 0x4E2D.
    char32_t value = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, because the byte that broke the sequence may begin a good
            // character: E4 41 42 reads as U+FFFD, "A", "B".
            ++pos;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // The lowest value that needs each length, indexed by extra. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    bool overlong = value < smallest[extra];
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) {
        ++pos;
        return false;
    }
    code = value;
    pos += extra + 1;
    return true;
}

// Expects a valid code point; fromUtf32 checks that before calling. 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte must be unsigned: a negative value would index before the digits. 0x2F gives "%2F".
void appendEscape(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

// Converting an out-of-range double to an integer is undefined, so the limits are tested first.
// The upper test includes 2^63, which does not fit, while -2^63 is itself a valid result.
std::int64_t saturate(double value) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value)) return 0;
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool Text::isValidUtf8(std::string_view text) {
    char32_t code;
    for (std::size_t pos = 0; pos < text.size();)
        if (!decodeOne(text, pos, code)) return false;
    return true;
}

std::u32string Text::toUtf32(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is room enough.
    out.reserve(text.size());
    char32_t code;
    for (std::size_t pos = 0; pos < text.size();) {
        // The answer can be ignored, as code already holds U+FFFD after a failure and pos has
        // moved on.
        decodeOne(text, pos, code);
        out += code;
    }
    return out;
}

std::string Text::fromUtf32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t code : text) {
        bool valid = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        appendUtf8(out, valid ? code : replacement);
    }
    return out;
}

std::u16string Text::toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t code : toUtf32(text)) {
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
            continue;
        }
        // Splits the 20 bits left after the subtraction: U+1F600 leaves 0xF600, whose upper part
        // 0x3D gives D83D and lower part 0x200 gives DE00.
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
    return out;
}

std::string Text::fromUtf16(std::u16string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high unit pairs only with a low one right behind it, and that unit is then skipped.
        // Any other surrogate is alone and replaced.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            codes += 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                     (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else {
            codes += (high || low) ? replacement : static_cast<char32_t>(unit);
        }
    }
    return fromUtf32(codes);
}

std::size_t Text::length(std::string_view text) {
    return toUtf16(text).size();
}

// Both texts are converted on every call, so stepping through a long text with `from` is costly;
// rangesOf converts once. Bad bytes become U+FFFD on both sides and therefore match each other.
std::optional<std::size_t> Text::find(std::string_view text, std::string_view pattern,
                                      std::size_t from) {
    if (pattern.empty()) return std::nullopt;
    std::u16string haystack = toUtf16(text);
    if (from > haystack.size()) return std::nullopt;
    std::size_t at = haystack.find(toUtf16(pattern), from);
    if (at == std::u16string::npos) return std::nullopt;
    return at;
}

bool Text::contains(std::string_view text, std::string_view pattern) {
    return find(text, pattern).has_value();
}

// Takes the pattern first, unlike find and contains; both are string views, so swapped arguments
// would still compile. "aa" in "aaaa" is found at 0 and 2, not at 1.
std::vector<Text::Range> Text::rangesOf(std::string_view pattern, std::string_view text) {
    std::vector<Range> ranges;
    if (pattern.empty()) return ranges;
    std::u16string haystack = toUtf16(text);
    std::u16string needle = toUtf16(pattern);
    for (std::size_t at = haystack.find(needle); at != std::u16string::npos;
         at = haystack.find(needle, at + needle.size()))
        ranges.push_back({at, needle.size()});
    return ranges;
}

std::string Text::substring(std::string_view text, Range range) {
    std::u16string units = toUtf16(text);
    if (range.location >= units.size()) return "";
    // A range that cuts a surrogate pair in half yields U+FFFD for the half it keeps. The length
    // may run past the end, which substringFrom relies on.
    return fromUtf16(std::u16string_view(units).substr(range.location, range.length));
}

std::string Text::substringFrom(std::string_view text, std::size_t from) {
    return substring(text, {from, std::string::npos});
}

std::string Text::percentEscape(std::string_view text, std::string_view keep) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are escaped even when `keep` contains them, so a multi-byte character
        // is never left partly escaped.
        if (isAsciiAlnum(byte) || (byte < 0x80 && keep.find(c) != std::string_view::npos))
            out += c;
        else
            appendEscape(out, byte);
    }
    return out;
}

// Going byte by byte is fine because percentEscape looks at single bytes too. A real "+" becomes
// "%2B", which keeps it apart from a space.
std::string Text::formEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ')
            out += '+';
        else
            out += percentEscape(std::string_view(&c, 1), "*-._");
    }
    return out;
}

std::optional<std::string> Text::percentUnescape(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusAsSpace) {
            out += ' ';
            continue;
        }
        if (c != '%') {
            out += c;
            continue;
        }
        // Two digits must follow: "%4" has size 2 and is refused, "%41" has size 3 and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked only at the end, since one character may be spread over several escapes.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

std::int64_t Text::intValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // At most one sign is taken, so "+-5" stops at the second and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto limit = static_cast<std::uint64_t>(max) + 1;  // the magnitude of the minimum
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tests whether magnitude * 10 + digit would pass 2^63 without computing it. After
        // 922337203685477580 an 8 is accepted and gives exactly 2^63, while a 9 counts as
        // overflow.
        if (magnitude > (limit - digit) / 10) {
            overflow = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        // 2^63 has no positive counterpart in int64_t, so the minimum is returned directly instead
        // of by negation.
        if (overflow || magnitude == limit) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    if (overflow || magnitude > static_cast<std::uint64_t>(max)) return max;
    return static_cast<std::int64_t>(magnitude);
}

std::int64_t Text::intValue(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return intValue(value.get_ref<const std::string&>());
        case json::value_t::number_integer:
            return value.get<std::int64_t>();
        case json::value_t::number_unsigned: {
            auto number = value.get<std::uint64_t>();
            constexpr auto max = std::numeric_limits<std::int64_t>::max();
            return number > static_cast<std::uint64_t>(max) ? max
                                                            : static_cast<std::int64_t>(number);
        }
        case json::value_t::number_float:
            // Cuts towards zero, so -2.7 gives -2; a number too large, such as 1e30, gives the
            // maximum.
            return saturate(std::trunc(value.get<double>()));
        case json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        default:
            return 0;
    }
}

std::string Text::textOf(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::null:
            return "";
        case json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case json::value_t::number_float: {
            double number = value.get<double>();
            // Below 1e15 a whole double converts to an integer exactly, so 3.0 reads "3".
            // Fractions, larger and non-finite numbers are left to Json::write.
            if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
                return std::to_string(static_cast<std::int64_t>(number));
            return Json::write(value);
        }
        default:
            return Json::write(value);
    }
}

// Removes only the ASCII space; tabs, line breaks and the wide Chinese space stay.
std::string Text::removingSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string Text::replacingFirst(std::string_view text, std::string_view from,
                                 std::string_view to) {
    // An empty `from` would be found at 0 and put `to` in front, so it is treated as not found.
    std::size_t at = from.empty() ? std::string_view::npos : text.find(from);
    if (at == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, at));
    out.append(to);
    out.append(text.substr(at + from.size()));
    return out;
}

std::string Text::replacingAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position without moving start, so the loop below would
    // never end.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search resumes in the original text behind the match, so inserted text is not
        // searched again: "aa" to "a" turns "aaaa" into "aa".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}
