/*
 * Maps the 0-to-1 value to 100-1000 Hz for the pop-up; 0.5 passes 550 to hertzText.
 */
#include "ui/OrvaltMidLowFreqKnob.h"

#include "ui/HertzText.h"

OrvaltMidLowFreqKnob::OrvaltMidLowFreqKnob (const juce::String& name) : OrvaltKnob (name) {}

OrvaltMidLowFreqKnob::~OrvaltMidLowFreqKnob() = default;

juce::String OrvaltMidLowFreqKnob::getTextFromValue (double value)
{
    return hertzText (value * 900.0 + 100.0);
}
