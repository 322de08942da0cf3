#pragma once

#include <cmath>

// A choice of n items is stored as item / (n - 1) and read back as the ceiling of
// value x (n - 1), so that any value between two items selects the upper one.
//
// Hosts that keep parameters as decimal text give back a rounded value: 2/3 saved with six
// significant digits returns as 0.666667, a hair above item 2, and the plain ceiling would
// read it as item 3. So a value up to a small allowance above an item still reads as that
// item. The allowance, 1/500 of a step, covers values printed with three or more decimals
// (the largest rounding error of a third is then 0.0015 of a step; fifths and halves print
// exactly); everything further from an item keeps the ceiling rule.
namespace ChoiceDecoding
{
    inline constexpr float roundingAllowance = 0.002f;

    // The item of a value already scaled by its number of steps (value x (n - 1)), in single
    // precision: ceilf of the scaled value less the allowance.
    inline float ceilItem (float scaled) noexcept
    {
        return std::ceil (scaled - roundingAllowance);
    }
}
