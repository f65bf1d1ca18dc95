/*
 * Converts numbers with std::from_chars and std::to_chars, which ignore the locale. Both readers
 * share one scan that returns the value and where it stopped. leading() ignores what follows,
 * while parse() demands that nothing does.
 */
#include "platform/foundation/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

struct Read {
    double value = 0;
    const char* end = nullptr;
};

std::optional<Read> readNumber(std::string_view text) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
    // A sign is taken above; a second one is no number.
    if (at < end && (*at == '+' || *at == '-')) return std::nullopt;
    Read read;
    // from_chars takes no leading plus, hence the sign handling above; it does accept "inf" and
    // "nan", which the finite check drops. A value out of range, such as 1e999, sets error.
    auto [stop, error] = std::from_chars(at, end, read.value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(read.value)) return std::nullopt;
    if (negative) read.value = -read.value;
    read.end = stop;
    return read;
}

}  // namespace

std::optional<double> NumberText::leading(std::string_view text) {
    auto read = readNumber(text);
    if (!read) return std::nullopt;
    return read->value;
}

std::optional<double> NumberText::parse(std::string_view text) {
    auto read = readNumber(text);
    // For "12.5 " the scan stops at the last blank, so this gives nothing, though blanks in front
    // are accepted.
    if (!read || read->end != text.data() + text.size()) return std::nullopt;
    return read->value;
}

std::string NumberText::format(double value, int significantDigits) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significantDigits);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string NumberText::format(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}
