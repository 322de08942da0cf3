#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

// Draws the microphone filmstrips: the microphone on its boom in front of the speaker, seen from
// the front and a little above. Frame f stands for the distance f / 32 from the grille: the
// microphone comes towards the viewer (lower and larger) while its shadow stays on the cone and
// softens. The capsule is placed so that, with the pad's bounds and icon origin for its type,
// it sits over the same point of the cone for every type and placement.
class MicPainter final
{
public:
    // Returns false when the image is not a microphone picture.
    static bool paint (vaskirin::images::ImageId id, juce::Image& frameImage, int frame, int frameCount);

    // Capsule centre in picture coordinates for a distance 0 to 1.
    static juce::Point<float> capsuleCentre (int micType, int side, bool angled, float distance);

private:
    static juce::Path silhouette (int micType);
    static void drawMicrophone (juce::Graphics& g, int micType);
    static void drawStand (juce::Graphics& g, juce::Point<float> clip, float scale, int side, float frameHeight);
    static void drawCable (juce::Graphics& g, juce::Point<float> tail, float scale, int side, float frameHeight);
};
