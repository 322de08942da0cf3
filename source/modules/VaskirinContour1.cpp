/*
 * Turns the stored knob into a fourth-order analog prototype, with coefficients ascending in
 * powers of s, and hands it to the base in applyParameters.
 */
#include "modules/VaskirinContour1.h"

AnalogPolynomials<4> VaskirinContour1::analogPrototype() const noexcept
{
    const double rc1 = 100000.0 * contour;
    const double rc2 = 100000.0 * (1.0 - contour);
    // The knob splits 100 kOhm into two sections with a fixed sum; each coefficient uses both
    // sections and their product.
    const double rc12 = rc1 * rc2;

    AnalogPolynomials<4> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    // At 0 the constant terms are 5.508e18 above and below, a gain of 1 at 0 Hz; at 1 the
    // numerator's is 1.38312e19, a gain of about 2.51.
    den[0] = 4.284e9 * rc12 + 5.508e13 * rc1 + 5.508e13 * rc2;
    den[1] = 1.2826278864e7 * rc12 + 1.8275301648e11 * rc1 + 1.8275301648e11 * rc2;
    den[2] = 2540.2414830912 * rc12 + 2.50864400818368e7 * rc1 + 2.50864400818368e7 * rc2;
    den[3] = 0.123624541372262 * rc12 + 858.859763411635 * rc1 + 858.859763411635 * rc2;
    den[4] = 3.69575221390848e-7 * rc12 + 0.00249463274438822 * rc1 + 0.00249463274438822 * rc2;
    num[0] = 8.908e9 * rc12 + 1.38312e14 * rc1 + 5.508e13 * rc2;
    num[1] = 4855308.8 * rc12 + 3.93459696e10 * rc1 + 1.825769808e11 * rc2;
    num[2] = 3709.6125408 * rc12 + 4.62886856064e7 * rc1 + 2.45029240512e7 * rc2;
    num[3] = 0.27836348113728 * rc12 + 3709.62863023104 * rc1 + 780.548418144 * rc2;
    num[4] = 0.0;
    return p;
}

void VaskirinContour1::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
