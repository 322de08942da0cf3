/*
 * Builds the fixed 1 kHz peaking dip's coefficients from the current rate in single precision, and
 * clears the two-channel history.
 */
#include "FreqCorrection.h"

#include <cmath>

FreqCorrection::FreqCorrection()
{
    name = "FreqCorrection";
    FreqCorrection::reset();
    // reset has cleared the history; this fills the coefficients at the default rate of 44100 Hz,
    // where w0 = 6283.1855 / 44100 ≈ 0.1425.
    applyParameters();
}

void FreqCorrection::applyParameters()
{
    // Single precision throughout, widened when stored.
    const float a = std::pow (10.0f, -0.075f);         // -3 dB: 10^(-3/40)
    const float w0 = 6283.1855f / sampleRate;          // 2 pi 1000 / fs
    const float alpha = std::sin (w0) / 2.88f;         // Q = 1.44
    // Dividing by d scales every coefficient so that a0 becomes 1; b1 and a1 share the value -2
    // cos w0 / d.
    const float d = 1.0f + alpha / a;
    const float b1 = (-2.0f * std::cos (w0)) / d;
    coefficients[0] = static_cast<double> ((1.0f + alpha * a) / d);
    coefficients[1] = static_cast<double> (b1);
    coefficients[2] = static_cast<double> ((1.0f - alpha * a) / d);
    coefficients[3] = static_cast<double> (b1);
    coefficients[4] = static_cast<double> ((1.0f - alpha / a) / d);
}

void FreqCorrection::clearState()
{
    inputHistory.fill (0.0);
    outputHistory.fill (0.0);
}
