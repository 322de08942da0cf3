/*
 * Maps the 0-to-1 value to 500-5000 Hz for the pop-up; 0.5 passes 2750 to hertzText.
 */
#include "ui/OrvaltMidHighFreqKnob.h"

#include "ui/HertzText.h"

OrvaltMidHighFreqKnob::OrvaltMidHighFreqKnob (const juce::String& name) : OrvaltKnob (name) {}

OrvaltMidHighFreqKnob::~OrvaltMidHighFreqKnob() = default;

juce::String OrvaltMidHighFreqKnob::getTextFromValue (double value)
{
    return hertzText (value * 4500.0 + 500.0);
}
