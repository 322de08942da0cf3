/*
 * Derives the one-pole gains from cutoff and rate, and clears state or coefficients.
 */
#include "OnePoleFilters.h"

#include <cmath>

void OnePoleBase::setCutoff (float hz) noexcept
{
    constexpr double pi = 3.141592653589793;
    cutoff = hz;
    warpedGain = std::tan (static_cast<double> (hz) * pi / static_cast<double> (sampleRate));
    // Example: 1000 Hz at 44100 gives g ≈ 0.0714 and a normaliser ≈ 0.933.
    gainNormaliser = 1.0 / (warpedGain + 1.0);
}

void OnePoleBase::clearState()
{
    state1 = 0.0;
    state2 = 0.0;
}

void OnePoleBase::resetCoefficients()
{
    cutoff = 0.0f;
    warpedGain = 0.0;
    gainNormaliser = 0.0;
}
