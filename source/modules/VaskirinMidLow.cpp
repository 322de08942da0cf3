/*
 * Builds the low mid band's fourth-order analog prototype. The frequency knob goes through a table
 * taper to a resistance, and MidBandCircuit forms the polynomials from it and the level.
 * applyParameters prepares the base and then sets the analog coefficients.
 */
#include "modules/VaskirinMidLow.h"

#include "modules/MidBandCircuit.h"

namespace
{
    constexpr std::array<float, 14> taperTable = { -1.5f, 0.0f, 0.565f, 0.75f, 0.841f, 0.896f, 0.931f,
                                                   0.957f, 0.977f, 0.991f, 1.0f, 1.0f, 1.0f, 1.0f };
}

float VaskirinMidLow::frequencyTaper (double frequencyKnob) noexcept
{
    return MidBandCircuit::taper (taperTable, frequencyKnob);
}

AnalogPolynomials<4> VaskirinMidLow::analogPrototype() const noexcept
{
    const double taper = static_cast<double> (frequencyTaper (frequency));
    // A taper of 0 gives 244000 ohms and a taper of 1 gives 24000 ohms.
    const double rv = 220000.0 * (1.0 - taper) + 24000.0;
    return MidBandCircuit::polynomials (level, rv);
}

void VaskirinMidLow::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
