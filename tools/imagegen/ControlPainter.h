#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

// Draws the frames of the window's controls: knobs, faders, switches, buttons, LEDs and the meter.
// Each call draws one frame into an image of the frame's size; frame 0 is the off, resting or
// minimum picture.
class ControlPainter final
{
public:
    // Returns false when the image is not a control.
    static bool paint (vaskirin::images::ImageId id, juce::Image& frameImage, int frame, int frameCount);

private:
    static void knobFrame (vaskirin::images::ImageId id, juce::Graphics& g, juce::Rectangle<float> area, float proportion);
    static void fader (juce::Graphics& g, juce::Rectangle<float> area, float proportion);
    static void meter (juce::Graphics& g, juce::Rectangle<float> area, int litSegments);
    static void toggle (juce::Graphics& g, juce::Rectangle<float> area, bool on, juce::Colour ledColour);
    static void slideSwitch (juce::Graphics& g, juce::Rectangle<float> area, int position);
    static void textButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, bool lit, bool withLed);
    static void abSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool bSelected);
    static void arrowButton (juce::Graphics& g, juce::Rectangle<float> area, bool pointsRight, bool pressed);
    static void roundGlyphButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::Path& glyph, bool lit, juce::Colour colour, bool strokeGlyph);
};
