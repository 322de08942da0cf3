#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number texts of the patch format, read and written without ever producing a non-finite
// value. Decimal numbers follow the format's grammar: leading white space, an optional sign,
// digits with an optional fraction and an optional exponent, reading stopping at the first
// character that does not fit; "nan", "inf" and hexadecimal forms are not numbers. A text
// without a number, and a number too large for a double, read as 0. Integers are read the way
// atol reads them, saturated instead of overflowing. Pure functions, any thread.
class PatchNumbers final
{
public:
    // The decimal number at the start of text; 0 when there is none or it is not finite.
    static double parseDecimal (std::string_view text) noexcept;
    // Leading blanks, an optional sign and decimal digits; 0 without digits; saturated at the
    // limits of a 64-bit integer.
    static int64_t parseInteger (std::string_view text) noexcept;

    // A double narrowed to float, where a value a float cannot hold (or a non-finite one)
    // gives 0.
    static float toFloat (double value) noexcept;
    // A float truncated to int, saturated at the limits of int; NaN gives 0.
    static int saturateToInt (float value) noexcept;

    // Fixed point with exactly five decimals: n = integer part of (|x| x 100000 + 0.5), written
    // with the point before its last five digits and a leading "-" when x < 0 (0.123456 gives
    // "0.12346"). NaN is written as 0; an infinite or huge magnitude saturates n.
    static std::string formatFixed5 (double x);

    PatchNumbers() = delete;
};
