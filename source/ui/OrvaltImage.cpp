/*
 * Shows one filmstrip frame chosen from a proportion, remembering that frame so repeated settings
 * repaint only when it changes.
 */
#include "ui/OrvaltImage.h"

#include "images/ImageInventory.h"

OrvaltImage::OrvaltImage (const juce::String& name) : juce::Component (name) {}

OrvaltImage::~OrvaltImage() = default;

void OrvaltImage::setImage (const juce::Image& image, int frameCount)
{
    filmstrip.setImage (image, frameCount);
    repaint();
}

void OrvaltImage::setProportion (float proportion)
{
    // For example, 0.5 with 11 frames gives ceil (0.5 x 10) = frame 5.
    const int frame = vaskirin::images::frameForProportion (proportion, filmstrip.getFrameCount());
    if (frame == currentFrame)
        return;
    currentFrame = frame;
    repaint();
}

void OrvaltImage::paint (juce::Graphics& g)
{
    filmstrip.drawFrame (g, currentFrame, getLocalBounds());
}
