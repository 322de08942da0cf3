#pragma once

#include <string>
#include <string_view>

// The text form of each of the 59 parameter values in a patch. Switches are "true"/"false";
// plain values are fixed point with five decimals; choices are written as their item number
// (the ceiling of 3v or 5v, with the allowance for a host's rounding, or the floor of 2v, in
// single precision) and read back as item / 3, item x 0.5 or item / 5. Reading is the inverse
// of writing for every value on a parameter's grid. Pure functions, any thread; an index
// outside 0..58 is treated as a plain value.
class PatchEncoding final
{
public:
    enum class Code { boolean, fixed5, ceil3, floor2, ceil5 };

    static Code code (int index) noexcept;
    // The entry's type attribute: "boolean" for switches, "number" for the rest.
    static const char* typeName (int index) noexcept;

    // The text written for a stored value; never a non-finite number.
    static std::string encode (int index, float value);
    // The value read from an entry's text: finite, though not clamped to 0..1.
    static float decode (int index, std::string_view text) noexcept;

    // What a preset comparison compares: the value in the writer's terms (a switch as 1 or 0,
    // a choice as its item number, a plain value as itself) and the file's text as a number
    // ("true" as 1, anything else as 0 for a switch). Equal within 1e-5 means unchanged.
    static float comparableValue (int index, float value) noexcept;
    static float comparableText (int index, std::string_view text) noexcept;
    static bool sameWithinTolerance (float current, float fromFile) noexcept;

    PatchEncoding() = delete;
};
