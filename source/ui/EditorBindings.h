#pragma once

#include "processor/ParameterRouting.h"
#include "processor/ParameterTable.h"

#include <array>

// Which parameter each of the window's controls shows and sends: the one place that pairs a
// control with a host index. What kind of value it is (knob, switch, choice of n items) comes
// from the processor's routing table. The editor builds its start values, its refresh and its
// sends from this table, and the encodings below are the only conversions between a control's
// state and a parameter value. Pure data and arithmetic: any thread.
struct ControlBinding
{
    const char* control;        // the component's name
    int parameter;              // its host index (a microphone pad: the axis)
    int secondParameter = -1;   // a microphone pad's distance, else -1

    const ParameterRoute& route() const noexcept { return ParameterRouting::route (parameter); }
};

class EditorBindings final
{
public:
    using P = ParameterIndex;

    // In the order in which the refresh sets them back.
    static constexpr std::array<ControlBinding, 57> all { {
        { "inChannelMenu_", P::inChannel },
        { "inputKnob_", P::inputVol },
        { "dryWetKnob_", P::dryWet },
        { "gateSwitch_", P::gateOn },
        { "gateThrKnob_", P::gateThr },
        { "gateAttKnob_", P::gateAtt },
        { "gateDecKnob_", P::gateDec },
        { "highSwitch_", P::hiq },
        { "bypassSwitch_", P::bypass },
        { "ampGainKnob_", P::ampGain },
        { "ampCompKnob_", P::ampComp },
        { "ampContourKnob_", P::ampContour },
        { "ampLowKnob_", P::ampLow },
        { "ampMidLowKnob_", P::ampMidLow },
        { "ampMidHighKnob_", P::ampMidHigh },
        { "ampHighKnob_", P::ampHigh },
        { "ampMidLowFreqKnob_", P::ampMidLowFreq },
        { "ampMidHighFreqKnob_", P::ampMidHighFreq },
        { "ampVolKnob_", P::ampVol },
        { "ampTypeRadio_", P::ampType },
        { "ampCompOnSwitch_", P::ampCompOn },
        { "ampLowBoostOnSwitch_", P::ampLowBoostOn },
        { "ampHighBoostOnSwitch_", P::ampHighBoostOn },
        { "ampOnSwitch_", P::ampOn },
        { "geqLevel62Knob_", P::geqLevel62 },
        { "geqLevel125Knob_", P::geqLevel125 },
        { "geqLevel250Knob_", P::geqLevel250 },
        { "geqLevel500Knob_", P::geqLevel500 },
        { "geqLevel1KKnob_", P::geqLevel1K },
        { "geqLevel2KKnob", P::geqLevel2K },
        { "geqLevel4KKnob", P::geqLevel4K },
        { "geqOnSwitch_", P::geqOn },
        { "monoStereoButton_", P::cabIrType },
        { "cabLeftSwitch_", P::cabOnA },
        { "cabTypeLeft_", P::cabTypeA },
        { "cabRightSwitch_", P::cabOnB },
        { "cabTypeRight_", P::cabTypeB },
        { "micTypeLeft_", P::micTypeA },
        { "micAngleLeftSwitch_", P::micAngleA },
        { "micTypeRight_", P::micTypeB },
        { "micAngleRightSwitch_", P::micAngleB },
        { "phaseLeftSwitch_", P::micPhaseOnA },
        { "phaseRightSwitch_", P::micPhaseOnB },
        { "monoSlider_", P::micRatio },
        { "cabLeftVolume_", P::micVolA },
        { "cabLeftPanning_", P::micPanA },
        { "diToneLeft_", P::diToneA },
        { "diCharacterLeft_", P::diCharacterA },
        { "cabRightVolume_", P::micVolB },
        { "cabRightPanning_", P::micPanB },
        { "diToneRight_", P::diToneB },
        { "diCharacterRight_", P::diCharacterB },
        { "micLeft_", P::micAxisA, P::micDistanceA },
        { "micRight_", P::micAxisB, P::micDistanceB },
        { "limButton_", P::limOn },
        { "outputKnob_", P::outputVol },
        { "autoResamplerButton_", P::autoResample },
    } };

    // The binding of a control, or null for a control that shows no parameter.
    static const ControlBinding* find (const char* controlName) noexcept;

    // A switch is shown on exactly when its value is not 0, and sends 1 or 0.
    static constexpr bool switchIsOn (float value) noexcept { return value != 0.0f; }
    static constexpr float switchValue (bool on) noexcept { return on ? 1.0f : 0.0f; }

    // A choice of n items shows item ceil (value x (n - 1)) and sends item / (n - 1), both in
    // single precision: in double, 1 / 3 stored as a float (0.33333334) would show item 2.
    static int itemForValue (float value, int items) noexcept;
    static float valueForItem (int item, int items) noexcept;

    // Every host index is shown by exactly one control.
    static constexpr bool bindsEachParameterOnce() noexcept
    {
        std::array<int, ParameterTable::count> uses {};
        for (const auto& b : all)
            for (const int index : { b.parameter, b.secondParameter })
                if (index >= 0)
                {
                    if (index >= ParameterTable::count)
                        return false;
                    ++uses[static_cast<std::size_t> (index)];
                }
        for (const int u : uses)
            if (u != 1)
                return false;
        return true;
    }

    EditorBindings() = delete;
};

static_assert (EditorBindings::bindsEachParameterOnce());
