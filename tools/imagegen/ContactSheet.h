#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A picture for people: the window composed from the images as the editor places them (factory
// settings, and a second set showing the other states), the overlays, then every image with a
// few of its frames and its inventory line.
class ContactSheet final
{
public:
    static juce::Image render (const std::vector<juce::Image>& images);

    // The window alone, factory settings.
    static juce::Image windowPreview (const std::vector<juce::Image>& images, bool alternative);

private:
    static void drawFrame (juce::Graphics& g, const std::vector<juce::Image>& images, vaskirin::images::ImageId id,
                           juce::Rectangle<int> bounds, float proportion);
    static void drawMicPad (juce::Graphics& g, const std::vector<juce::Image>& images, int micType, int side, bool angled,
                            float axis, float distance);
};
