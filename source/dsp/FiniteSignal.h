#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Checks on whole buffers of audio at the edges of the chain: the host's input is made finite
// and bounded before it reaches the modules, and the chain's output is tested once per block
// for anything non-finite. Both are plain loops over the buffer, cheap next to the chain.
namespace FiniteSignal
{
    // +36 dB over full scale: far above any real input, low enough that no stage overflows.
    inline constexpr float inputLimit = 64.0f;

    // Non-finite samples become 0; the others are held within +-inputLimit. Plain comparisons
    // (not fmin / fmax, which are library calls without fast-math), so that the loop vectorises.
    inline void sanitise (float* samples, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
        {
            const float x = samples[i];
            const float bounded = x > inputLimit ? inputLimit : (x < -inputLimit ? -inputLimit : x);
            samples[i] = std::isfinite (x) ? bounded : 0.0f;
        }
    }

    // Whether every sample is finite: an infinity or a NaN has every exponent bit set. An integer
    // test with no early exit, so that the loop vectorises.
    inline bool allFinite (const float* samples, int count) noexcept
    {
        constexpr uint32_t exponentBits = 0x7f800000u;
        uint32_t nonFinite = 0;
        for (int i = 0; i < count; ++i)
        {
            uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            nonFinite |= static_cast<uint32_t> ((bits & exponentBits) == exponentBits);
        }
        return nonFinite == 0;
    }
}
