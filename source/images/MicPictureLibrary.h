#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <mutex>

// The 24 microphone filmstrips, decoded from the embedded PNG data. Decoded they take about
// 13 MB each (some 300 MB together), so each is decoded only when first asked for and then shared
// by every processor of the process: hold the library through
// juce::SharedResourcePointer<MicPictureLibrary>, and the pictures are freed with the last holder.
// Decoding takes tens of milliseconds: never call get () on the audio thread.
class MicPictureLibrary final
{
public:
    MicPictureLibrary() = default;
    MicPictureLibrary (const MicPictureLibrary&) = delete;
    MicPictureLibrary& operator= (const MicPictureLibrary&) = delete;

    // Picture k = 4 x (microphone type - 1) + 2 x side + angled, 0 to 23; decoded on first use.
    // Any other k gives a null image.
    juce::Image get (int k);

    // How many pictures are decoded at the moment.
    int decodedCount() const;

private:
    mutable std::mutex lock;
    std::array<juce::Image, vaskirin::images::micPictureCount> pictures;
};
