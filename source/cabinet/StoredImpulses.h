#pragma once

#include "StoredImpulseLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The 444 stored cabinet responses, embedded in the program at build time, and the rules that
// pick six of them for a cabinet, microphone and angle and blend them for a microphone position.
// Everything here is read-only data and pure functions: safe from any thread.

// One stored response: 8192 doubles at the family's rate (88200 or 96000 Hz).
struct StoredImpulseTable
{
    double samples[StoredImpulseLayout::tableLength];
};

namespace StoredImpulses
{
    using Family = StoredImpulseLayout::Family;

    // Table 0..443 of the embedded block.
    const StoredImpulseTable& table (int index) noexcept;

    // Size of the embedded block in bytes, as the build produced it (444 x 65536).
    std::size_t embeddedBytes() noexcept;

    // The 88.2 kHz family serves rates near 22050, 44100, 88200 and 176400 Hz, the 96 kHz family
    // all others (near 32000, 48000, 96000, 192000 Hz). Compared in single precision; a rate that
    // is not a number falls into the top band, which is the 96 kHz family.
    Family familyFor (float sampleRate) noexcept;

    // Selection key cabinet x 100 + microphone x 10 + angle (cabinet 1..4, microphone 1..6, angle 1..2).
    bool isKnownKey (int16_t key) noexcept;

    // The six tables of a key in blend order: near cap, near half, near edge, far cap, far half,
    // far edge (for the D.I.: clean dark/neutral/bright, coloured dark/neutral/bright). A key that
    // is not known selects the tables of key 211.
    std::array<int, 6> tablesForKey (int16_t key, Family family) noexcept;
}

// out[0..8191] := the six tables blended at position p (0 cap .. 1 edge) and distance d (0 near ..
// 1 far). p below 0.5 blends column 0 into 1 with w = 2p, otherwise column 1 into 2 with
// w = 2(p - 0.5). The weights w, 1 - w and 1 - d are single-precision values; products and sums
// are double:
//   out[i] = ((1 - w) farLow[i] + w farHigh[i]) d + ((1 - w) nearLow[i] + w nearHigh[i]) (1 - d)
void blendStoredResponses (double* out, float position, float distance,
                           const double* near0, const double* near1, const double* near2,
                           const double* far0, const double* far1, const double* far2) noexcept;
