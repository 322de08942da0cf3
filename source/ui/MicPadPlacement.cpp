/*
 * Works out a microphone pad's picture index and window bounds from a per-type size table and the
 * 800-pixel window width, placing channel A's pad at the left edge and channel B's at the right
 * edge, with an angled pad moved 15 pixels outwards.
 */
#include "ui/MicPadPlacement.h"

#include <array>

namespace
{
    constexpr int windowWidth = 800;
    constexpr int angledShift = 15;

    struct PadSize
    {
        int y;
        int width;
        int height;
        int originXOnLeft;   // channel A's icon origin; channel B's is always 0
    };

    // Per microphone type 1 to 6.
    constexpr std::array<PadSize, 6> padSizes { {
        { 362, 375, 238, 0 },
        { 330, 385, 270, 10 },
        { 360, 385, 240, 10 },
        { 363, 375, 237, 0 },
        { 330, 395, 270, 20 },
        { 336, 375, 264, 0 },
    } };
}

std::optional<MicPadPlacement> MicPadPlacement::forMicrophone (int type, bool angled, bool channelA) noexcept
{
    if (type < 1 || type > static_cast<int> (padSizes.size()))
        return std::nullopt;

    const auto& size = padSizes[static_cast<std::size_t> (type - 1)];
    const int shift = angled ? angledShift : 0;

    MicPadPlacement placement;
    // Type 2, channel B, angled: 4 x 1 + 2 + 1 gives picture 7.
    placement.picture = 4 * (type - 1) + (channelA ? 0 : 2) + (angled ? 1 : 0);
    placement.rightAligned = channelA;
    // Type 2, channel B, angled: x = 800 - 385 + 15 = 430, so the pad's right edge lies 15 pixels
    // past the window; channel A angled starts at -15.
    const int x = channelA ? -shift : windowWidth - size.width + shift;
    placement.bounds = { x, size.y, size.width, size.height };
    placement.iconOriginX = channelA ? size.originXOnLeft : 0;
    return placement;
}
