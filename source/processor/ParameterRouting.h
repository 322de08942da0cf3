#pragma once

#include "cabinet/VaskirinCabinet.h"
#include "modules/VaskirinAmpBase.h"
#include "modules/VaskirinGeq7Band6.h"
#include "modules/VaskirinLimiter3.h"
#include "modules/VaskirinNoiseGate2.h"

#include <array>
#include <cmath>
#include <cstdint>

// Where each of the 59 host parameters goes: the one table that names a parameter, says what
// kind of control shows it (what an editor binding needs), which object of the chain reads it,
// under which parameter number there, and when the value acts. The processor's setParameter,
// its preparation and its per-block push all loop over it.

// A knob or fader (the value itself), a switch (on above 0; modules get the ceiling, 0 or 1), or
// a choice of `items` items stored as item / (items - 1).
enum class ParameterKind : uint8_t { knob, switchValue, choice };

enum class ParameterDestination : uint8_t
{
    frame,              // the processor's own block frame (FrameControl)
    noiseGate,          // VaskirinNoiseGate2::Param
    amplifierSection,   // the section's type selection and rate (SectionControl)
    amplifier,          // the running amplifier type (VaskirinAmpBase::Param), in stage groups
    equaliser,          // VaskirinGeq7Band6::Param
    cabinet,            // VaskirinCabinet::Member
    userImpulse,        // the user impulse-response loader (ImpulseControl)
    limiter,            // VaskirinLimiter3::Param
};

// When a changed value acts.
enum class ParameterActs : uint8_t
{
    nextBlock,        // the next audio block takes it (a level ramp restarts from there)
    cabinetRebuild,   // written into the cabinet at once; the timer rebuilds the response
    impulseLoad,      // the timer reloads the user impulse response
};

// Which editor topic flag a write raises besides parametersChanged.
enum class EditorTopic : uint8_t { none, irType, cabinetA, cabinetB, micA, micB };

struct FrameControl
{
    enum : int { power, inputChoice, inputGain, wetFraction, outputGain };
};

struct SectionControl
{
    enum : int { doubleRate, amplifierOn, amplifierType };
};

struct ImpulseControl
{
    enum : int { autoResample };
};

struct ParameterRoute
{
    const char* name;       // the host's identifier and the patch property name
    ParameterKind kind;
    int items;              // a choice's item count, else 0
    ParameterDestination destination;
    int moduleParameter;    // the parameter number at the destination
    ParameterActs acts;
    EditorTopic topic;
};

namespace ParameterRouting
{
    using K = ParameterKind;
    using D = ParameterDestination;
    using A = ParameterActs;
    using T = EditorTopic;
    using Gate = VaskirinNoiseGate2::Param;
    using Amp = VaskirinAmpBase::Param;
    using Eq = VaskirinGeq7Band6::Param;
    using Cab = VaskirinCabinet;
    using Lim = VaskirinLimiter3::Param;

    inline constexpr int count = 59;

    inline constexpr std::array<ParameterRoute, count> routes { {
        { "bypass",         K::switchValue, 0, D::frame,            FrameControl::power,            A::nextBlock,      T::none },
        { "inChannel",      K::choice,      4, D::frame,            FrameControl::inputChoice,      A::nextBlock,      T::none },
        { "inputVol",       K::knob,        0, D::frame,            FrameControl::inputGain,        A::nextBlock,      T::none },
        { "gateOn",         K::switchValue, 0, D::noiseGate,        Gate::onOff,                    A::nextBlock,      T::none },
        { "gateThr",        K::knob,        0, D::noiseGate,        Gate::threshold,                A::nextBlock,      T::none },
        { "gateAtt",        K::knob,        0, D::noiseGate,        Gate::attack,                   A::nextBlock,      T::none },
        { "gateDec",        K::knob,        0, D::noiseGate,        Gate::decay,                    A::nextBlock,      T::none },
        { "hiq",            K::switchValue, 0, D::amplifierSection, SectionControl::doubleRate,     A::nextBlock,      T::none },
        { "ampOn",          K::switchValue, 0, D::amplifierSection, SectionControl::amplifierOn,    A::nextBlock,      T::none },
        { "ampType",        K::choice,      3, D::amplifierSection, SectionControl::amplifierType,  A::nextBlock,      T::none },
        { "ampGain",        K::knob,        0, D::amplifier,        Amp::gain,                      A::nextBlock,      T::none },
        { "ampCompOn",      K::switchValue, 0, D::amplifier,        Amp::compressorOn,              A::nextBlock,      T::none },
        { "ampComp",        K::knob,        0, D::amplifier,        Amp::compressorThreshold,       A::nextBlock,      T::none },
        { "ampContour",     K::knob,        0, D::amplifier,        Amp::contour,                   A::nextBlock,      T::none },
        { "ampLowBoostOn",  K::switchValue, 0, D::amplifier,        Amp::lowBoost,                  A::nextBlock,      T::none },
        { "ampLow",         K::knob,        0, D::amplifier,        Amp::low,                       A::nextBlock,      T::none },
        { "ampMidLowFreq",  K::knob,        0, D::amplifier,        Amp::midLowFrequency,           A::nextBlock,      T::none },
        { "ampMidLow",      K::knob,        0, D::amplifier,        Amp::midLowLevel,               A::nextBlock,      T::none },
        { "ampMidHighFreq", K::knob,        0, D::amplifier,        Amp::midHighFrequency,          A::nextBlock,      T::none },
        { "ampMidHigh",     K::knob,        0, D::amplifier,        Amp::midHighLevel,              A::nextBlock,      T::none },
        { "ampHighBoostOn", K::switchValue, 0, D::amplifier,        Amp::highBoost,                 A::nextBlock,      T::none },
        { "ampHigh",        K::knob,        0, D::amplifier,        Amp::high,                      A::nextBlock,      T::none },
        { "ampVol",         K::knob,        0, D::amplifier,        Amp::volume,                    A::nextBlock,      T::none },
        { "geqOn",          K::switchValue, 0, D::equaliser,        Eq::onOff,                      A::nextBlock,      T::none },
        { "geqLevel62",     K::knob,        0, D::equaliser,        Eq::firstBand,                  A::nextBlock,      T::none },
        { "geqLevel125",    K::knob,        0, D::equaliser,        Eq::firstBand + 1,              A::nextBlock,      T::none },
        { "geqLevel250",    K::knob,        0, D::equaliser,        Eq::firstBand + 2,              A::nextBlock,      T::none },
        { "geqLevel500",    K::knob,        0, D::equaliser,        Eq::firstBand + 3,              A::nextBlock,      T::none },
        { "geqLevel1K",     K::knob,        0, D::equaliser,        Eq::firstBand + 4,              A::nextBlock,      T::none },
        { "geqLevel2K",     K::knob,        0, D::equaliser,        Eq::firstBand + 5,              A::nextBlock,      T::none },
        { "geqLevel4K",     K::knob,        0, D::equaliser,        Eq::firstBand + 6,              A::nextBlock,      T::none },
        { "cabIrType",      K::switchValue, 0, D::cabinet,          Cab::cabIrType,                 A::cabinetRebuild, T::irType },
        { "cabOnA",         K::switchValue, 0, D::cabinet,          Cab::cabOnA,                    A::cabinetRebuild, T::cabinetA },
        { "cabTypeA",       K::choice,      4, D::cabinet,          Cab::cabTypeA,                  A::cabinetRebuild, T::cabinetA },
        { "micTypeA",       K::choice,      6, D::cabinet,          Cab::micTypeA,                  A::cabinetRebuild, T::micA },
        { "micPhaseOnA",    K::switchValue, 0, D::cabinet,          Cab::micPhaseOnA,               A::cabinetRebuild, T::none },
        { "micAngleA",      K::switchValue, 0, D::cabinet,          Cab::micAngleA,                 A::cabinetRebuild, T::micA },
        { "micAxisA",       K::knob,        0, D::cabinet,          Cab::micAxisA,                  A::cabinetRebuild, T::none },
        { "micDistanceA",   K::knob,        0, D::cabinet,          Cab::micDistanceA,              A::cabinetRebuild, T::none },
        { "micPanA",        K::knob,        0, D::cabinet,          Cab::micPanA,                   A::cabinetRebuild, T::none },
        { "micVolA",        K::knob,        0, D::cabinet,          Cab::micVolA,                   A::cabinetRebuild, T::none },
        { "diToneA",        K::knob,        0, D::cabinet,          Cab::diToneA,                   A::cabinetRebuild, T::none },
        { "diCharacterA",   K::knob,        0, D::cabinet,          Cab::diCharacterA,              A::cabinetRebuild, T::none },
        { "cabOnB",         K::switchValue, 0, D::cabinet,          Cab::cabOnB,                    A::cabinetRebuild, T::cabinetB },
        { "cabTypeB",       K::choice,      4, D::cabinet,          Cab::cabTypeB,                  A::cabinetRebuild, T::cabinetB },
        { "micTypeB",       K::choice,      6, D::cabinet,          Cab::micTypeB,                  A::cabinetRebuild, T::micB },
        { "micPhaseOnB",    K::switchValue, 0, D::cabinet,          Cab::micPhaseOnB,               A::cabinetRebuild, T::none },
        { "micAngleB",      K::switchValue, 0, D::cabinet,          Cab::micAngleB,                 A::cabinetRebuild, T::micB },
        { "micAxisB",       K::knob,        0, D::cabinet,          Cab::micAxisB,                  A::cabinetRebuild, T::none },
        { "micDistanceB",   K::knob,        0, D::cabinet,          Cab::micDistanceB,              A::cabinetRebuild, T::none },
        { "micPanB",        K::knob,        0, D::cabinet,          Cab::micPanB,                   A::cabinetRebuild, T::none },
        { "micVolB",        K::knob,        0, D::cabinet,          Cab::micVolB,                   A::cabinetRebuild, T::none },
        { "diToneB",        K::knob,        0, D::cabinet,          Cab::diToneB,                   A::cabinetRebuild, T::none },
        { "diCharacterB",   K::knob,        0, D::cabinet,          Cab::diCharacterB,              A::cabinetRebuild, T::none },
        { "micRatio",       K::knob,        0, D::cabinet,          Cab::micRatio,                  A::cabinetRebuild, T::none },
        { "limOn",          K::switchValue, 0, D::limiter,          Lim::onOff,                     A::nextBlock,      T::none },
        { "dryWet",         K::knob,        0, D::frame,            FrameControl::wetFraction,      A::nextBlock,      T::none },
        { "outputVol",      K::knob,        0, D::frame,            FrameControl::outputGain,       A::nextBlock,      T::none },
        { "autoResample",   K::switchValue, 0, D::userImpulse,      ImpulseControl::autoResample,   A::impulseLoad,    T::none },
    } };

    constexpr const ParameterRoute& route (int index) noexcept { return routes[static_cast<std::size_t> (index)]; }

    // The one switch rule: on above 0; modules receive the ceiling of a switch (0 or 1 for a
    // value in 0..1) and every other value as it is.
    constexpr bool isOn (float value) noexcept { return value > 0.0f; }
    inline float moduleValue (int index, float value) noexcept
    {
        return route (index).kind == ParameterKind::switchValue ? std::ceil (value) : value;
    }

    // The host index of a destination's parameter, or -1.
    constexpr int indexOf (ParameterDestination destination, int moduleParameter) noexcept
    {
        for (int i = 0; i < count; ++i)
            if (routes[static_cast<std::size_t> (i)].destination == destination
                && routes[static_cast<std::size_t> (i)].moduleParameter == moduleParameter)
                return i;
        return -1;
    }

    // Every parameter number of a destination below `size` is reached by exactly one host index.
    constexpr bool coversEachOnce (ParameterDestination destination, int first, int size) noexcept
    {
        int reached = 0;
        for (const auto& r : routes)
        {
            if (r.destination != destination)
                continue;
            if (r.moduleParameter < first || r.moduleParameter >= size)
                return false;
            ++reached;
        }
        for (int p = first; p < size; ++p)
            if (indexOf (destination, p) < 0)
                return false;
        return reached == size - first;
    }

    static_assert (coversEachOnce (D::noiseGate, 0, VaskirinNoiseGate2::numParameters));
    static_assert (coversEachOnce (D::amplifier, 0, VaskirinAmpBase::numParameters));
    static_assert (coversEachOnce (D::equaliser, 0, VaskirinGeq7Band6::numParameters));
    static_assert (coversEachOnce (D::limiter, 0, VaskirinLimiter3::numParameters));
    static_assert (coversEachOnce (D::cabinet, Cab::cabIrType, VaskirinCabinet::numParameters));
}
