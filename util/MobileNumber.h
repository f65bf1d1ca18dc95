#pragma once

#include <string_view>

// The mobile-number test of the account screens: eleven digits beginning with 1 whose next two
// digits the operators hand out, the text taken whole, blanks included.
class MobileNumber {
  public:
    static bool isMobileNumber(std::string_view text);
};
