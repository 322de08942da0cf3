#pragma once

#include <cstddef>
#include <cstdint>

// Rate-dependent constants come from fixed bands, never from the rate itself. Rates are compared
// in single precision; a band's lower limit belongs to it; a NaN rate fails every comparison and
// so lands in the top band.
template <std::size_t N>
constexpr int rateBandIndex (float rate, const float (&upperLimits)[N]) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (rate < upperLimits[i])
            return static_cast<int> (i);
    return static_cast<int> (N);
}

namespace RateBands
{
    // The four common bands: ramp lengths, dry-path latency.
    inline constexpr float commonLimits[] = { 34050.0f, 68000.0f, 136000.0f };
    inline constexpr int32_t rampLengths[] = { 1024, 2048, 4096, 8192 };

    constexpr int common (float rate) noexcept { return rateBandIndex (rate, commonLimits); }
    constexpr int32_t rampLength (float rate) noexcept { return rampLengths[common (rate)]; }

    // The host rates the chain is built for (double rate runs the amplifiers at twice them): below
    // 8 kHz the equaliser's 4 kHz band passes the Nyquist frequency and turns unstable; above
    // 768 kHz no device runs. An owner processes any other rate, and one that is not a number,
    // at the fall-back rate instead.
    inline constexpr double minimumSupportedRate = 8000.0;
    inline constexpr double maximumSupportedRate = 768000.0;
    inline constexpr double fallbackRate = 44100.0;

    constexpr bool isSupported (double rate) noexcept { return rate >= minimumSupportedRate && rate <= maximumSupportedRate; }
    constexpr double supportedOrFallback (double rate) noexcept { return isSupported (rate) ? rate : fallbackRate; }
}
