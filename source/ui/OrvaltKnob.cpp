/*
 * Paints a rotary-drag slider as the filmstrip frame that matches its value's place within the
 * range.
 */
#include "ui/OrvaltKnob.h"

#include "images/ImageInventory.h"

OrvaltKnob::OrvaltKnob (const juce::String& name) : juce::Slider (name)
{
    setSliderStyle (RotaryVerticalDrag);
    setTextBoxStyle (NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.00001);
}

OrvaltKnob::~OrvaltKnob() = default;

void OrvaltKnob::setFilmstrip (const juce::Image& image, int frameCount)
{
    filmstrip.setImage (image, frameCount);
    repaint();
}

void OrvaltKnob::paint (juce::Graphics& g)
{
    // Normalised from the current range, so a changed range still maps its ends to the first and
    // last frames; for example, 0.25 of 0 to 1 with 5 frames gives frame 1.
    const double proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    filmstrip.drawFrame (g, vaskirin::images::frameForProportion (proportion, filmstrip.getFrameCount()), getLocalBounds());
}
