/*
 * Loads the fixed elliptic low-pass coefficients and runs one channel's fourteenth-order
 * direct-form-I recursion per sample, with the guard offset carried inside the output history.
 */
#include "OversamplingFilter.h"

#include "DenormalGuard.h"

namespace
{
    // Only b0..b7 are stored; init mirrors them onto b14..b7, since the numerator is symmetric.
    constexpr double halfNumerator[8] = {
        0.00228320314424757, 0.0104022564523014, 0.0326651898064719, 0.0738828422128532,
        0.134697772104626,   0.202262793238286,  0.256757701856597,  0.277564345169864,
    };

    constexpr double denominatorValues[15] = {
        1.0,
        -2.94838710999826, 7.91930421745835, -13.6366838756675, 20.4407576900808, -23.9703564766095,
        24.3175194406467, -20.334639597259, 14.5427963216161, -8.60204020404092, 4.22090478347242,
        -1.64763973368689, 0.49164186431698, -0.100757458523794, 0.0110480009951121,
    };
}

void OversamplingFilter::init() noexcept
{
    for (std::size_t k = 0; k < 8; ++k)
    {
        numerator[k] = halfNumerator[k];
        // At k = 7 both writes land on b7, the centre tap.
        numerator[14 - k] = halfNumerator[k];
    }
    for (std::size_t k = 0; k < 15; ++k)
        denominator[k] = denominatorValues[k];
    // Clearing after loading means no history from earlier coefficients stays behind.
    clear();
}

void OversamplingFilter::clear() noexcept
{
    inputLeft.fill (0.0);
    inputRight.fill (0.0);
    outputLeft.fill (0.0);
    outputRight.fill (0.0);
}

// s = b0 (x0 + x14) + ... + b6 (x6 + x8) + b7 x7 - a1 y1 - ... - a14 y14; t = s + c; y = t - c.
double OversamplingFilter::run (double x, std::array<double, 15>& in, std::array<double, 15>& out) const noexcept
{
    // The new input goes into slot 0 before the sums, so in[k] is x[n - k] for this sample.
    in[0] = x;
    double s = 0.0;
    for (std::size_t k = 0; k < 7; ++k)
        s += numerator[k] * (in[k] + in[14 - k]);
    s += numerator[7] * in[7];
    for (std::size_t k = 1; k < 15; ++k)
        s -= denominator[k] * out[k];

    // The history keeps t, with the offset still added; only the returned sample has it taken off.
    const double t = s + denormalOffsetFloat;
    out[0] = t;
    // Shifting from the top down moves each tap one place older; slot 0 is overwritten on the next
    // call.
    for (std::size_t k = 14; k >= 1; --k)
    {
        in[k] = in[k - 1];
        out[k] = out[k - 1];
    }
    return t - denormalOffsetFloat;
}
