// Number texts of patches: the decimal grammar (no nan, inf or hexadecimal; non-finite reads as
// 0), atol-style integers that saturate, safe narrowing and the five-decimal fixed point.

#include "processor/PatchNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

TEST (PatchNumbers, DecimalGrammar)
{
    // Each case pairs an input text with the exact double expected; EXPECT_EQ on doubles compares
    // exactly, with no tolerance.
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        { "0.5", 0.5 }, { "  \t\n0.25", 0.25 }, { "-0.125", -0.125 }, { "+2", 2.0 },
        { "1.", 1.0 }, { ".5", 0.5 }, { "-.5", -0.5 }, { "3.0e1", 30.0 }, { "5E-1", 0.5 },
        { "1e+2", 100.0 },
        // Reading stops at the first character that does not fit.
        { "0.75abc", 0.75 }, { "2.0.1", 2.0 }, { "1e", 1.0 }, { "1e+", 1.0 }, { "1ex", 1.0 },
        { "7 8", 7.0 }, { "1,5", 1.0 },
        // No number at the start.
        { "", 0.0 }, { "   ", 0.0 }, { ".", 0.0 }, { "-", 0.0 }, { "+.", 0.0 }, { "e5", 0.0 },
        { "abc", 0.0 }, { "--1", 0.0 }, { "x1", 0.0 },
        // Not numbers in this format, whatever other readers make of them.
        { "nan", 0.0 }, { "NaN", 0.0 }, { "-nan", 0.0 }, { "inf", 0.0 }, { "-INF", 0.0 },
        { "infinity", 0.0 }, { "0x10", 0.0 },
        // Beyond a double: 0, never an infinity.
        { "1e400", 0.0 }, { "-1e400", 0.0 }, { "1e-400", 0.0 },
        { "1e39", 1e39 },
        { "0.12346", 0.12346 },
    };
    // The quoted text streamed after the check names the failing case, which a loop over a table
    // would not show otherwise.
    for (const auto& c : cases)
        EXPECT_EQ (PatchNumbers::parseDecimal (c.text), c.expected) << '"' << c.text << '"';

    // Five thousand nines as an integer part lie far beyond the largest double, so they must read
    // as 0. After "0." the same digits fall short of 1 by 10^-5000, which rounds to the nearest
    // double, 1.0.
    const std::string longDigits (5000, '9');
    EXPECT_EQ (PatchNumbers::parseDecimal (longDigits), 0.0);   // 10^5000: not a finite double
    EXPECT_EQ (PatchNumbers::parseDecimal ("0." + longDigits), 1.0);
}

TEST (PatchNumbers, IntegersReadLikeAtolAndSaturate)
{
    // parseInteger takes an optional sign and digits and stops at the first other character, so
    // "1.9" and "1e3" give 1 and " 0x1" gives the 0 before the x. Digit runs beyond int64 clamp to
    // the nearest bound instead of wrapping.
    struct Case { const char* text; int64_t expected; };
    constexpr auto most = std::numeric_limits<int64_t>::max();
    constexpr auto least = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        { "7", 7 }, { "  -3", -3 }, { "+11", 11 }, { "1.9", 1 }, { "12abc", 12 }, { "", 0 },
        { "abc", 0 }, { "-", 0 }, { " 0x1", 0 }, { "1e3", 1 },
        { "9223372036854775807", most }, { "9223372036854775808", most },
        { "99999999999999999999999", most }, { "-9223372036854775808", least },
        { "-99999999999999999999999", least },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PatchNumbers::parseInteger (c.text), c.expected) << '"' << c.text << '"';
}

TEST (PatchNumbers, NarrowingAndTruncationNeverLeaveRange)
{
    // toFloat narrows to single precision; 1e39 exceeds the largest float, so it reads 0 like NaN
    // and infinity, never as a float infinity.
    EXPECT_EQ (PatchNumbers::toFloat (0.1), 0.1f);
    EXPECT_EQ (PatchNumbers::toFloat (-3.5), -3.5f);
    EXPECT_EQ (PatchNumbers::toFloat (1e39), 0.0f);
    EXPECT_EQ (PatchNumbers::toFloat (-1e39), 0.0f);
    EXPECT_EQ (PatchNumbers::toFloat (std::numeric_limits<double>::quiet_NaN()), 0.0f);
    EXPECT_EQ (PatchNumbers::toFloat (std::numeric_limits<double>::infinity()), 0.0f);

    // saturateToInt truncates toward zero (3.9 gives 3, -3.9 gives -3), clamps magnitudes past int
    // to the matching bound, infinity included, and maps NaN to 0.
    EXPECT_EQ (PatchNumbers::saturateToInt (3.9f), 3);
    EXPECT_EQ (PatchNumbers::saturateToInt (-3.9f), -3);
    EXPECT_EQ (PatchNumbers::saturateToInt (1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ (PatchNumbers::saturateToInt (-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ (PatchNumbers::saturateToInt (std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ (PatchNumbers::saturateToInt (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (PatchNumbers, FixedPointWithFiveDecimals)
{
    struct Case { double x; const char* text; };
    // Rounding to five decimals: 0.000004 drops to 0.00000, 0.000005 rises to 0.00001. A negative
    // that rounds to zero keeps its minus sign, but -0.0 prints without one; NaN prints as zero;
    // infinity and 1e300 give the same text, so huge magnitudes stop at one ceiling.
    const Case cases[] = {
        { 0.5, "0.50000" }, { 1.0, "1.00000" }, { 0.0, "0.00000" }, { 0.123456, "0.12346" },
        { 0.000004, "0.00000" }, { 0.000005, "0.00001" }, { 12.5, "12.50000" },
        { -0.25, "-0.25000" }, { -0.000001, "-0.00000" }, { -0.0, "0.00000" },
        { std::numeric_limits<double>::quiet_NaN(), "0.00000" },
        { std::numeric_limits<double>::infinity(), "184467440737095.51615" },
        { 1e300, "184467440737095.51615" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PatchNumbers::formatFixed5 (c.x), c.text) << c.x;
}
