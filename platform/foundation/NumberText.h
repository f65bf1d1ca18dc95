#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers in text the same way whatever locale the process runs in: a point before the
// fraction, never a comma. A library that changes the process's locale (the window's, for a
// moment at its start) then cannot change what the client reads or writes.
class NumberText {
  public:
    // The decimal number the text starts with, after blanks and an optional sign ("12.5分"
    // gives 12.5); nothing when it starts with none.
    static std::optional<double> leading(std::string_view text);
    // The whole text as one finite decimal number; nothing otherwise.
    static std::optional<double> parse(std::string_view text);
    // The shortest text that reads back as the same value ("0.5", "17", "-3.25").
    static std::string format(double value);
    // With at most this many significant digits, as "%g" gives them in the C locale.
    static std::string format(double value, int significantDigits);
};
