/*
 * Turns the two knob values into the continuous-time third-order transfer function of the bass and
 * treble stack, then hands it to the gliding filter base. analogPrototype maps each knob to the
 * two sections of its potentiometer plus fixed resistors and expands the network's polynomials in
 * those four resistances. Index 0 of each array is the constant term. applyParameters prepares the
 * base's coefficients, builds the prototype and passes its arrays on.
 */
#include "modules/VaskirinLowHigh2.h"

AnalogPolynomials<3> VaskirinLowHigh2::analogPrototype() const noexcept
{
    // Sections of the low and high potentiometers with their fixed resistors, in ohms.
    const double rl1 = 50000.0 * low;
    const double rl2 = 50000.0 * (1.0 - low) + 22000.0;
    // The two high sections always sum to 61200 ohms; for example, high 0.5 gives 30600 each.
    const double rh1 = 50000.0 * high + 5600.0;
    const double rh2 = 50000.0 * (1.0 - high) + 5600.0;

    AnalogPolynomials<3> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    // Because both section pairs have fixed sums, this term is 72000 + 61200 + 11200 = 144400 at
    // every setting.
    den[0] = rl1 + rl2 + rh1 + rh2 + 11200.0;
    den[1] = 2.2e-9 * rl1 * rl2 + 1e-7 * rl1 * rh1 + 1.022e-7 * rl1 * rh2 + 1.01022e-5 * rl2 * rh1
             + 1.01e-5 * rl2 * rh2 + 2.2e-9 * rh1 * rh2 + 0.00123572 * rl1 + 0.00123572 * rl2
             + 0.05611572 * rh1 + 0.05611572 * rh2 + 1.227072;
    den[2] = 2.2e-16 * rl1 * rl2 * rh1 + 2.222e-14 * rl1 * rl2 * rh2 + 2.2e-16 * rl1 * rh1 * rh2
             + 2.222e-14 * rl2 * rh1 * rh2 + 2.464e-12 * rl1 * rl2 + 5.611572e-9 * rl1 * rh1
             + 6.768772e-9 * rl1 * rh2 + 5.611572e-9 * rl2 * rh1 + 6.768772e-9 * rl2 * rh2
             + 1.232e-10 * rh1 * rh2 + 1.227072e-7 * rl1 + 1.227072e-7 * rl2 + 1.227072e-5 * rh2;
    den[3] = 2.464e-17 * rl1 * rl2 * rh2 + 1.232e-17 * rl1 * rh1 * rh2 + 1.232e-17 * rl2 * rh1 * rh2
             + 1.227072e-12 * rl1 * rh2 + 1.227072e-12 * rl2 * rh2;
    // A zero constant term puts a zero at s = 0, which blocks direct current.
    num[0] = 0.0;
    // Every numerator term is negative while den[0] is positive, which gives the inversion.
    num[1] = -1e-5 * rl1 * rh1 - 1e-5 * rl1 * rh2 - 0.056 * rh1 - 0.056 * rh2;
    num[2] = -2.2e-14 * rl1 * rl2 * rh1 - 2.2e-14 * rl1 * rh1 * rh2 - 6.7572e-9 * rl1 * rh1
             - 5.6e-9 * rl1 * rh2 - 6.7572e-9 * rl2 * rh1 - 5.6e-9 * rl2 * rh2 - 1.232e-10 * rh1 * rh2
             - 1.227072e-5 * rh1;
    num[3] = -2.464e-17 * rl1 * rl2 * rh1 - 1.232e-17 * rl1 * rh1 * rh2 - 1.232e-17 * rl2 * rh1 * rh2
             - 1.227072e-12 * rl1 * rh1 - 1.227072e-12 * rl2 * rh1;
    return p;
}

void VaskirinLowHigh2::applyParameters()
{
    // The base is prepared before the new analog coefficients are handed to it.
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
