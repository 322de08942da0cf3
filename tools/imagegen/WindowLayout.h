#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the window puts each image (editor coordinates) and the value it shows when the
// factory settings are loaded. The background painter draws knob scales and legends around
// these places; the contact sheet composes a preview of the whole window from them.
struct Placement
{
    vaskirin::images::ImageId image;
    int x, y, width, height;
    float value;    // proportion shown: the frame is ceil (value x (frames - 1))
};

struct MicPadPlacement
{
    int micType;    // 1 to 6
    int side;       // 0 channel A, 1 channel B
    bool angled;
    float axis, distance;
};

class WindowLayout final
{
public:
    static const std::vector<Placement>& controls();
    static juce::Rectangle<int> micPadBounds (int micType, int side, bool angled);
    static int micIconOriginX (int micType, int side);

    // Centre of channel A's and B's speaker cone on the window: the microphones' capsules sit
    // over it at axis 0.5 and distance 0.
    static constexpr float speakerCentreY = 412.0f;
    static constexpr float speakerCentreXA = 187.5f;
    static constexpr float speakerCentreXB = 612.5f;
    static constexpr float speakerRadius = 124.0f;
    static constexpr int micTravelX = 225;
    static constexpr int micTravelY = 120;
    static constexpr int micIconSize = 150;
};
