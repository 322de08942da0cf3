/*
 * Sets the ramp length from the rate band and, on each applyParameters, spreads the distance to
 * the target gain over it, jumping straight there the first time.
 */
#include "SmoothVolume.h"

#include "SampleRateBands.h"

SmoothVolume::SmoothVolume() { SmoothVolume::reset(); }

void SmoothVolume::setSampleRate (float rate)
{
    sampleRate = rate;
    rampLength = RateBands::rampLength (rate);
    rampLengthValue = static_cast<double> (rampLength);
}

void SmoothVolume::resetCoefficients()
{
    firstChange = true;
    rampPosition = 0;
    currentGain = 0.0;
    gainIncrement = 0.0;
}

void SmoothVolume::applyParameters()
{
    if (firstChange)
    {
        currentGain = targetGain;
        firstChange = false;
    }
    rampPosition = 0;
    gainIncrement = (targetGain - currentGain) * (1.0 / rampLengthValue);
}
