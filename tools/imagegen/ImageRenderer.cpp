#include "ImageRenderer.h"

#include "ControlPainter.h"
#include "MicPainter.h"
#include "OverlayPainter.h"
#include "PanelPainter.h"

juce::Image ImageRenderer::render (const vaskirin::images::ImageSpec& spec)
{
    juce::Image strip (juce::Image::ARGB, spec.width, spec.height, true, juce::SoftwareImageType());
    const int frameHeight = spec.frameHeight();
    for (int frame = 0; frame < spec.frames; ++frame)
    {
        juce::Image image (juce::Image::ARGB, spec.width, frameHeight, true, juce::SoftwareImageType());
        const bool drawn = PanelPainter::paint (spec.id, image)
                        || ControlPainter::paint (spec.id, image, frame, spec.frames)
                        || OverlayPainter::paint (spec.id, image, frame)
                        || MicPainter::paint (spec.id, image, frame, spec.frames);
        jassert (drawn);
        juce::ignoreUnused (drawn);
        juce::Graphics g (strip);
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
    const int frameHeight = strip.getHeight() / frameCount;
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}
