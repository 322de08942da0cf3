/*
 * Draws each frame of an inventory entry into its own transparent image and stacks the frames into
 * one filmstrip. It also encodes images as PNG and cuts single frames back out of a strip.
 */
#include "ImageRenderer.h"

#include "ControlPainter.h"
#include "MicPainter.h"
#include "OverlayPainter.h"
#include "PanelPainter.h"

juce::Image ImageRenderer::render (const vaskirin::images::ImageEntry& entry)
{
    juce::Image strip (juce::Image::ARGB, entry.width, entry.height, true, juce::SoftwareImageType());
    const int frameHeight = entry.frameHeight();
    for (int frame = 0; frame < entry.frames; ++frame)
    {
        juce::Image image (juce::Image::ARGB, entry.width, frameHeight, true, juce::SoftwareImageType());
        // The painters are tried in order and short-circuiting stops at the first that recognises
        // the id, so each painter draws at the origin into an image only one frame tall.
        const bool drawn = PanelPainter::paint (entry.id, image)
                        || ControlPainter::paint (entry.id, image, frame, entry.frames)
                        || OverlayPainter::paint (entry.id, image, frame)
                        || MicPainter::paint (entry.id, image, frame, entry.frames);
        jassert (drawn);
        juce::ignoreUnused (drawn);
        juce::Graphics g (strip);
        // Frame n lands at y = n × frameHeight.
        g.drawImageAt (image, 0, frame * frameHeight);
    }
    return strip;
}

juce::MemoryBlock ImageRenderer::encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

juce::Image ImageRenderer::frameOf (const juce::Image& strip, int frame, int frameCount)
{
    // Integer division, so a strip whose height is not a multiple of frameCount loses its leftover
    // rows at the bottom.
    const int frameHeight = strip.getHeight() / frameCount;
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}
