/*
 * Builds a fourth-order analog prototype of a bass and treble network from two stored knobs and
 * passes it to the base in applyParameters. Each knob splits its potentiometer into two sections
 * with a fixed sum: 100 kOhm for low and 1 MOhm for high. Every coefficient, in ascending powers
 * of s, is a fixed polynomial in the four sections, so both knobs reach the numerator and the
 * denominator alike.
 */
#include "modules/VaskirinLowHigh1.h"

AnalogPolynomials<4> VaskirinLowHigh1::analogPrototype() const noexcept
{
    // Sections of the low and high potentiometers with their fixed resistors, in ohms.
    const double rl1 = 100000.0 * low;
    const double rl2 = 100000.0 * (1.0 - low);
    const double rh1 = 1000000.0 * high;
    const double rh2 = 1000000.0 * (1.0 - high);

    AnalogPolynomials<4> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    // Example with both knobs at 0 (rl1 = rh1 = 0, rl2 = 1e5, rh2 = 1e6): 1e11 + 2.268e10 +
    // 2.568e11 + 6.804e9 = 3.86284e11.
    den[0] = rl1 * rh2 + rl2 * rh2 + rh1 * rh2 + 226800.0 * rl1 + 226800.0 * rl2 + 226800.0 * rh1
             + 256800.0 * rh2 + 6804000000.0;
    den[1] = 1.15e-9 * rl1 * rl2 * rh2 + 3.315e-8 * rl1 * rh1 * rh2 + 1.034e-6 * rl2 * rh1 * rh2
             + 0.00026082 * rl1 * rl2 + 0.00751842 * rl1 * rh1 + 0.00883997 * rl1 * rh2
             + 0.2345112 * rl2 * rh1 + 0.23539275 * rl2 * rh2 + 0.01533155 * rh1 * rh2 + 251.32754 * rl1
             + 251.32754 * rl2 + 3428.79554 * rh1 + 3431.88329 * rh2 + 745181.7;
    den[2] = 1.881e-16 * rl1 * rl2 * rh1 * rh2 + 4.266108e-11 * rl1 * rl2 * rh1
             + 2.6376658e-10 * rl1 * rl2 * rh2 + 5.205387e-10 * rl1 * rh1 * rh2
             + 7.405057e-10 * rl2 * rh1 * rh2 + 2.584362e-7 * rl1 * rl2 + 0.00011645371716 * rl1 * rh1
             + 0.00013789241191 * rl1 * rh2 + 0.00011794949276 * rl2 * rh1 + 0.00013938818751 * rl2 * rh2
             + 3.70635375e-6 * rh1 * rh2 + 0.0246127629 * rl1 + 0.0246127629 * rl2 + 0.1138968105 * rh1
             + 0.7045082055 * rh2 + 0.602514;
    den[3] = 1.827375e-19 * rl1 * rl2 * rh1 * rh2 + 3.3945285e-14 * rl1 * rl2 * rh1
             + 2.51712615e-13 * rl1 * rl2 * rh2 + 1.2551067375e-13 * rl1 * rh1 * rh2
             + 1.2551067375e-13 * rl2 * rh1 * rh2 + 2.22156e-13 * rl1 * rl2 + 3.7803615465e-9 * rl1 * rh1
             + 2.32705375815e-8 * rl1 * rh2 + 3.7803615465e-9 * rl2 * rh1 + 2.32705375815e-8 * rl2 * rh2
             + 8.8605e-11 * rh1 * rh2 + 1.9882962e-8 * rl1 + 1.9882962e-8 * rl2 + 6.02514e-7 * rh1
             + 6.02514e-7 * rh2;
    den[4] = 3.267e-23 * rl1 * rl2 * rh1 * rh2 + 2.22156e-19 * rl1 * rl2 * rh1 + 2.22156e-19 * rl1 * rl2 * rh2
             + 2.923965e-18 * rl1 * rh1 * rh2 + 2.923965e-18 * rl2 * rh1 * rh2 + 1.9882962e-14 * rl1 * rh1
             + 1.9882962e-14 * rl1 * rh2 + 1.9882962e-14 * rl2 * rh1 + 1.9882962e-14 * rl2 * rh2;
    num[0] = 0.0;
    // With knobs in 0..1 every section is non-negative, so each numerator term is zero or
    // negative. With both knobs at 0 only -3402 x rh2 = -3.402e9 remains; with both at 1 it is
    // -2.268e10 - 3.402e9 = -2.6082e10.
    num[1] = -1e-6 * rl1 * rh1 * rh2 - 0.2268 * rl1 * rh1 - 0.2268 * rl1 * rh2 - 0.015 * rh1 * rh2
             - 3402.0 * rh1 - 3402.0 * rh2;
    num[2] = -1e-15 * rl1 * rl2 * rh1 * rh2 - 2.268e-10 * rl1 * rl2 * rh1 - 6.8e-12 * rl1 * rl2 * rh2
             - 8.12e-10 * rl1 * rh1 * rh2 - 5.92e-10 * rl2 * rh1 * rh2 - 0.0001357616 * rl1 * rh1
             - 0.0001144216 * rl1 * rh2 - 0.0001342656 * rl2 * rh1 - 0.0001129256 * rl2 * rh2
             - 5.985e-6 * rh1 * rh2 - 0.631398 * rh1 - 0.040698 * rh2;
    num[3] = -9.9e-19 * rl1 * rl2 * rh1 * rh2 - 2.24532e-13 * rl1 * rl2 * rh1 - 6.732e-15 * rl1 * rl2 * rh2
             - 1.97505e-13 * rl1 * rh1 * rh2 - 1.97505e-13 * rl2 * rh1 * rh2 - 2.0836134e-8 * rl1 * rh1
             - 1.343034e-9 * rl1 * rh2 - 2.0836134e-8 * rl2 * rh1 - 1.343034e-9 * rl2 * rh2;
    // num[4] is zero while den[4] is 1.9882962e-3 with both knobs at 0 or both at 1, so there the
    // response falls to zero at high frequencies.
    num[4] = 0.0;
    return p;
}

void VaskirinLowHigh1::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
