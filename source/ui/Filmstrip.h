#pragma once

#include <juce_graphics/juce_graphics.h>

// One image holding frameCount frames of equal size stacked from top to bottom; the rows left
// over by the integer division at the bottom are never shown. Without a valid image the frame
// count is 0 and nothing is drawn. The image handle is shared with whoever gave it.
class Filmstrip final
{
public:
    // A valid image needs frameCount >= 1.
    void setImage (const juce::Image& newImage, int frameCount);

    bool hasImage() const noexcept { return frames > 0; }
    int getFrameCount() const noexcept { return frames; }
    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }

    // Frame `frame` scaled into the destination.
    void drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> destination) const;
    // Frame `frame` unscaled with its top-left corner at (x, y).
    void drawFrameAt (juce::Graphics& g, int frame, int x, int y) const;

private:
    juce::Image image;
    int frames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
