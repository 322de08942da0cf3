#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A horizontal slider drawn as its thumb image alone, unscaled, at x = ceil ((width - thumb
// width) x value): the thumb touches the left edge at 0 and the right edge at 1. The track is
// part of the picture behind it. Mouse handling is the framework's linear slider. Message thread.
class OrvaltHorizontalSlider final : public juce::Slider
{
public:
    explicit OrvaltHorizontalSlider (const juce::String& name);
    ~OrvaltHorizontalSlider() override;

    void setThumbImage (const juce::Image& image);

    void paint (juce::Graphics& g) override;

private:
    Filmstrip thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltHorizontalSlider)
};
