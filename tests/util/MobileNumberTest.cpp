/*
 * Checks which texts count as mobile numbers: exactly eleven digits that begin with an accepted
 * prefix, with no spaces trimmed or skipped.
 */
#include "util/MobileNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(MobileNumberTest, ElevenDigitsWithTheOperatorsPrefixes) {
    struct Case {
        const char* text;
        bool mobile;
    };
    // Neighbouring prefixes are told apart, so 153 and 155 pass while 154 fails. Ten and twelve
    // digits fail on either side of the required length.
    const Case cases[] = {
        {"13012345678", true},
        {"13912345678", true},
        {"14712345678", true},
        {"15012345678", true},
        {"15312345678", true},
        {"15512345678", true},
        {"15912345678", true},
        {"17012345678", true},
        {"18912345678", true},
        {"15412345678", false},
        {"16612345678", false},
        {"19912345678", false},
        {"12012345678", false},
        {"1381234567", false},
        {"138123456789", false},
        {"1381234 5678", false},
        {" 13812345678", false},
        {"1381234567a", false},
        {"", false},
        {"２３８１２３４５６７８", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MobileNumber::isMobileNumber(c.text), c.mobile) << c.text;
}

}  // namespace
