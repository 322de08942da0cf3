#include "modules/MidBandCircuit.h"

#include <cmath>

namespace
{
    // The last position whose four entries i .. i + 3 lie in the 14-entry table.
    constexpr double maxPosition = 10.0;
}

float MidBandCircuit::taper (const std::array<float, 14>& table, double frequency) noexcept
{
    // Position in the table, formed in double precision and rounded to single. Clamped to the
    // table's span before the floor, so that entries i to i + 3 exist whatever the caller passes; a
    // NaN counts as 0. Every position the table covers keeps its value (from 10 on the taper is 1).
    double position = frequency * 9.0;
    if (! (position >= 0.0))
        position = 0.0;
    else if (position > maxPosition)
        position = maxPosition;
    const float p = static_cast<float> (position);
    const int i = static_cast<int> (std::floor (p));
    const float t = p - static_cast<float> (i);

    const auto entry = [&table] (int k) { return table[static_cast<std::size_t> (k)]; };
    const float p0 = entry (i), p1 = entry (i + 1), p2 = entry (i + 2), p3 = entry (i + 3);
    // T(t) = (((p0 - p1 + u - m) + m t) t + u) t + p1: through p1 at t = 0 and p2 at t = 1.
    const float u = (p2 - p0) * 0.5f;
    const float m = (p3 - p0) * 0.5f + (p1 - p2) * 1.5f;
    return (((p0 - p1 + u - m) + m * t) * t + u) * t + p1;
}

AnalogPolynomials<4> MidBandCircuit::polynomials (double level, double rv) noexcept
{
    const double ra = 10000.0 * level;
    const double rb = 10000.0 * (1.0 - level);
    const double rv2 = rv * rv;

    // The positive term of num[3] belongs to the circuit.
    AnalogPolynomials<4> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    den[0] = ra + rb + 44000.0;
    den[1] = 1e-8 * ra * rb + 1.47e-8 * ra * rv + 1.47e-8 * rb * rv + 0.103401034 * ra + 0.103621034 * rb
             + 0.0006468 * rv + 0.022748;
    den[2] = 4.7e-17 * ra * rb * rv + 4.7e-17 * ra * rv2 + 4.7e-17 * rb * rv2 + 1.03401034e-9 * ra * rb
             + 4.859951998e-10 * ra * rv + 2.5550291998e-9 * rb * rv + 2.068e-12 * rv2 + 1.069156e-7 * ra
             + 1.0714308e-7 * rb + 3.343956e-10 * rv;
    den[3] = 4.859848598e-18 * ra * rb * rv + 4.859848598e-18 * ra * rv2 + 4.859848598e-18 * rb * rv2
             + 1.069156e-15 * ra * rb + 1.57165932e-15 * ra * rv + 2.641884476e-15 * rb * rv
             + 1.069156e-18 * rv2;
    den[4] = 5.0250332e-24 * ra * rb * rv + 5.0250332e-24 * ra * rv2 + 5.0250332e-24 * rb * rv2;
    num[0] = 0.0;
    num[1] = -0.1034 * ra - 0.1034 * rb;
    num[2] = -1.034e-9 * ra * rb - 2.55398e-9 * ra * rv - 4.8598e-10 * rb * rv;
    num[3] = -4.8598e-18 * ra * rb * rv - 4.8598e-18 * ra * rv2 - 4.8598e-18 * rb * rv2
             + 1.069156e-15 * rb * rv;
    num[4] = 0.0;
    return p;
}
