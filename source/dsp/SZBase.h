#pragma once

#include "ModuleBase.h"

#include <array>
#include <cstddef>

// A filter given as an analog transfer function H(s) = N(s) / D(s) of order n. A circuit's
// applyParameters calls prepareCoefficients first, builds both polynomials (ascending powers
// of s, n + 1 entries each) and hands them to setAnalogCoefficients, which converts them by the
// bilinear transform at the current rate and installs them or glides towards them.
class SZBase : public ModuleBase
{
public:
    virtual void prepareCoefficients() = 0;
    virtual void setAnalogCoefficients (const double* denominator, const double* numerator) = 0;
};

// A digital coefficient set of order n: a0..an, then b0..bn. a0 is kept as 1 and never read.
template <int order>
struct CoefficientSet
{
    static constexpr int size = 2 * (order + 1);
    std::array<double, size> values {};

    double& a (int k) noexcept { return values[static_cast<std::size_t> (k)]; }
    double& b (int k) noexcept { return values[static_cast<std::size_t> (order + 1 + k)]; }
    double a (int k) const noexcept { return values[static_cast<std::size_t> (k)]; }
    double b (int k) const noexcept { return values[static_cast<std::size_t> (order + 1 + k)]; }

    // All zero except a0 = 1: a filter with these coefficients outputs silence.
    void setSilent() noexcept
    {
        values.fill (0.0);
        values[0] = 1.0;
    }
};
