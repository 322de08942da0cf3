/*
 * Reads stored responses out of the embedded block, maps a host rate to a family, turns a
 * selection key into six table indices and blends six tables into one response. Callers pick the
 * family with familyFor and the tables with tablesForKey, then pass the tables' samples to
 * blendStoredResponses.
 */
#include "StoredImpulses.h"

#include "dsp/SampleRateBands.h"

#include <cassert>

// The block and its size, defined by the generated assembly of vaskirin_impulses. Hidden on ELF;
// a Windows DLL exports only what it declares, so there they need no attribute.
#if defined(_WIN32)
    #define VASKIRIN_EMBEDDED_DATA extern
#else
    // Elsewhere the block is declared with hidden visibility, so it is not exported from the
    // shared object.
    #define VASKIRIN_EMBEDDED_DATA __attribute__ ((visibility ("hidden"))) extern
#endif
extern "C"
{
    VASKIRIN_EMBEDDED_DATA const StoredImpulseTable vaskirin_stored_impulses[StoredImpulseLayout::numTables];
    VASKIRIN_EMBEDDED_DATA const uint64_t vaskirin_stored_impulses_bytes;
}

static_assert (sizeof (StoredImpulseTable) == 65536, "a stored table is 8192 doubles without padding");
static_assert (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the stored tables are little-endian doubles, read in place");

namespace StoredImpulses
{
    namespace
    {
        // Band limits between the families; bands 0, 2, 4, 6 take the 88.2 kHz family.
        constexpr float familyLimits[] = { 23025.0f, 34050.0f, 46050.0f, 68100.0f, 92100.0f, 136200.0f, 184200.0f };
    }

    const StoredImpulseTable& table (int index) noexcept
    {
        // Checked only in builds with asserts; elsewhere an index out of range reads outside the
        // block.
        assert (index >= 0 && index < StoredImpulseLayout::numTables);
        return vaskirin_stored_impulses[index];
    }

    std::size_t embeddedBytes() noexcept { return static_cast<std::size_t> (vaskirin_stored_impulses_bytes); }

    Family familyFor (float sampleRate) noexcept
    {
        // An even band index takes the 88.2 kHz family, an odd one the 96 kHz family.
        return rateBandIndex (sampleRate, familyLimits) % 2 == 0 ? Family::rate88200 : Family::rate96000;
    }

    bool isKnownKey (int16_t key) noexcept
    {
        // Key 432 gives cabinet 4, microphone 3, angle 2; key 470 fails on angle 0, and a negative
        // key fails on key > 0.
        const int cabinet = key / 100, microphone = key / 10 % 10, angle = key % 10;
        return key > 0 && cabinet >= 1 && cabinet <= StoredImpulseLayout::numCabinets
            && microphone >= 1 && microphone <= StoredImpulseLayout::numMicrophones
            && angle >= 1 && angle <= StoredImpulseLayout::numAngles;
    }

    std::array<int, 6> tablesForKey (int16_t key, Family family) noexcept
    {
        // An unknown key falls back to 211: cabinet 2, microphone 1, angle 1.
        if (! isKnownKey (key))
            key = 211;
        const int cabinet = key / 100, microphone = key / 10 % 10, angle = key % 10;
        std::array<int, 6> tables {};
        // Slot 3 x row + column puts the near row in slots 0..2 and the far row in slots 3..5.
        for (int row = 0; row < StoredImpulseLayout::numRows; ++row)
            for (int column = 0; column < StoredImpulseLayout::numColumns; ++column)
                tables[static_cast<std::size_t> (3 * row + column)] = StoredImpulseLayout::tableIndex (cabinet, microphone, angle, row, column, family);
        return tables;
    }
}

void blendStoredResponses (double* out, float position, float distance,
                           const double* near0, const double* near1, const double* near2,
                           const double* far0, const double* far1, const double* far2) noexcept
{
    // Position 0.75 gives w = 0.5 between columns 1 and 2; position 0.25 gives w = 0.5 between
    // columns 0 and 1.
    const bool firstHalf = position < 0.5f;
    const float w = firstHalf ? 2.0f * position : 2.0f * (position - 0.5f);
    const double* nearLow = firstHalf ? near0 : near1;
    const double* nearHigh = firstHalf ? near1 : near2;
    const double* farLow = firstHalf ? far0 : far1;
    const double* farHigh = firstHalf ? far1 : far2;

    // Both differences are taken in float and then widened, so with distance 0.25 the far pair
    // weighs 0.25 and the near pair 0.75.
    const double high = w, low = 1.0f - w;
    const double farWeight = distance, nearWeight = 1.0f - distance;
    for (int i = 0; i < StoredImpulseLayout::tableLength; ++i)
        out[i] = (low * farLow[i] + high * farHigh[i]) * farWeight + (low * nearLow[i] + high * nearHigh[i]) * nearWeight;
}
