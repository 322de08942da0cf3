#pragma once

#include "ui/OrvaltKnob.h"

// The mid-low frequency knob: an OrvaltKnob whose value pop-up reads the frequency,
// 100 Hz to 1000 Hz.
class OrvaltMidLowFreqKnob final : public OrvaltKnob
{
public:
    explicit OrvaltMidLowFreqKnob (const juce::String& name);
    ~OrvaltMidLowFreqKnob() override;

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltMidLowFreqKnob)
};
