/*
 * Builds at compile time the single table of every picture the window draws, one row per ImageId
 * with its stored name, pixel size, frame count and description, and answers lookups by id, by
 * editor number or by microphone placement from it. The 24 microphone rows are generated by a
 * helper and a macro rather than written out, and their heights come from a small per-type table.
 * A compile-time check makes sure that row i carries id i, which is what lets inventoryEntry index
 * the array directly by id. frameForProportion maps a control position to a filmstrip frame.
 */
#include "images/ImageInventory.h"

#include <cmath>

namespace vaskirin::images
{
namespace
{
using I = ImageId;

// Frame height in pixels of each microphone type's pictures, one row per type in inventory order,
// with column 0 for the straight placement and column 1 for the angled one; channels A and B share
// a height.
constexpr int micFrameHeight[6][2] = {
    { 254, 240 }, { 276, 286 }, { 274, 271 }, { 255, 240 }, { 270, 275 }, { 264, 264 },
};

// Builds the row for microphone picture k, 0 to 23. Its id is micPicture0 plus k, its width is the
// one shared by all microphone pictures, and its height holds all 33 frames stacked.
constexpr ImageEntry mic (int k, const char* name, const char* shows)
{
    // There are four pictures per type, so k 4 to 7 are type index 1, and within each four, odd k
    // is angled. Example: k = 5 gives type 1 and angled 1, so the frame height is 286 and the
    // whole height is 33 x 286 = 9438.
    const int type = k / 4;
    const int angled = k % 2;
    return { static_cast<ImageId> (static_cast<int> (I::micPicture0) + k), name, micPictureWidth,
             micPictureFrames * micFrameHeight[type][angled], micPictureFrames, shows };
}

// Expands to the four rows of one microphone type in the order A straight, A angled, B straight, B
// angled, which matches k = 4 x (type - 1) + 2 x side + angled. The type string is pasted into
// each name and the description into each text, and the side the stand comes from follows the
// channel.
#define VASKIRIN_MIC_ROWS(k, type, what)                                                             \
    mic (k + 0, "mic" type "_A_straight", what " on channel A's speaker, pointing straight at it; "  \
                "the stand comes in from the left; frame f shows it f/32 of the way from the grille"), \
    mic (k + 1, "mic" type "_A_angled", what " on channel A's speaker, turned 45 degrees; stand from " \
                "the left; frame f shows it f/32 of the way from the grille"),                        \
    mic (k + 2, "mic" type "_B_straight", what " on channel B's speaker, pointing straight at it; "  \
                "the stand comes in from the right; frame f shows it f/32 of the way from the grille"), \
    mic (k + 3, "mic" type "_B_angled", what " on channel B's speaker, turned 45 degrees; stand from " \
                "the right; frame f shows it f/32 of the way from the grille")

// The rows must follow the enum exactly: editor images first, then the overlays, then the
// microphone rows at k 0, 4, 8, 12, 16 and 20. Too many rows fail to compile, and a missing row
// shifts the ids against their positions and leaves a default entry with id 0 at the end, which
// the check below rejects.
constexpr std::array<ImageEntry, imageCount> inventory { {
    // Editor images 1 to 61.
    { I::background, "background", 800, 600, 1, "the whole window behind the controls: the amplifier head (VASKIRIN badge, AMP, EQ and MASTER sections with knob scales, type, toggle and fader legends) and below it two open speaker cabinets with name plates CABINET A and CABINET B, whose cones the microphones sit in front of" },
    { I::topStrip, "topStrip", 800, 30, 1, "top strip: input selector window, IN legend, meter bezel, preset window, GATE THR ATT DEC, MIX and POWER legends" },
    { I::bottomStrip, "bottomStrip", 800, 30, 1, "bottom strip: impulse-response window with its IR legend, and the OUTPUT legend" },
    { I::levelKnob, "levelKnob", 26, 1326, 51, "small black knob with a silver cap and a white pointer turning from 7 to 5 o'clock (input, dry/wet, output)" },
    { I::inputMeter, "inputMeter", 46, 160, 10, "input meter: nine LED segments, green to amber to red; frame f lights the first f" },
    { I::fileButton, "fileButton", 27, 40, 2, "options button with a menu symbol; frame 1 pressed" },
    { I::previousArrow, "previousArrow", 14, 32, 2, "left-pointing arrow; frame 1 pressed (lit)" },
    { I::nextArrow, "nextArrow", 14, 32, 2, "right-pointing arrow; frame 1 pressed (lit)" },
    { I::abSwitch, "abSwitch", 47, 40, 2, "A/B set selector; frame 0 A lit, frame 1 B lit" },
    { I::copyAToB, "copyAToB", 47, 40, 2, "copy button reading A > B; frame 1 pressed" },
    { I::copyBToA, "copyBToA", 47, 40, 2, "copy button reading B > A; frame 1 pressed" },
    { I::gateSwitch, "gateSwitch", 32, 24, 2, "noise-gate push switch with LED; frame 1 on" },
    { I::gateKnob, "gateKnob", 15, 765, 51, "tiny gate knob with a white pointer turning from 7 to 5 o'clock" },
    { I::cabViewSwitch, "cabViewSwitch", 29, 38, 2, "CAB view switch with LED; frame 1 on" },
    { I::highQualitySwitch, "highQualitySwitch", 29, 38, 2, "HQ (double-rate) switch with LED; frame 1 on" },
    { I::powerSwitch, "powerSwitch", 21, 42, 2, "power button with the power symbol; frame 1 lit red" },
    { I::ampGainKnob, "ampGainKnob", 34, 3434, 101, "amplifier knob with a red cap, pointer turning from 7 to 5 o'clock (gain)" },
    { I::ampCompKnob, "ampCompKnob", 34, 3434, 101, "amplifier knob with a black cap, pointer turning from 7 to 5 o'clock (compressor)" },
    { I::ampContourKnob, "ampContourKnob", 34, 3434, 101, "amplifier knob with a black cap, pointer turning from 7 to 5 o'clock (contour)" },
    { I::ampLowKnob, "ampLowKnob", 34, 3434, 101, "amplifier knob with a black cap, pointer turning from 7 to 5 o'clock (low)" },
    { I::ampMidLowKnob, "ampMidLowKnob", 34, 3434, 101, "amplifier knob with a black cap, pointer turning from 7 to 5 o'clock (mid-low level)" },
    { I::ampMidHighKnob, "ampMidHighKnob", 34, 3434, 101, "amplifier knob with a black cap, pointer turning from 7 to 5 o'clock (mid-high level)" },
    { I::ampHighKnob, "ampHighKnob", 34, 3434, 101, "amplifier knob with a black cap, pointer turning from 7 to 5 o'clock (high)" },
    { I::ampMidLowFreqKnob, "ampMidLowFreqKnob", 34, 3434, 101, "silver frequency knob with a dark pointer turning from 7 to 5 o'clock (mid-low frequency)" },
    { I::ampMidHighFreqKnob, "ampMidHighFreqKnob", 34, 3434, 101, "silver frequency knob with a dark pointer turning from 7 to 5 o'clock (mid-high frequency)" },
    { I::ampVolKnob, "ampVolKnob", 34, 3434, 101, "amplifier knob with an amber cap, pointer turning from 7 to 5 o'clock (volume)" },
    { I::ampTypeSwitch, "ampTypeSwitch", 29, 168, 3, "three-position slide switch; frame 0 top (Valve), 1 middle (Fet), 2 bottom (Drive)" },
    { I::ampCompOnSwitch, "ampCompOnSwitch", 23, 66, 2, "chrome toggle with amber LED (compressor on); frame 0 lever down, LED dark; frame 1 lever up, LED lit" },
    { I::ampLowBoostSwitch, "ampLowBoostSwitch", 23, 66, 2, "chrome toggle with amber LED (low boost); frame 1 on" },
    { I::ampHighBoostSwitch, "ampHighBoostSwitch", 23, 66, 2, "chrome toggle with amber LED (high boost); frame 1 on" },
    { I::ampOnSwitch, "ampOnSwitch", 23, 76, 2, "taller chrome toggle with red LED (amplifier on); frame 1 on" },
    { I::geqFader62, "geqFader62", 14, 8888, 101, "equaliser fader, 62 Hz: slot with a cap that rises from the bottom (frame 0) to the top (frame 100)" },
    { I::geqFader125, "geqFader125", 14, 8888, 101, "equaliser fader, 125 Hz: slot with a cap from bottom to top" },
    { I::geqFader250, "geqFader250", 14, 8888, 101, "equaliser fader, 250 Hz: slot with a cap from bottom to top" },
    { I::geqFader500, "geqFader500", 14, 8888, 101, "equaliser fader, 500 Hz: slot with a cap from bottom to top" },
    { I::geqFader1K, "geqFader1K", 14, 8888, 101, "equaliser fader, 1 kHz: slot with a cap from bottom to top" },
    { I::geqFader2K, "geqFader2K", 14, 8888, 101, "equaliser fader, 2 kHz: slot with a cap from bottom to top" },
    { I::geqFader4K, "geqFader4K", 14, 8888, 101, "equaliser fader, 4 kHz: slot with a cap from bottom to top" },
    { I::geqOnSwitch, "geqOnSwitch", 35, 46, 2, "equaliser push switch reading ON with LED; frame 1 on" },
    { I::cabMicName, "cabMicName", 28, 35, 1, "the words CAB and MIC, one beside each selector row" },
    { I::leftPointer, "leftPointer", 6, 8, 1, "small amber triangle pointing left, to channel A's rows" },
    { I::rightPointer, "rightPointer", 6, 8, 1, "small amber triangle pointing right, to channel B's rows" },
    { I::cabOnSwitch, "cabOnSwitch", 20, 40, 2, "round cabinet switch with a speaker symbol and LED ring; frame 1 lit" },
    { I::selectorRow, "selectorRow", 289, 20, 1, "recessed selector window, dark glass, for the cabinet and microphone names" },
    { I::phaseSwitch, "phaseSwitch", 20, 40, 2, "round polarity switch marked with the phase symbol; frame 1 lit" },
    { I::diSlidersLeft, "diSlidersLeft", 289, 21, 1, "two slider tracks, TONE on the left and CHARACTER on the right" },
    { I::diSlidersRight, "diSlidersRight", 289, 21, 1, "two slider tracks, CHARACTER on the left and TONE on the right" },
    { I::sliderThumb, "sliderThumb", 10, 8, 1, "slider thumb: small silver cap with a centre line" },
    { I::micAngleLeftSwitch, "micAngleLeftSwitch", 20, 40, 2, "round switch showing channel A's microphone; frame 0 straight, frame 1 angled and lit" },
    { I::micAngleRightSwitch, "micAngleRightSwitch", 20, 40, 2, "round switch showing channel B's microphone; frame 0 straight, frame 1 angled and lit" },
    { I::monoMixRow, "monoMixRow", 301, 20, 1, "one slider track from A to B, marked A, MIX, B" },
    { I::stereoMixRow, "stereoMixRow", 637, 21, 1, "four slider tracks: LEVEL A, PAN A, PAN B, LEVEL B" },
    { I::monoStereoSwitch, "monoStereoSwitch", 24, 40, 2, "mix-mode switch; frame 0 one ring (mono), frame 1 two rings (stereo), lit" },
    { I::autoResampleSwitch, "autoResampleSwitch", 27, 36, 2, "button reading AUTO SR (impulse-response auto resample); frame 1 lit" },
    { I::irLoadButton, "irLoadButton", 20, 40, 2, "button with an open-folder symbol; frame 1 pressed" },
    { I::irUnloadButton, "irUnloadButton", 20, 40, 2, "button with a cross; frame 1 pressed" },
    { I::irPreviousButton, "irPreviousButton", 14, 40, 2, "left-pointing arrow, tall; frame 1 pressed" },
    { I::irNextButton, "irNextButton", 14, 40, 2, "right-pointing arrow, tall; frame 1 pressed" },
    { I::limiterSwitch, "limiterSwitch", 27, 36, 2, "button reading LIM; frame 1 lit" },
    { I::clipLed, "clipLed", 12, 24, 2, "clip LED; frame 0 dark red, frame 1 glowing red" },
    { I::logoButton, "logoButton", 80, 20, 2, "the ORVALT wordmark; frame 1 brighter (pressed)" },

    // Overlays.
    { I::browserPanel, "browserPanel", 640, 480, 1, "file browser panel: dark title band, light frame, button shelf" },
    { I::titleSaveAs, "titleSaveAs", 100, 20, 1, "title SAVE AS" },
    { I::titleLoad, "titleLoad", 100, 20, 1, "title LOAD" },
    { I::buttonOk, "buttonOk", 108, 60, 2, "push button OK; frame 1 pressed" },
    { I::buttonCancel, "buttonCancel", 108, 60, 2, "push button CANCEL; frame 1 pressed" },
    { I::buttonSave, "buttonSave", 108, 60, 2, "push button SAVE; frame 1 pressed" },
    { I::buttonLoad, "buttonLoad", 108, 60, 2, "push button LOAD; frame 1 pressed" },
    { I::buttonNewFolder, "buttonNewFolder", 108, 60, 2, "push button NEW FOLDER; frame 1 pressed" },
    { I::alertPanel, "alertPanel", 486, 200, 1, "message panel: light card with a dark rim and a button shelf" },
    { I::iconWarning, "iconWarning", 50, 50, 1, "yellow warning triangle with an exclamation mark" },
    { I::iconSmile, "iconSmile", 50, 50, 1, "yellow smiling face" },
    { I::iconSad, "iconSad", 50, 50, 1, "grey sad face" },
    { I::aboutPanel, "aboutPanel", 460, 532, 1, "about box: ORVALT, VASKIRIN BASS AMP and a row of knobs on a dark band, the Version legend before the version text, the product's features, Vaskirin Bass Amp, Designed and built by Orvalt" },
    { I::aboutCloseButton, "aboutCloseButton", 40, 96, 2, "round close button with a cross; frame 1 pressed" },

    // Microphone pictures.
    VASKIRIN_MIC_ROWS (0, "Dynamic57", "slim black dynamic microphone"),
    VASKIRIN_MIC_ROWS (4, "Dynamic112", "large bulbous bass-drum dynamic microphone"),
    VASKIRIN_MIC_ROWS (8, "Dynamic421", "long dynamic microphone with a wide slotted head"),
    VASKIRIN_MIC_ROWS (12, "Dynamic441", "long silver dynamic microphone"),
    VASKIRIN_MIC_ROWS (16, "Condenser990", "gold-grilled condenser microphone"),
    VASKIRIN_MIC_ROWS (20, "RibbonA", "ribbon microphone in a champagne cage"),
} };

#undef VASKIRIN_MIC_ROWS

// Walks every row at compile time and fails at the first one whose id differs from its position.
constexpr bool inventoryInOrder()
{
    for (int i = 0; i < imageCount; ++i)
        if (static_cast<int> (inventory[static_cast<std::size_t> (i)].id) != i)
            return false;
    return true;
}
// The build stops here if a row is missing, duplicated or out of place, so inventoryEntry and
// micPicture can index without a search.
static_assert (inventoryInOrder(), "the inventory lists the images in ImageId order");

} // namespace

// Returns the one table itself, which has static storage and so lasts for the whole run.
const std::array<ImageEntry, imageCount>& imageInventory() noexcept { return inventory; }

// Indexes straight by the id's value, which the compile-time check guarantees is the row's
// position; the id must be a real image, not one past micPicture23.
const ImageEntry& inventoryEntry (ImageId id) noexcept { return inventory[static_cast<std::size_t> (id)]; }

// Editor image n is id n - 1: 1 gives background and 61 gives logoButton. The caller keeps n
// within 1 to 61.
ImageId editorImage (int number) noexcept { return static_cast<ImageId> (number - 1); }

ImageId micPicture (int micType, int side, bool angled) noexcept
{
    // Example: type 2, side 1 (channel B) and angled give micPicture0 + 4 + 2 + 1 = micPicture0 +
    // 7, which is the B angled row among the four the macro writes for the second type.
    return static_cast<ImageId> (static_cast<int> (ImageId::micPicture0) + 4 * (micType - 1) + 2 * side
                                 + (angled ? 1 : 0));
}

int frameForProportion (double proportion, int frameCount) noexcept
{
    // Any positive fraction rounds up, so frame 0 is reached only at a proportion of exactly 0.
    // Example with 101 frames: 0.5 gives ceil (50) = 50, 0.501 gives ceil (50.1) = 51, and 1.0
    // gives 100, the last frame.
    return static_cast<int> (std::ceil (proportion * (frameCount - 1.0)));
}

} // namespace vaskirin::images
