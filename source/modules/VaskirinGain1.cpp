/*
 * Builds a fourth-order analog prototype whose denominator is fixed and whose single numerator
 * term, at s^3, scales with the stored gain knob, and hands it to the base in applyParameters.
 */
#include "modules/VaskirinGain1.h"

AnalogPolynomials<4> VaskirinGain1::analogPrototype() const noexcept
{
    // Potentiometer sections; their sum is fixed, so only the numerator follows the knob.
    const double rc1 = 50000.0 * gain;
    const double rc2 = 50000.0 * (1.0 - gain);

    AnalogPolynomials<4> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    den[0] = 1.0;
    den[1] = 4.7e-8 * rc1 + 4.7e-8 * rc2 + 0.0028476;
    den[2] = 1.338372e-10 * rc1 + 1.338372e-10 * rc2 + 1.4529482e-6;
    den[3] = 6.82885654e-14 * rc1 + 6.82885654e-14 * rc2 + 6.210204e-11;
    den[4] = 2.91879588e-18 * rc1 + 2.91879588e-18 * rc2;
    // At a knob of 0.5, rc1 = 25000 gives -8.5305e-8; at 0 the term is zero.
    num[3] = -3.4122e-12 * rc1;
    return p;
}

void VaskirinGain1::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
