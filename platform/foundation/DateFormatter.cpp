/*
 * Turns a time in seconds since 1970 into local-time text by a pattern. The constructor splits the
 * pattern once into fields, either a letter with its repeat count or a literal marked by letter 0,
 * and format walks them in order. A formatter can therefore be reused for many times, while the
 * static form parses the pattern on each call.
 */
#include "platform/foundation/DateFormatter.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

bool isFieldLetter(char c) {
    // Letters outside this set are copied as literal text; format needs a case for each one
    // listed.
    return std::string_view("yMdHhmsSaE").find(c) != std::string_view::npos;
}

std::string padded(long long value, int width) {
    char text[32];
    // The width is a minimum: 7 at width 2 gives 07, while 2024 at width 2 stays 2024.
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return text;
}

std::string weekday(int day, int count) {
    static const char* const names[] = {"日", "一", "二", "三", "四", "五", "六"};
    return std::string(count >= 4 ? "星期" : "周") + names[day];
}

// Reads quoted text from `start` (just past the opening quote) and returns the position after
// it. A doubled quote is one quote, both inside and outside quoted text.
template <class Add>
std::size_t addQuoted(std::string_view pattern, std::size_t start, Add& add) {
    if (start < pattern.size() && pattern[start] == '\'') {
        add("'");
        return start + 1;
    }
    std::size_t i = start;
    while (i < pattern.size()) {
        if (pattern[i] != '\'') {
            add(pattern.substr(i++, 1));
            continue;
        }
        // Two quotes in a row do not close the text: 'o''clock' gives o'clock. Without a closing
        // quote the rest of the pattern is literal.
        if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
            add("'");
            i += 2;
            continue;
        }
        return i + 1;
    }
    return i;
}

}  // namespace

DateFormatter::DateFormatter(std::string_view pattern) {
    auto addLiteral = [this](std::string_view text) {
        // Neighbouring literal pieces share one field, so a new one starts only after a letter
        // field.
        if (fields_.empty() || fields_.back().letter != 0) fields_.push_back({0, 0, ""});
        fields_.back().literal += text;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            i = addQuoted(pattern, i + 1, addLiteral);
            continue;
        }
        if (!isFieldLetter(c)) {
            addLiteral(pattern.substr(i, 1));
            ++i;
            continue;
        }
        // A run of one letter is one field: yyyy-MM becomes y with count 4, the literal -, and M
        // with count 2.
        std::size_t end = pattern.find_first_not_of(c, i);
        if (end == std::string_view::npos) end = pattern.size();
        fields_.push_back({c, static_cast<int>(end - i), ""});
        i = end;
    }
}

std::string DateFormatter::format(double secondsSince1970) const {
    // Beyond any calendar the formatter can show (and NaN): nothing.
    if (!(std::fabs(secondsSince1970) < 1e15)) return "";
    // Rounds down, not toward zero, so the fraction is never negative: -0.25 becomes second -1 and
    // fraction 0.75.
    double whole = std::floor(secondsSince1970);
    auto seconds = static_cast<std::time_t>(whole);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "";
    double fraction = secondsSince1970 - whole;
    std::string out;
    for (const auto& field : fields_) {
        int n = field.count;
        switch (field.letter) {
            case 0:
                out += field.literal;
                break;
            case 'y': {
                long long year = local.tm_year + 1900LL;
                // Only a count of exactly two shortens the year: 2024 gives 24 for yy and 2024 for
                // y or yyyy.
                out += n == 2 ? padded(year % 100, 2) : padded(year, n);
                break;
            }
            case 'M':
                out += padded(local.tm_mon + 1, n);
                break;
            case 'd':
                out += padded(local.tm_mday, n);
                break;
            case 'H':
                out += padded(local.tm_hour, n);
                break;
            case 'h':
                // The twelve-hour clock has no 0: hours 0 and 12 show 12, and 13 shows 1.
                out += padded(local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12, n);
                break;
            case 'm':
                out += padded(local.tm_min, n);
                break;
            case 's':
                out += padded(local.tm_sec, n);
                break;
            case 'S': {
                int width = n > 9 ? 9 : n;
                auto scale = static_cast<long long>(std::pow(10.0, width));
                long long digits = std::llround(fraction * static_cast<double>(scale));
                // Rounding can reach the next whole second, which the other fields would not show.
                // With SSS, 0.9996 rounds to 1000 and is held at 999.
                out += padded(digits < scale ? digits : scale - 1, width);
                break;
            }
            case 'a':
                out += local.tm_hour < 12 ? "上午" : "下午";
                break;
            case 'E':
                out += weekday(local.tm_wday, n);
                break;
        }
    }
    return out;
}

std::string DateFormatter::format(double secondsSince1970, std::string_view pattern) {
    return DateFormatter(pattern).format(secondsSince1970);
}
