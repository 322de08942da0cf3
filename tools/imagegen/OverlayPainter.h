#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

// Draws the overlays' pictures: the file-browser panel and its titles, the push buttons, the
// message panel and its icons, and the about box with its close button.
class OverlayPainter final
{
public:
    // Returns false when the image is not an overlay picture.
    static bool paint (vaskirin::images::ImageId id, juce::Image& frameImage, int frame);

private:
    static void card (juce::Graphics& g, juce::Rectangle<float> area, float bandHeight);
    static void pushButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& caption, bool pressed);
    static void face (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool smiling);
    static void warning (juce::Graphics& g, juce::Rectangle<float> area);
    static void about (juce::Image& image);
};
