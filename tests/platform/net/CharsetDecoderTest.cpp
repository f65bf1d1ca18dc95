/*
 * Checks the path from a Content-Type header to UTF-8 text: the charset name is picked out of the
 * header, then the bytes are converted from it. The strict conversion answers nothing on failure,
 * while decode falls back to the original bytes.
 */
#include "platform/net/CharsetDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CharsetDecoderTest, ReadsTheCharsetParameterOfAContentType) {
    struct Case {
        const char* contentType;
        const char* charset;
    };
    // Names come back in lower case, without quotes or surrounding spaces. A name containing a
    // slash is refused as a whole, not cut at the slash.
    const Case cases[] = {
        {"text/html; charset=GBK", "gbk"},
        {"text/html;charset=\"gb2312\"", "gb2312"},
        {"application/json; q=1; Charset = UTF-8 ", "utf-8"},
        {"text/plain", ""},
        {"", ""},
        {"text/plain; format=flowed", ""},
        {"text/plain; charset=../../etc/x", ""},
        {"text/plain; charset=UTF-8//TRANSLIT", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharsetDecoder::charsetOf(c.contentType), c.charset) << c.contentType;
}

TEST(CharsetDecoderTest, DecodesDeclaredCharsetsAndTakesTheRestAsUtf8) {
    struct Case {
        const char* contentType;
        std::string bytes;
        std::string text;
    };
    // GB18030 mixes lengths: two bytes for the first character, four for the second. The last row
    // ends in a lead byte without its partner, and even the valid "ok" before it is not treated
    // separately: the input returns whole.
    const Case cases[] = {
        {"text/html; charset=GBK", "\xc7\xe0\xce\xe0\xbe\xba\xb4\xf0\xc8\xfc", "青梧竞答赛"},
        {"text/html; charset=gb2312", "\xd6\xd0\xce\xc4", "中文"},
        {"text/html; charset=GB18030", "\xc7\xe0\x95\x32\x82\x36", "青𠀀"},
        {"text/plain; charset=ISO-8859-1", "caf\xe9", "café"},
        {"text/plain; charset=big5", "\xab\x43\xb1\xef", "青梧"},
        {"text/plain; charset=utf-8", "青梧", "青梧"},
        {"application/json", "{\"a\":\"青梧\"}", "{\"a\":\"青梧\"}"},
        // An unknown charset, or bytes that are not valid in it, leave the bytes as they came.
        {"text/plain; charset=no-such-charset", "青梧", "青梧"},
        {"text/plain; charset=GBK", "ok\xc7", "ok\xc7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharsetDecoder::decode(c.bytes, c.contentType), c.text) << c.contentType;
}

TEST(CharsetDecoderTest, ConversionReportsUnknownCharsetsAndInvalidBytesAsNothing) {
    EXPECT_EQ(CharsetDecoder::toUtf8("abc", "no-such-charset"), std::nullopt);
    EXPECT_EQ(CharsetDecoder::toUtf8("\xff\xff", "utf-8"), std::nullopt);
    EXPECT_EQ(CharsetDecoder::toUtf8("ok\xc7", "gbk"), std::nullopt);
    // Longer than one conversion buffer.
    std::string gbk, utf8;
    // 10,000 bytes go in and 15,000 come out, so the output must be able to outgrow the input.
    for (int i = 0; i < 5000; ++i) {
        gbk += "\xd6\xd0";
        utf8 += "中";
    }
    EXPECT_EQ(CharsetDecoder::toUtf8(gbk, "gbk"), utf8);
}

}  // namespace
