/*
 * Computes MD5 in one pass over bytes already in memory. hexUpper feeds the whole 64-byte blocks
 * to digestBlock straight from the caller's buffer, then pads what is left in a local buffer and
 * feeds that the same way. Four state words carry the result from block to block, so the blocks
 * must go in order and the padded tail last. Nothing is kept between calls.
 */
#include "platform/net/Md5.h"

#include <array>
#include <cstdint>
#include <cstring>

// The digest is computed here rather than through a crypto library: it is the only one the
// client needs, and a library of hundreds of symbols would be loaded at every launch for it.
namespace {

using Block = const unsigned char*;

constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The left rotations of each round, four to a round.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// n must stay from 1 to 31, as a shift by 32 is undefined for a 32-bit word; kShifts holds 4 to
// 23.
std::uint32_t rotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Built byte by byte, so the result depends neither on the host's byte order nor on alignment.
// Widening before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
std::uint32_t littleEndianWord(Block bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void digestBlock(std::array<std::uint32_t, 4>& state, Block block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = littleEndianWord(block + 4 * i);
    // Copies, not references: state must keep its old values for the additions after the loop.
    auto [a, b, c, d] = state;
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t mixed = 0;
        int word = 0;
        if (round == 0) {
            mixed = (b & c) | (~b & d);
            word = i;
        } else if (round == 1) {
            mixed = (d & b) | (~d & c);
            // The odd factor makes a round read each of the 16 words once, in another order: i =
            // 16 reads word 1, i = 17 word 6, i = 18 word 11.
            word = (5 * i + 1) % 16;
        } else if (round == 2) {
            mixed = b ^ c ^ d;
            word = (3 * i + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * i) % 16;
        }
        // The old d is saved first because it becomes the new a, and c takes b before b changes.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b += rotateLeft(a + mixed + kSines[i] + words[word], kShifts[round * 4 + i % 4]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

std::string Md5::hexUpper(std::string_view bytes) {
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<Block>(bytes.data());
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64) digestBlock(state, data + at);
    // The tail, a one bit, zeros, and the length in bits: one block or two.
    unsigned char tail[128] = {};
    std::size_t left = bytes.size() - whole;
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (left) std::memcpy(tail, data + whole, left);
    tail[left] = 0x80;
    // The 0x80 byte and the eight length bytes need nine free bytes: 55 left over fill one block
    // exactly, 56 need a second.
    std::size_t tailSize = left < 56 ? 64 : 128;
    std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailSize; at += 64) digestBlock(state, tail + at);
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    text.reserve(32);
    for (std::uint32_t word : state) {
        // Low byte first, so a word 0x67452301 is written as 01234567.
        for (int i = 0; i < 4; ++i) {
            const unsigned byte = (word >> (8 * i)) & 0xFF;
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
        }
    }
    return text;
}
