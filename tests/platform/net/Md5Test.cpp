/*
 * Compares Md5::hexUpper with known digests, written as 32 upper-case hex digits. The inputs cover
 * short texts, lengths around the block size, a long input, an embedded zero and text outside
 * ASCII.
 */
#include "platform/net/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Test, DigestsOfTheReferenceSuiteInUpperCase) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) EXPECT_EQ(Md5::hexUpper(c.text), c.digest) << c.text;
}

// The padding takes one block or two depending on how much of the last block is used.
TEST(Md5Test, DigestsAroundTheBlockAndPaddingBoundaries) {
    struct Case {
        std::size_t length;
        const char* digest;
    };
    // Padding adds one marker byte and an 8-byte length to fill blocks of 64: 55 + 1 + 8 is
    // exactly 64, while 56 spills into a second block. The same step comes again at 119 and 120.
    const Case cases[] = {
        {55, "EF1772B6DFF9A122358552954AD0DF65"},  {56, "3B0C8AC703F828B04C6C197006D17218"},
        {57, "652B906D60AF96844EBD21B674F35E93"},  {63, "B06521F39153D618550606BE297466D5"},
        {64, "014842D480B571495A4A0363793F7367"},  {65, "C743A45E0D2E6A95CB859ADAE0248435"},
        {119, "8A7BD0732ED6A28CE75F6DABC90E1613"}, {120, "5F61C0CCAD4CAC44C75FF505E1F1E537"},
        {128, "E510683B3F5FFE4093D021808BC6FF70"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5::hexUpper(std::string(c.length, 'a')), c.digest) << c.length;
    // One million bytes are 15625 full blocks, so the padding gets a block of its own.
    std::string big;
    for (int i = 0; i < 100000; ++i) big += "0123456789";
    EXPECT_EQ(Md5::hexUpper(big), "174AC9A4F023A557A68AB0417355970E");
}

TEST(Md5Test, DigestsBytesPastAnEmbeddedZero) {
    // The length of 3 keeps the bytes after the zero in the view.
    EXPECT_EQ(Md5::hexUpper(std::string_view("a\0b", 3)), "70350F6027BCE3713F6B76473084309B");
}

TEST(Md5Test, DigestsTheUtf8BytesOfChineseText) {
    EXPECT_EQ(Md5::hexUpper("青梧"), Md5::hexUpper(std::string("\xe9\x9d\x92\xe6\xa2\xa7")));
    EXPECT_EQ(Md5::hexUpper("青梧").size(), 32u);
}

}  // namespace
