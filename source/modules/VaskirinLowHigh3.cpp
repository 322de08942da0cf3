/*
 * Turns the two knob values into the continuous-time third-order transfer function of the second
 * bass and treble stack, then hands it to the gliding filter base. analogPrototype maps each knob
 * to two potentiometer sections with fixed series resistors and expands the network's polynomials
 * in those four resistances. Index 0 of each array is the constant term. applyParameters prepares
 * the base's coefficients, builds the prototype and passes its arrays on.
 */
#include "modules/VaskirinLowHigh3.h"

AnalogPolynomials<3> VaskirinLowHigh3::analogPrototype() const noexcept
{
    // Sections of the low and high potentiometers with their fixed resistors, in ohms.
    const double rl1 = 50000.0 * low + 3300.0;
    const double rl2 = 50000.0 * (1.0 - low) + 3300.0;
    // The two high sections always sum to 61200 ohms at any knob value.
    const double rh1 = 50000.0 * high + 5600.0;
    const double rh2 = 50000.0 * (1.0 - high) + 5600.0;

    AnalogPolynomials<3> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    // With both sums fixed, this term is 56600 + 61200 + 11200 = 129000 at every setting.
    den[0] = rl1 + rl2 + rh1 + rh2 + 11200.0;
    den[1] = 1e-9 * rl1 * rl2 + 4.7e-8 * rl1 * rh1 + 4.8e-8 * rl1 * rh2 + 3.348e-6 * rl2 * rh1
             + 3.347e-6 * rl2 * rh2 + 1e-9 * rh1 * rh2 + 0.000579 * rl1 + 0.000579 * rl2 + 0.0185326 * rh1
             + 0.0185326 * rh2 + 0.55776;
    den[2] = 4.7e-17 * rl1 * rl2 * rh1 + 3.347e-15 * rl1 * rl2 * rh2 + 4.7e-17 * rl1 * rh1 * rh2
             + 3.347e-15 * rl2 * rh1 * rh2 + 5.264e-13 * rl1 * rl2 + 8.710322e-10 * rl1 * rh1
             + 1.0446122e-9 * rl1 * rh2 + 8.710322e-10 * rl2 * rh1 + 1.0446122e-9 * rl2 * rh2
             + 1.848e-11 * rh1 * rh2 + 2.621472e-8 * rl1 + 2.621472e-8 * rl2 + 1.840608e-6 * rh2;
    den[3] = 1.73712e-18 * rl1 * rl2 * rh2 + 8.6856e-19 * rl1 * rh1 * rh2 + 8.6856e-19 * rl2 * rh1 * rh2
             + 8.6508576e-14 * rl1 * rh2 + 8.6508576e-14 * rl2 * rh2;
    // A zero constant term blocks direct current, and the all-negative numerator inverts the
    // polarity.
    num[0] = 0.0;
    num[1] = -3.3e-6 * rl1 * rh1 - 3.3e-6 * rl1 * rh2 - 0.01848 * rh1 - 0.01848 * rh2;
    num[2] = -3.3e-15 * rl1 * rl2 * rh1 - 3.3e-15 * rl1 * rh1 * rh2 - 1.04214e-9 * rl1 * rh1
             - 8.6856e-10 * rl1 * rh2 - 1.04214e-9 * rl2 * rh1 - 8.6856e-10 * rl2 * rh2
             - 1.848e-11 * rh1 * rh2 - 1.840608e-6 * rh1;
    num[3] = -1.73712e-18 * rl1 * rl2 * rh1 - 8.6856e-19 * rl1 * rh1 * rh2 - 8.6856e-19 * rl2 * rh1 * rh2
             - 8.6508576e-14 * rl1 * rh1 - 8.6508576e-14 * rl2 * rh1;
    return p;
}

void VaskirinLowHigh3::applyParameters()
{
    // The base is prepared first, so the coefficients set afterwards start from a prepared state.
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
