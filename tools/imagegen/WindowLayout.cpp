/*
 * Holds the window's control layout as pixel rectangles and gives the microphone pad bounds for
 * each type and side. controls() builds one list on its first call and returns that same list on
 * every later call. Each entry names an image with its x, y, width, height and a fraction from 0
 * to 1. An image may be placed many times, as the arrows and selector rows are, and PanelPainter
 * scans this list by image id to put knob scales under their knobs.
 */
#include "WindowLayout.h"

using I = vaskirin::images::ImageId;

// The mono mix thumb is placed 175 px into its 301 px row. Its centre at 180 therefore sits about
// 0.60 of the way along the 5 to 296 travel that sliderTrack marks.
const std::vector<Placement>& WindowLayout::controls()
{
    static const std::vector<Placement> placements {
        // Top strip.
        { I::topStrip, 0, 0, 800, 30, 0.0f },
        { I::levelKnob, 68, 3, 26, 26, 0.4688f },
        { I::levelKnob, 708, 2, 26, 26, 1.0f },
        { I::inputMeter, 98, 7, 46, 16, 0.62f },
        { I::fileButton, 153, 6, 27, 18, 0.0f },
        { I::previousArrow, 352, 7, 14, 16, 0.0f },
        { I::nextArrow, 366, 7, 14, 16, 0.0f },
        { I::abSwitch, 385, 5, 46, 20, 0.0f },
        { I::copyAToB, 434, 5, 46, 20, 0.0f },
        { I::gateSwitch, 496, 14, 32, 12, 0.0f },
        { I::gateKnob, 533, 14, 15, 15, 0.0f },
        { I::gateKnob, 558, 14, 15, 15, 0.0f },
        { I::gateKnob, 582, 14, 15, 15, 0.0f },
        { I::cabViewSwitch, 612, 5, 29, 19, 1.0f },
        { I::highQualitySwitch, 646, 5, 29, 19, 0.0f },
        { I::powerSwitch, 769, 5, 20, 20, 1.0f },

        // Amplifier section.
        { I::ampGainKnob, 120, 113, 34, 34, 0.375f },
        { I::ampCompKnob, 178, 113, 34, 34, 0.0f },
        { I::ampContourKnob, 236, 113, 34, 34, 0.7813f },
        { I::ampLowKnob, 307, 110, 34, 34, 0.6718f },
        { I::ampMidLowKnob, 357, 110, 34, 34, 0.0f },
        { I::ampMidHighKnob, 407, 110, 34, 34, 0.625f },
        { I::ampHighKnob, 456, 110, 34, 34, 0.5f },
        { I::ampMidLowFreqKnob, 352, 53, 34, 34, 0.8437f },
        { I::ampMidHighFreqKnob, 411, 53, 34, 34, 0.3437f },
        { I::ampVolKnob, 692, 113, 34, 34, 0.5782f },
        { I::ampTypeSwitch, 62, 101, 29, 56, 0.5f },
        { I::ampCompOnSwitch, 185, 60, 23, 33, 1.0f },
        { I::ampLowBoostSwitch, 314, 61, 23, 33, 0.0f },
        { I::ampHighBoostSwitch, 463, 61, 23, 33, 0.0f },
        { I::ampOnSwitch, 695, 61, 23, 38, 1.0f },
        { I::geqFader62, 550, 62, 14, 88, 0.313f },
        { I::geqFader125, 567, 62, 14, 88, 0.299f },
        { I::geqFader250, 584, 62, 14, 88, 0.435f },
        { I::geqFader500, 600, 62, 14, 88, 0.393f },
        { I::geqFader1K, 616, 62, 14, 88, 0.543f },
        { I::geqFader2K, 633, 62, 14, 88, 0.5f },
        { I::geqFader4K, 650, 62, 14, 88, 0.5f },
        { I::geqOnSwitch, 600, 36, 35, 23, 1.0f },

        // Cabinet strip (at y 224), mono mix mode.
        { I::cabMicName, 385, 238, 28, 35, 0.0f },
        { I::leftPointer, 375, 238, 6, 8, 0.0f },
        { I::leftPointer, 375, 264, 6, 8, 0.0f },
        { I::rightPointer, 418, 238, 6, 8, 0.0f },
        { I::rightPointer, 418, 264, 6, 8, 0.0f },
        { I::cabOnSwitch, 56, 232, 20, 20, 1.0f },
        { I::selectorRow, 81, 232, 289, 20, 0.0f },
        { I::previousArrow, 341, 234, 14, 16, 0.0f },
        { I::nextArrow, 355, 234, 14, 16, 0.0f },
        { I::cabOnSwitch, 723, 232, 20, 20, 1.0f },
        { I::selectorRow, 429, 232, 289, 20, 0.0f },
        { I::previousArrow, 429, 234, 14, 16, 0.0f },
        { I::nextArrow, 443, 234, 14, 16, 0.0f },
        { I::phaseSwitch, 56, 258, 20, 20, 0.0f },
        { I::selectorRow, 81, 258, 289, 20, 0.0f },
        { I::previousArrow, 341, 260, 14, 16, 0.0f },
        { I::nextArrow, 355, 260, 14, 16, 0.0f },
        { I::phaseSwitch, 723, 258, 20, 20, 0.0f },
        { I::selectorRow, 429, 258, 289, 20, 0.0f },
        { I::previousArrow, 429, 260, 14, 16, 0.0f },
        { I::nextArrow, 443, 260, 14, 16, 0.0f },
        { I::micAngleLeftSwitch, 56, 284, 20, 20, 0.0f },
        { I::micAngleRightSwitch, 723, 284, 20, 20, 0.0f },
        { I::monoMixRow, 249, 284, 301, 20, 0.0f },
        { I::sliderThumb, 249 + 175, 284, 10, 8, 0.0f },
        { I::monoStereoSwitch, 388, 304, 24, 20, 0.0f },
    };
    return placements;
}

// In every row, xB plus width is 800 and y plus height is 600. So an unangled pad always reaches
// the window's bottom, and a side B pad also reaches its right edge. micType must be 1 to 6,
// because it indexes rows directly.
juce::Rectangle<int> WindowLayout::micPadBounds (int micType, int side, bool angled)
{
    struct Row { int xB, y, width, height; };
    static constexpr Row rows[6] = {
        { 425, 362, 375, 238 }, { 415, 330, 385, 270 }, { 415, 360, 385, 240 },
        { 425, 363, 375, 237 }, { 405, 330, 395, 270 }, { 425, 336, 375, 264 },
    };
    const auto& row = rows[micType - 1];
    // Side 0 starts at x 0, and any other side starts at xB. Angling moves the pad 15 px outward,
    // past the window edge. For example, type 2, side 1, angled gives x 430 to 815 and y 330 to
    // 600.
    const int x = side == 0 ? (angled ? -15 : 0) : row.xB + (angled ? 15 : 0);
    return { x, row.y, row.width, row.height };
}

// Only side 0 gets an offset, and it equals how much wider than 375 that type's pad is: 10 for
// types 2 and 3, 20 for type 5.
int WindowLayout::micIconOriginX (int micType, int side)
{
    if (side != 0)
        return 0;
    return micType == 2 || micType == 3 ? 10 : (micType == 5 ? 20 : 0);
}
