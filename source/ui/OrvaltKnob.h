#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A knob (or, switched to the LinearVertical style by its owner, a fader) drawn as one frame of
// a filmstrip: the frame for proportion p is ceil (p x (frames - 1)), so any value above the
// minimum shows at least frame 1 and only the maximum shows the last frame. Mouse, keyboard,
// value and listeners are the framework slider's. Message thread.
class OrvaltKnob : public juce::Slider
{
public:
    explicit OrvaltKnob (const juce::String& name);
    ~OrvaltKnob() override;

    // frameCount >= 1 for a valid image; a null image draws nothing.
    void setFilmstrip (const juce::Image& image, int frameCount);

    void paint (juce::Graphics& g) override;

private:
    Filmstrip filmstrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltKnob)
};
