#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

// Renders one image of the inventory: every frame drawn by its painter, stacked top to bottom.
class ImageRenderer final
{
public:
    static juce::Image render (const vaskirin::images::ImageEntry& entry);
    static juce::MemoryBlock encodePng (const juce::Image& image);

    // Cuts frame `frame` out of a filmstrip of `frameCount` frames.
    static juce::Image frameOf (const juce::Image& strip, int frame, int frameCount);
};
