/*
 * Checks that WireValue::integer turns numbers, text and other JSON values into a whole number no
 * further than 10^18 from zero.
 */
#include "standin/WireValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(WireValueTest, IntegersOfAnyNumberOrTextStayWithinRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        json value;
        long long integer;
    };
    // Fractions are cut, and text gives its leading number. Oversized doubles stop at 10^18,
    // oversized integers and digit text one below it.
    const Case cases[] = {
        {json(12), 12},
        {json("42abc"), 42},
        {json("-7"), -7},
        {json(3.9), 3},
        {json(1e300), 1000000000000000000LL},
        {json(-inf), -1000000000000000000LL},
        {json(std::numeric_limits<double>::quiet_NaN()), 0},
        {json(18446744073709551615ULL), 999999999999999999LL},
        {json("99999999999999999999999999"), 999999999999999999LL},
        {json(nullptr), 0},
        {json::array({1}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(WireValue::integer(c.value), c.integer) << c.value.dump();
}

}  // namespace
