#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// Where a microphone pad goes for a microphone type, angle and channel: which of the 24 pictures
// it shows, its bounds in the window and the icon's origin. Each type's picture has its own
// width and height; the pads stand on the window's bottom edge, channel A's (left) pad at the
// left edge and channel B's at the right edge, and an angled microphone shifts its pad 15 pixels
// outwards, beyond the window's edge. Pure arithmetic: any thread.
struct MicPadPlacement
{
    int picture = 0;              // 4 x (type - 1) + 2 x side + angled, 0 to 23
    bool rightAligned = false;    // channel A's picture lines up with the icon's right edge
    juce::Rectangle<int> bounds;  // in window coordinates
    int iconOriginX = 0;

    static constexpr int iconSize = 150;

    // None for a type outside 1 to 6.
    static std::optional<MicPadPlacement> forMicrophone (int type, bool angled, bool channelA) noexcept;
};
