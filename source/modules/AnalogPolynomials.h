#pragma once

#include <array>

// The analog transfer function H(s) = N(s) / D(s) of a tone circuit: both polynomials in
// ascending powers of s, as the analog-prototype filters take them.
template <int order>
struct AnalogPolynomials
{
    std::array<double, order + 1> denominator {};
    std::array<double, order + 1> numerator {};
};
