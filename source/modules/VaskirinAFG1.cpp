/*
 * Builds the voicing filter's third-order analog prototype and hands it to the base class for
 * conversion at the current rate.
 */
#include "modules/VaskirinAFG1.h"

AnalogPolynomials<3> VaskirinAFG1::analogPrototype() noexcept
{
    return { { 1.131e-6, 3.461440147e-8, 1.34871057459204e-10, 3.339511711866e-15 },
             { 0.0, 1.577895327e-8, 3.970011882804e-12, 4.64142901266e-16 } };
}

void VaskirinAFG1::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
