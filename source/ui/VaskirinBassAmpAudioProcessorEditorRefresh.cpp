// The refresh timer: the window polls the processor every 50 ms and sets its controls back
// without notification, so nothing is sent to the processor or the host. Message thread.
//
// Flags are raised by any thread. Each is taken with an exchange before what it announces is
// read, and every writer raises its topic before parametersChanged: a change that lands while
// a tick runs raises its flag again, and the next tick sees it.

#include "ui/VaskirinBassAmpAudioProcessorEditor.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <cmath>

namespace
{
    bool take (std::atomic<bool>& flag) noexcept
    {
        return flag.exchange (false, std::memory_order_acq_rel);
    }

    // A level for a frame display: 0 to 1, anything else at the nearer end (NaN at 0).
    float displayLevel (float level) noexcept
    {
        return level > 0.0f ? std::fmin (level, 1.0f) : 0.0f;
    }
}

void VaskirinBassAmpAudioProcessorEditor::timerCallback()
{
    inputMeter_->setProportion (displayLevel (vaskirinProcessor.inputMeterLevel.load (std::memory_order_relaxed)));
    clipLed_->setProportion (displayLevel (vaskirinProcessor.clipIndicator.load (std::memory_order_relaxed)));

    if (take (vaskirinProcessor.parametersChanged))
        refreshControls();

    comparePresetFile();
}

void VaskirinBassAmpAudioProcessorEditor::refreshControls()
{
    using P = ParameterIndex;
    auto& owner = vaskirinProcessor;

    // Every topic is taken before the controls read the values it announces: the microphone
    // pictures follow the boxes and switches, which a host may change while this tick runs.
    const bool irTypeChanged = take (owner.irTypeChanged);
    const bool cabinetAChanged = take (owner.cabinetAChanged);
    const bool cabinetBChanged = take (owner.cabinetBChanged);
    const bool micAChanged = take (owner.micAChanged);
    const bool micBChanged = take (owner.micBChanged);
    const bool channelChanged = take (owner.channelChanged);
    const bool irFileChanged = take (owner.irFileChanged);
    const bool presetLoaded = take (owner.presetLoaded);

    for (const auto& control : boundControls)
        showParameterValue (control);

    // What depends on more than one control's value, once the values are shown.
    if (irTypeChanged)
        updateIrTypeControls (parameter (P::cabIrType));
    if (cabinetAChanged)
        updateCabinetAControls (parameter (P::cabOnA), parameter (P::cabTypeA));
    if (cabinetBChanged)
        updateCabinetBControls (parameter (P::cabOnB), parameter (P::cabTypeB));
    if (micAChanged)
        updateMicPicture (micTypeLeft_->getSelectedId(), micAngleLeftSwitch_->getToggleState(), true);
    if (micBChanged)
        updateMicPicture (micTypeRight_->getSelectedId(), micAngleRightSwitch_->getToggleState(), false);

    if (channelChanged)
    {
        const int activeSet = owner.getActiveChannel();
        presetABSwitch_->setToggleState (activeSet == 1, juce::dontSendNotification);
        setCopyButtonImage (activeSet);
    }

    if (irFileChanged)
    {
        if (! skipIrMenuRefresh)
            irMenu_->setIrFile (owner.getCurrentIrPath());
        skipIrMenuRefresh = false;
    }

    if (presetLoaded)
    {
        presetComparePending = true;
        presetCompareTicks = 0;
    }
    else
    {
        presetMenu_->markModified();
    }
}

// After a preset load, a program change, an A/B switch or the opening of the window, the preset
// name is read again and compared with its file on three ticks in a row.
void VaskirinBassAmpAudioProcessorEditor::comparePresetFile()
{
    if (! presetComparePending)
        return;
    if (presetCompareTicks >= presetComparisonTicks)
    {
        presetComparePending = false;
        return;
    }
    presetMenu_->setCurrentFile (vaskirinProcessor.getCurrentPresetName());
    presetMenu_->checkModified (&vaskirinProcessor);
    ++presetCompareTicks;
}
