/*
 * Reads and writes the number texts of patches with direct character tests, from_chars and
 * explicit range checks, so neither the C locale nor an out-of-range cast can change a result.
 * parseDecimal first finds the longest span that fits the grammar and only then converts it.
 * formatFixed5 builds its text from a rounded integer.
 */
#include "processor/PatchNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{
    bool isBlank (char c) noexcept
    {
        // These are the six characters isspace accepts in the C locale, tested directly so that no
        // other locale can widen the set.
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

    std::size_t skipBlanks (std::string_view text) noexcept
    {
        std::size_t i = 0;
        while (i < text.size() && isBlank (text[i]))
            ++i;
        return i;
    }

    std::size_t skipDigits (std::string_view text, std::size_t i) noexcept
    {
        while (i < text.size() && isDigit (text[i]))
            ++i;
        return i;
    }
}

double PatchNumbers::parseDecimal (std::string_view text) noexcept
{
    std::size_t i = skipBlanks (text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';

    // Mantissa: digits, optionally a point and more digits, at least one digit in all.
    const std::size_t start = i;
    std::size_t end = skipDigits (text, i);
    bool anyDigit = end > start;
    if (end < text.size() && text[end] == '.')
    {
        const std::size_t fractionEnd = skipDigits (text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // A lone sign or point, "inf", "nan" and empty text all end here.
    if (! anyDigit)
        return 0.0;

    // Exponent: only taken when at least one digit follows the letter and its sign.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
    {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+'))
            ++e;
        const std::size_t exponentEnd = skipDigits (text, e);
        if (exponentEnd > e)
            end = exponentEnd;
    }

    // The span now holds only the grammar above, which from_chars reads correctly rounded and
    // independent of the C locale.
    double value = 0.0;
    const auto result = std::from_chars (text.data() + start, text.data() + end, value, std::chars_format::general);
    // A magnitude past double range, such as "1e400", gives result_out_of_range and reads as 0.
    if (result.ec != std::errc() || ! std::isfinite (value))
        return 0.0;
    return negative ? -value : value;
}

int64_t PatchNumbers::parseInteger (std::string_view text) noexcept
{
    std::size_t i = skipBlanks (text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';

    // Accumulated as a negative number, whose range is one larger.
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && isDigit (text[i]); ++i)
    {
        const int digit = text[i] - '0';
        // This is the overflow test for value x 10 - digit. (lowest + digit) / 10 truncates toward
        // zero, which for this negative number is the smallest value that can still take the
        // digit.
        if (value < (lowest + digit) / 10)
        {
            value = lowest;
            while (i < text.size() && isDigit (text[i]))
                ++i;
            break;
        }
        value = value * 10 - digit;
    }

    if (negative)
        return value;
    // Example: "9223372036854775808" reaches exactly the lowest value and, with no minus sign,
    // saturates to the largest. "-9223372036854775808" returns the lowest value unchanged.
    return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

float PatchNumbers::toFloat (double value) noexcept
{
    // The test is a negated <= so that NaN, for which every comparison is false, gives 0 just as
    // infinity does.
    if (! (std::fabs (value) <= static_cast<double> (std::numeric_limits<float>::max())))
        return 0.0f;
    return static_cast<float> (value);
}

int PatchNumbers::saturateToInt (float value) noexcept
{
    if (std::isnan (value))
        return 0;
    // 2^31 is exact in float; every float below it truncates into range.
    constexpr float limit = 2147483648.0f;
    if (value >= limit)
        return std::numeric_limits<int>::max();
    if (value < -limit)
        return std::numeric_limits<int>::min();
    return static_cast<int> (value);
}

std::string PatchNumbers::formatFixed5 (double x)
{
    if (std::isnan (x))
        x = 0.0;

    const double scaled = std::fabs (x) * 100000.0 + 0.5;
    constexpr double limit = 18446744073709551616.0;   // 2^64
    // Adding 0.5 rounds the magnitude half up before truncation, and the sign is added afterwards,
    // so x and -x give the same digits. A double at or above 2^64 does not fit uint64_t, hence the
    // saturation.
    const uint64_t n = scaled >= limit ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t> (scaled);

    std::string digits = std::to_string (n);
    if (digits.size() < 6)
        digits.insert (0, 6 - digits.size(), '0');
    digits.insert (digits.size() - 5, 1, '.');
    if (x < 0.0)
        digits.insert (0, 1, '-');
    return digits;
}
