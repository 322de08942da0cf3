/*
 * Keeps a strip of equal frames stacked top to bottom and draws one frame by index, either scaled
 * into a rectangle or at its own size; nothing is drawn until setImage gets a valid image.
 */
#include "ui/Filmstrip.h"

void Filmstrip::setImage (const juce::Image& newImage, int frameCount)
{
    image = newImage;
    if (! image.isValid())
    {
        frames = 0;
        return;
    }
    jassert (frameCount >= 1);
    frames = frameCount;
    // A 40 x 130 image with 3 frames gives 43-pixel frames, and its last row is never drawn.
    frameHeight = image.getHeight() / frameCount;
    frameWidth = image.getWidth();
}

void Filmstrip::drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> destination) const
{
    if (! hasImage())
        return;
    g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, frame * frameHeight, frameWidth, frameHeight);
}

void Filmstrip::drawFrameAt (juce::Graphics& g, int frame, int x, int y) const
{
    drawFrame (g, frame, { x, y, frameWidth, frameHeight });
}
