#pragma once

#include "processor/ParameterRouting.h"

#include <string>

// The 59 host parameters, in host order. The values are also the positions in every parameter
// array of the processor and of the programs.
struct ParameterIndex
{
    enum : int
    {
        bypass, inChannel, inputVol, gateOn, gateThr, gateAtt, gateDec, hiq, ampOn, ampType,
        ampGain, ampCompOn, ampComp, ampContour, ampLowBoostOn, ampLow, ampMidLowFreq, ampMidLow,
        ampMidHighFreq, ampMidHigh, ampHighBoostOn, ampHigh, ampVol, geqOn,
        geqLevel62, geqLevel125, geqLevel250, geqLevel500, geqLevel1K, geqLevel2K, geqLevel4K,
        cabIrType, cabOnA, cabTypeA, micTypeA, micPhaseOnA, micAngleA, micAxisA, micDistanceA,
        micPanA, micVolA, diToneA, diCharacterA, cabOnB, cabTypeB, micTypeB, micPhaseOnB,
        micAngleB, micAxisB, micDistanceB, micPanB, micVolB, diToneB, diCharacterB, micRatio,
        limOn, dryWet, outputVol, autoResample,
        count
    };
};
static_assert (ParameterIndex::count == ParameterRouting::count);

// Defaults, value encodings and display texts of the 59 parameters (names, kinds and item
// counts come from the routing table). A value is a 32-bit float between 0 and 1: a switch is on
// above 0, a choice of n items is stored as item / (n - 1) and read back with the ceiling or the
// floor of value x (n - 1) in single precision. Everything here is pure and thread-safe.
class ParameterTable final
{
public:
    static constexpr int count = ParameterIndex::count;

    using Kind = ParameterKind;

    static bool isIndex (int index) noexcept { return static_cast<unsigned> (index) < static_cast<unsigned> (count); }

    // The identifier ("bypass" .. "autoResample"); an empty text outside 0..58.
    static const char* name (int index) noexcept;
    // The factory value of every program; 0 outside 0..58.
    static float defaultValue (int index) noexcept;
    static Kind kind (int index) noexcept;
    // Number of items of a choice parameter, 0 for the others.
    static int choiceItems (int index) noexcept;
    // The index of a name, or -1.
    static int indexOf (const std::string& name) noexcept;

    // Every value from outside (host, program, state, preset) passes here before it is stored:
    // NaN becomes the parameter's default, a denormal (or -0) becomes 0, everything else is
    // clamped to 0..1, so no tone circuit can be driven outside its range.
    static float sanitise (int index, float value) noexcept;

    // Choice decoding in single precision, as a 16-bit integer: the ceiling of value x steps (a
    // value within a host's text rounding above an item still reads as that item), or the floor.
    static int ceilChoice (float value, int steps) noexcept;
    static int floorChoice (float value, int steps) noexcept;
    // A switch as the clean 0/1 that modules expect: the ceiling of the value.
    static float switchValue (float value) noexcept;
    // The amplifier type asked for by ampOn and ampType: 0..2, or 3 for no amplifier.
    static int requestedAmplifier (float ampOnValue, float ampTypeValue) noexcept;

    // The text shown to the host for a value.
    static std::string displayText (int index, float value);
    // The value for a text typed into the host, or current when the text is not understood.
    static float valueForText (int index, const std::string& text, float current);

    // Fixed two-decimal text, the exact binary value rounded half up at the second decimal
    // (0.125 gives "0.13"), with a leading minus sign for a negative value.
    static std::string formatTwoDecimals (double x);
    // General notation with six significant digits and no trailing zeros ("-120", "0").
    static std::string formatGeneral (double x);

    ParameterTable() = delete;
};
