/*
 * Checks percent-escaping of single values and the joining of name and value pairs, where both
 * sides are escaped before "=" and "&" are put between them.
 */
#include "platform/net/FormEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormEncoderTest, KeepsUnreservedCharactersAndEscapesEveryOtherByte) {
    struct Case {
        std::string text;
        const char* escaped;
    };
    // Escaping works on UTF-8 bytes, so one Chinese character gives three escapes. The explicit
    // length of 3 keeps the leading zero byte, which would otherwise end the string.
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"青", "%E9%9D%92"},
        {std::string("\0\n\x7f", 3), "%00%0A%7F"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormEncoder::escape(c.text), c.escaped) << c.text;
}

TEST(FormEncoderTest, JoinsFieldsInTheOrderGiven) {
    EXPECT_EQ(FormEncoder::encode({{"z", "1"}, {"a", "青 梧"}, {"m&n", ""}}),
              "z=1&a=%E9%9D%92%20%E6%A2%A7&m%26n=");
    EXPECT_EQ(FormEncoder::encode({}), "");
}

}  // namespace
