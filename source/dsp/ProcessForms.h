#pragma once

// The four in-place process forms (double/float, stereo/mono) are written once per module as a
// template over the sample type and channel layout; these helpers hold the conversion to double
// and the mono/stereo split.

template <bool isStereo, typename Sample, typename PerSample>
inline void forEachSample (Sample* left, [[maybe_unused]] Sample* right, int numSamples, PerSample&& perSample) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = 0.0;
        if constexpr (isStereo) r = right[i];
        perSample (l, r);
        left[i] = static_cast<Sample> (l);
        if constexpr (isStereo) right[i] = static_cast<Sample> (r);
    }
}

template <bool isStereo, typename Stage>
inline void processStage (Stage& stage, double& l, [[maybe_unused]] double& r) noexcept
{
    if constexpr (isStereo) stage.processSample (l, r);
    else                    stage.processSample (l); // mono continues the first channel
}
