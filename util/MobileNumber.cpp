/*
 * Accepts a text as soon as one of four patterns matches; a number starting with 138 passes on the
 * first, while one starting with 154 matches none.
 */
#include "util/MobileNumber.h"

#include "platform/foundation/RegexPredicate.h"

bool MobileNumber::isMobileNumber(std::string_view text) {
    static const RegexPredicate patterns[] = {
        RegexPredicate(R"(^1(3[0-9]|5[0-35-9]|8[0-9]|7[0-9]|4[0-9])\d{8}$)"),
        RegexPredicate(R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)"),
        RegexPredicate(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)"),
        RegexPredicate(R"(^1(3[0-2]|5[256]|8[56])\d{8}$)"),
    };
    for (const auto& pattern : patterns)
        if (pattern.evaluate(text)) return true;
    return false;
}
