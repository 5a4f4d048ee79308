/*
 * Compares the engine's float parsing and formatting with std::from_chars and std::to_chars.
 * Parsing runs through a table of texts, each with its expected error and length, and also holds
 * the two libraries' results against one another. Formatting turns each value into text twice and
 * compares the strings, first for chosen edge values and then for a stride through the 32-bit
 * patterns. A last case checks a buffer that is too small.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/FloatText.h"

// The desktop's standard library has the float overloads of from_chars and to_chars: ours must
// agree with them exactly, since the web build relies on ours alone.

namespace {

struct ParseCase {
    const char* text;
    std::errc error;
    int used;  // bytes consumed
};

class FloatFromCharsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FloatFromCharsTest, MatchesTheStandardLibrary) {
    const ParseCase& c = GetParam();
    const char* last = c.text + std::strlen(c.text);
    // Both outputs start at the same value, so a failed parse that leaves its output alone still
    // passes the bit comparison below, while a write by just one of the two shows up.
    float ours = 42.0f;
    float standard = 42.0f;
    const auto mine = engine::floatFromChars(c.text, last, ours);
    const auto reference = std::from_chars(c.text, last, standard);
    EXPECT_EQ(mine.ec, c.error);
    EXPECT_EQ(mine.ptr - c.text, c.used);
    EXPECT_EQ(mine.ec, reference.ec);
    EXPECT_EQ(mine.ptr, reference.ptr);
    // Bits rather than ==, which would take -0 for 0 and never match a NaN with itself.
    EXPECT_EQ(engine::floatBits(ours), engine::floatBits(standard)) << ours << " vs " << standard;
}

constexpr std::errc kOk{};
constexpr std::errc kBad = std::errc::invalid_argument;
constexpr std::errc kRange = std::errc::result_out_of_range;

// Near the top, 3.4028235e38 rounds to the largest float, but 3.4028236e38 lies past the halfway
// point to 2^128 and overflows. At the bottom, 7e-46 is just under half the smallest subnormal
// (about 1.4e-45), so it would round to zero. An out-of-range number still counts its bytes:
// 1e5000 uses 6.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FloatFromCharsTest,
    ::testing::Values(ParseCase{"0", kOk, 1}, ParseCase{"-0", kOk, 2}, ParseCase{"1.5", kOk, 3},
                      ParseCase{".5", kOk, 2}, ParseCase{"5.", kOk, 2}, ParseCase{"00012", kOk, 5},
                      ParseCase{"1e6", kOk, 3}, ParseCase{"1E-3", kOk, 4}, ParseCase{"2.5e+2", kOk, 6},
                      // a cut exponent or trailing bytes end the number; parseWhole rejects them
                      ParseCase{"1e", kOk, 1}, ParseCase{"1e+", kOk, 1}, ParseCase{"1.5e-3x", kOk, 6},
                      ParseCase{"0x10", kOk, 1}, ParseCase{"1 ", kOk, 1},
                      // no number at all
                      ParseCase{"", kBad, 0}, ParseCase{".", kBad, 0}, ParseCase{"-", kBad, 0},
                      ParseCase{"+1", kBad, 0}, ParseCase{" 1", kBad, 0}, ParseCase{"e5", kBad, 0},
                      ParseCase{"-.e1", kBad, 0},
                      // the special values, in any case, and the longest match
                      ParseCase{"inf", kOk, 3}, ParseCase{"INF", kOk, 3}, ParseCase{"-Infinity", kOk, 9},
                      ParseCase{"infin", kOk, 3}, ParseCase{"nan", kOk, 3}, ParseCase{"-NaN", kOk, 4},
                      ParseCase{"nan(abc_1)", kOk, 10}, ParseCase{"nan(", kOk, 3},
                      ParseCase{"nan(a-b)", kOk, 3},
                      // the limits: overflow and underflow to zero are out of range, subnormals not
                      ParseCase{"3.4028235e38", kOk, 12}, ParseCase{"3.4028236e38", kRange, 12},
                      ParseCase{"-1e39", kRange, 5}, ParseCase{"1e5000", kRange, 6},
                      ParseCase{"1.17549435e-38", kOk, 14}, ParseCase{"1e-40", kOk, 5},
                      ParseCase{"1.4e-45", kOk, 7}, ParseCase{"7e-46", kRange, 5},
                      ParseCase{"1e-5000", kRange, 7}, ParseCase{"0e9999", kOk, 6},
                      ParseCase{"0.1000000000000000055511151231257827", kOk, 36}));

std::string standardText(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The error check is an EXPECT because ASSERT needs a function that returns void.
std::string ourText(float value) {
    char buffer[64];
    const auto result = engine::floatToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

TEST(FloatToChars, MatchesTheStandardLibraryOnEdgeCases) {
    for (float value : {0.0f, -0.0f, 1.0f, 100.0f, 1e6f, -1e6f, 0.001f, 0.1f, 1.0f / 3.0f, 123456.7f,
                        1e10f, 1.23456789e12f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f,
                        INFINITY, -INFINITY, NAN}) {
        EXPECT_EQ(ourText(value), standardText(value));
    }
}

TEST(FloatToChars, MatchesTheStandardLibraryAcrossTheFloats) {
    // Every 9973rd bit pattern: all exponents, many mantissas, both signs.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 9973) {
        // The counter is 64 bits wide because a 32-bit one would wrap before passing 0xFFFFFFFF
        // and loop forever.
        const float value = engine::floatFromBits(static_cast<std::uint32_t>(bits));
        if (std::isnan(value)) continue;
        // ASSERT stops at the first mismatch; with some 430,000 patterns, one mistake could
        // otherwise fail thousands of times.
        ASSERT_EQ(ourText(value), standardText(value)) << "bits " << bits;
    }
}

TEST(FloatToChars, ReportsAShortBuffer) {
    char buffer[3];
    // 1234 takes at least four characters, one more than fits.
    EXPECT_EQ(engine::floatToChars(buffer, buffer + sizeof buffer, 1234.0f).ec, std::errc::value_too_large);
}

}  // namespace
