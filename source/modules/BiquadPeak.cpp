/*
 * Maps gain and frequency to A and w0, designs the peaking coefficients, and hands them to
 * setTargets, which spreads each coefficient's change evenly over the ramp length for the header's
 * per-sample step to apply.
 */
#include "BiquadPeak.h"

#include "dsp/SampleRateBands.h"

#include <cmath>

BiquadPeak::BiquadPeak()
{
    name = "BiquadPeak";
    BiquadPeak::reset();
}

void BiquadPeak::setSampleRate (float rate)
{
    sampleRate = rate;
    rampLength = RateBands::rampLength (rate);
    rampLengthValue = static_cast<double> (rampLength);
}

void BiquadPeak::clearState()
{
    channels[0] = {};
    channels[1] = {};
}

void BiquadPeak::resetCoefficients()
{
    firstChange = true;
    rampPosition = 0;
    target.fill (0.0);
    current.fill (0.0);
    increment.fill (0.0);
}

// Gain 0.5 gives 0 dB and A = 1; gain 1 gives +15 dB and A = 10^(15/40), about 2.37.
float BiquadPeak::amplitude() const noexcept { return std::pow (10.0f, (gain * 30.0f - 15.0f) / 40.0f); }

float BiquadPeak::normalisedFrequency() const noexcept { return frequency * 6.2831854820251465f / sampleRate; }

void BiquadPeak::applyParameters()
{
    // H(s) = (s^2 + s A / Q + 1) / (s^2 + s / (A Q) + 1), bilinear with w0 prewarped;
    // single precision throughout.
    const float a = amplitude();
    const float w0 = normalisedFrequency();
    const float alpha = std::sin (w0) / (2.0f * q);
    const float a0 = 1.0f + alpha / a;
    const float b1 = -2.0f * std::cos (w0) / a0;
    setTargets ({ static_cast<double> ((1.0f + alpha * a) / a0),
                  static_cast<double> (b1),
                  static_cast<double> ((1.0f - alpha * a) / a0),
                  static_cast<double> (b1),
                  static_cast<double> ((1.0f - alpha / a) / a0) });
}

void BiquadPeak::setTargets (const Coefficients& designed) noexcept
{
    target = designed;
    // Installing the first design directly makes every increment zero, so the band does not glide
    // up from the all-zero coefficients.
    if (firstChange)
    {
        current = target;
        firstChange = false;
    }
    rampPosition = 0;
    // With a ramp of 2048 samples, each step closes 1/2048 of the gap, and a redesign mid-glide
    // starts from the current values.
    const double perSample = 1.0 / rampLengthValue;
    for (std::size_t i = 0; i < target.size(); ++i)
        increment[i] = (target[i] - current[i]) * perSample;
}
