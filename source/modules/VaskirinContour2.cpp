/*
 * Turns the stored knob into a sixth-order analog prototype, with coefficients ascending in powers
 * of s, and hands it to the transposed-form base in applyParameters after the base's preparation
 * step.
 */
#include "modules/VaskirinContour2.h"

AnalogPolynomials<6> VaskirinContour2::analogPrototype() const noexcept
{
    // The sections sum to 2000 ohms, so only the numerator follows the knob; the gain at 0 Hz is
    // -1 for every setting.
    const double rc1 = 2000.0 * contour;
    const double rc2 = 2000.0 * (1.0 - contour);

    AnalogPolynomials<6> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    den[0] = -47000.0;
    // Both sections carry equal weights here and in every other denominator line, so den[1] is
    // -0.47 x 2000 - 799.141 = -1739.141 at any setting.
    den[1] = -0.47 * rc1 - 0.47 * rc2 - 799.141;
    den[2] = -0.00799141 * rc1 - 0.00799141 * rc2 - 1.09300194444;
    den[3] = -1.09300194444e-5 * rc1 - 1.09300194444e-5 * rc2 - 7.4801251915635e-5;
    den[4] = -7.4801251915635e-10 * rc1 - 7.4801251915635e-10 * rc2 - 9.70789067463547e-10;
    den[5] = -9.70789067463547e-15 * rc1 - 9.70789067463547e-15 * rc2 - 3.02343785561664e-15;
    den[6] = -3.02343785561664e-20 * rc1 - 3.02343785561664e-20 * rc2;
    num[0] = 47000.0;
    num[1] = 0.47 * rc2 + 798.9201;
    num[2] = 0.01034 * rc1 + 0.007989201 * rc2 + 1.08924701997;
    num[3] = 3.256066e-6 * rc1 + 1.08924701997e-5 * rc2 + 6.9681790921776e-5;
    num[4] = 9.723439242e-10 * rc1 + 6.9681790921776e-10 * rc2 + 6.432846501312e-10;
    num[5] = 4.49916347562e-15 * rc1 + 6.432846501312e-15 * rc2;
    // With den[6] about -6.05e-17 and no s^6 term above it, the gain falls to zero at high
    // frequencies.
    num[6] = 0.0;
    return p;
}

void VaskirinContour2::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
