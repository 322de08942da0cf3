#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A three-position vertical switch (0, 0.5, 1) drawn as one frame of a three-frame filmstrip.
// It runs opposite to the framework's vertical slider: value 0 is at the top of the track, so a
// click in the top quarter gives 0, in the middle half 0.5 and in the bottom quarter 1. The
// owner turns the value text box off. Message thread.
class OrvaltVerticalSwitch final : public juce::Slider
{
public:
    explicit OrvaltVerticalSwitch (const juce::String& name);
    ~OrvaltVerticalSwitch() override;

    // A valid image makes the switch three-position (interval 0.5).
    void setImage (const juce::Image& image);

    void paint (juce::Graphics& g) override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

private:
    Filmstrip filmstrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltVerticalSwitch)
};
