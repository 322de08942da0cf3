#pragma once

#include "ui/OrvaltKnob.h"

// The mid-high frequency knob: an OrvaltKnob whose value pop-up reads the frequency,
// 500 Hz to 5000 Hz.
class OrvaltMidHighFreqKnob final : public OrvaltKnob
{
public:
    explicit OrvaltMidHighFreqKnob (const juce::String& name);
    ~OrvaltMidHighFreqKnob() override;

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltMidHighFreqKnob)
};
