#pragma once

#include <array>

// Sixth-order Butterworth low-pass by the bilinear transform with tangent prewarp:
//   W = tan(pi fc / R), analog poles p_k = W exp(j pi (2k + 7) / 12), z_k = (1 + p_k) / (1 - p_k),
//   A(z) = prod (1 - z_k z^-1), g = A(1) / 64, B(z) = g (1 + z^-1)^6.
struct ButterworthDesign
{
    std::array<double, 7> numerator {};  // b0..b6
    std::array<double, 7> denominator {}; // a0 = 1, a1..a6
};

ButterworthDesign designButterworth6 (double designRate, double cutoffHz) noexcept;
