/*
 * Builds the high mid band's fourth-order analog prototype. The frequency knob passes through a
 * table taper and sets the variable resistance, and the shared MidBandCircuit turns level and
 * resistance into polynomials. applyParameters prepares the base and then sets the analog
 * coefficients.
 */
#include "modules/VaskirinMidHigh.h"

#include "modules/MidBandCircuit.h"

namespace
{
    constexpr std::array<float, 14> taperTable = { -1.5f, 0.0f, 0.554f, 0.74f, 0.833f, 0.889f, 0.926f,
                                                   0.952f, 0.972f, 0.988f, 1.0f, 1.0f, 1.0f, 1.0f };

    // Compared in single precision; a NaN rate takes the upper value.
    constexpr float seriesResistorRateLimit = 68100.0f;
}

float VaskirinMidHigh::frequencyTaper (double frequencyKnob) noexcept
{
    return MidBandCircuit::taper (taperTable, frequencyKnob);
}

AnalogPolynomials<4> VaskirinMidHigh::analogPrototype() const noexcept
{
    // The series resistor depends on the rate: 48000 Hz gives 4400 ohms, and 96000 Hz gives 4500.
    const double rs = sampleRate < seriesResistorRateLimit ? 4400.0 : 4500.0;
    const double taper = static_cast<double> (frequencyTaper (frequency));
    // A taper of 0 gives 42000 + 4400 = 46400 ohms, and a taper of 1 leaves only the series
    // resistor.
    const double rv = 42000.0 * (1.0 - taper) + rs;
    return MidBandCircuit::polynomials (level, rv);
}

void VaskirinMidHigh::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}
