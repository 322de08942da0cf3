#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

// Draws the window's fixed surfaces: the 800 x 600 faceplate with its speaker cabinets, the top
// and bottom strips, the cabinet strip's selector and slider rows and its small legends.
class PanelPainter final
{
public:
    // Returns false when the image is not one of the panels.
    static bool paint (vaskirin::images::ImageId id, juce::Image& image);

private:
    static void background (juce::Image& image);
    static void ampHead (juce::Image& image, juce::Graphics& g);
    static void cabinet (juce::Image& image, juce::Graphics& g, juce::Rectangle<int> box, float speakerX, const juce::String& name, int seed);
    static void speaker (juce::Graphics& g, juce::Point<float> centre, float radius);
    static void stripBand (juce::Image& image, juce::Graphics& g, int seed);
    static void topStrip (juce::Image& image);
    static void bottomStrip (juce::Image& image);
    static void knobScale (juce::Graphics& g, juce::Point<float> centre, float radius, bool centreDetent);
    static void sectionHeader (juce::Graphics& g, const juce::String& text, float left, float right, float y);
    static void sliderPlate (juce::Graphics& g, juce::Rectangle<float> area);
    static void sliderTrack (juce::Graphics& g, float left, float right, bool centreTick);
};
