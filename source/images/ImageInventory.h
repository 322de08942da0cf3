#pragma once

#include <array>
#include <cstddef>

namespace vaskirin::images
{

// Every picture the window draws, in one list: the editor's 61 images in their numbered order
// (editor image n is ImageId (n - 1)), the overlays' 14, then the 24 microphone filmstrips
// (picture k = 4 x (microphone type - 1) + 2 x side + angled).
enum class ImageId : int
{
    background, topStrip, bottomStrip, levelKnob, inputMeter, fileButton, previousArrow, nextArrow,
    abSwitch, copyAToB, copyBToA, gateSwitch, gateKnob, cabViewSwitch, highQualitySwitch, powerSwitch,
    ampGainKnob, ampCompKnob, ampContourKnob, ampLowKnob, ampMidLowKnob, ampMidHighKnob, ampHighKnob,
    ampMidLowFreqKnob, ampMidHighFreqKnob, ampVolKnob, ampTypeSwitch, ampCompOnSwitch,
    ampLowBoostSwitch, ampHighBoostSwitch, ampOnSwitch,
    geqFader62, geqFader125, geqFader250, geqFader500, geqFader1K, geqFader2K, geqFader4K,
    geqOnSwitch, cabMicName, leftPointer, rightPointer, cabOnSwitch, selectorRow, phaseSwitch,
    diSlidersLeft, diSlidersRight, sliderThumb, micAngleLeftSwitch, micAngleRightSwitch,
    monoMixRow, stereoMixRow, monoStereoSwitch, autoResampleSwitch, irLoadButton, irUnloadButton,
    irPreviousButton, irNextButton, limiterSwitch, clipLed, logoButton,

    browserPanel, titleSaveAs, titleLoad, buttonOk, buttonCancel, buttonSave, buttonLoad,
    buttonNewFolder, alertPanel, iconWarning, iconSmile, iconSad, aboutPanel, aboutCloseButton,

    micPicture0, micPicture23 = micPicture0 + 23,
};

inline constexpr int imageCount = static_cast<int> (ImageId::micPicture23) + 1;
inline constexpr int editorImageCount = 61;
inline constexpr int micPictureCount = 24;
inline constexpr int micPictureWidth = 370;
inline constexpr int micPictureFrames = 33;

// One row of the inventory: the name the image is stored under, its whole size in pixels
// (a filmstrip's height holds all its frames, stacked top to bottom) and what it shows.
struct ImageEntry
{
    ImageId id;
    const char* name;
    int width;
    int height;
    int frames;
    const char* shows;

    constexpr int frameHeight() const noexcept { return height / frames; }
};

const std::array<ImageEntry, imageCount>& imageInventory() noexcept;
const ImageEntry& inventoryEntry (ImageId id) noexcept;

// Editor image by its number 1 to 61.
ImageId editorImage (int number) noexcept;

// The microphone filmstrip for a microphone type 1 to 6, side 0 (channel A) or 1 (channel B)
// and the straight (false) or angled (true) placement.
ImageId micPicture (int micType, int side, bool angled) noexcept;

// The frame a filmstrip of frameCount frames shows for a proportion 0 to 1:
// ceil (proportion x (frameCount - 1)), so only the maximum reaches the last frame.
int frameForProportion (double proportion, int frameCount) noexcept;

} // namespace vaskirin::images
