#pragma once

#include "modules/AnalogPolynomials.h"

#include <array>

// The circuit shared by the two mid controls: a boost-or-cut band set by a linear 10 kOhm level
// potentiometer and a frequency branch of resistance rv, whose knob follows a taper table.
namespace MidBandCircuit
{
    // Taper of the frequency knob: a uniform Catmull-Rom cubic through the table, in single
    // precision. Entries 1 to 10 are the values at the knob positions 0, 1/9, ..., 1; entry 0 and
    // entries 11 to 13 only shape the curve's ends. Knob positions outside the table's span (below
    // 0, from 10/9 up, or NaN) are held to its ends, so the cubic never reads outside the table.
    float taper (const std::array<float, 14>& table, double frequency) noexcept;

    // H(s) of the band for the level knob (0 full cut, 0.5 flat, 1 full boost; not clamped) and
    // the frequency branch in ohms. Inverting; zero gain at 0 Hz.
    AnalogPolynomials<4> polynomials (double level, double rv) noexcept;
}
