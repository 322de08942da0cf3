/*
 * Three-position switch drawn from a filmstrip, with the slider's value-to-position mapping
 * mirrored so that value 0 sits at the top.
 */
#include "ui/OrvaltVerticalSwitch.h"

#include "images/ImageInventory.h"

#include <cmath>

OrvaltVerticalSwitch::OrvaltVerticalSwitch (const juce::String& name) : juce::Slider (name)
{
    setSliderStyle (LinearVertical);
    // The interval stays 0 until an image arrives; setImage then snaps values to 0.5.
    setRange (0.0, 1.0, 0.0);
}

OrvaltVerticalSwitch::~OrvaltVerticalSwitch() = default;

void OrvaltVerticalSwitch::setImage (const juce::Image& image)
{
    constexpr int positions = 3;
    filmstrip.setImage (image, positions);
    if (filmstrip.hasImage())
        setRange (0.0, 1.0, 0.5);
    repaint();
}

double OrvaltVerticalSwitch::valueToProportionOfLength (double value)
{
    double proportion = (value - getMinimum()) / (getMaximum() - getMinimum());
    if (getSkewFactor() != 1.0)
        proportion = std::pow (proportion, getSkewFactor());
    // Value 0 gives proportion 1, which the framework's vertical slider places at the top.
    return 1.0 - proportion;
}

double OrvaltVerticalSwitch::proportionOfLengthToValue (double proportion)
{
    // The inverse mirror: proportion 0.8, near the top, maps to 0.2, which the 0.5 interval then
    // snaps to 0.
    return juce::Slider::proportionOfLengthToValue (1.0 - proportion);
}

void OrvaltVerticalSwitch::paint (juce::Graphics& g)
{
    const double proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    filmstrip.drawFrame (g, vaskirin::images::frameForProportion (proportion, filmstrip.getFrameCount()), getLocalBounds());
}
