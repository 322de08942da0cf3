/*
 * Builds the sixth-order low-pass by multiplying out the denominator one pole at a time, then
 * scales a binomial numerator so that the gain at DC (z = 1) is exactly one.
 */
#include "ButterworthDesign.h"

#include <cmath>
#include <complex>

ButterworthDesign designButterworth6 (double designRate, double cutoffHz) noexcept
{
    constexpr double pi = 3.141592653589793;
    const double w = std::tan (pi * cutoffHz / designRate);

    // Polynomial in z^-1, complex while multiplying out conjugate pairs.
    std::array<std::complex<double>, 7> poly {};
    poly[0] = 1.0;
    for (int k = 0; k < 6; ++k)
    {
        // Angles from 7/12 to 17/12 of pi put all six analog poles in the left half-plane, as
        // conjugate pairs whose imaginary parts cancel in the product.
        const std::complex<double> p = std::polar (w, pi * (2.0 * k + 7.0) / 12.0);
        const std::complex<double> z = (1.0 + p) / (1.0 - p);
        // Runs downward so each poly[i - 1] used is still the previous step's value.
        for (int i = k + 1; i >= 1; --i)
            poly[static_cast<std::size_t> (i)] -= z * poly[static_cast<std::size_t> (i - 1)];
    }

    ButterworthDesign design;
    double sum = 0.0;
    for (std::size_t i = 0; i < 7; ++i)
    {
        design.denominator[i] = poly[i].real();
        sum += design.denominator[i];
    }
    design.denominator[0] = 1.0;

    // sum is A(1), and the binomials add up to 64, so B(1) = g * 64 = A(1).
    const double g = sum / 64.0;
    constexpr double binomial[] = { 1, 6, 15, 20, 15, 6, 1 };
    for (std::size_t i = 0; i < 7; ++i)
        design.numerator[i] = g * binomial[i];
    return design;
}
