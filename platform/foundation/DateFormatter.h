#pragma once

#include <string>
#include <string_view>
#include <vector>

// Formats calendar time as local time (the process's time zone) with a date pattern:
// y year (yyyy four digits, yy the last two), M month, d day, H hour 0-23, h hour 1-12,
// m minute, s second, S fraction of a second, a 上午/下午, E weekday (周一; EEEE 星期一).
// A repeated letter pads a number to that many digits. Text in single quotes is copied as it
// stands ('' is one quote), and so is every other character.
class DateFormatter {
  public:
    explicit DateFormatter(std::string_view pattern);

    std::string format(double secondsSince1970) const;
    static std::string format(double secondsSince1970, std::string_view pattern);

  private:
    struct Field {
        char letter;  // 0 for literal text
        int count;
        std::string literal;
    };

    std::vector<Field> fields_;
};
