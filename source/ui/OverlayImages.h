#pragma once

#include "images/ImageInventory.h"

#include <juce_graphics/juce_graphics.h>

// The overlays' pictures, decoded with the framework's image loader straight from the embedded
// PNG data each time an overlay is built (the overlays live as long as the editor), and the
// style and icon numbers the overlays choose them by. Message thread.
class OverlayImages final
{
public:
    static juce::Image load (vaskirin::images::ImageId id);

    // Push-button pictures (108 x 60, resting frame above the pressed one): 3 or 4 CANCEL,
    // 5 SAVE, 6 LOAD, 8 NEW FOLDER, and OK for 1 and every other value.
    static constexpr int okStyle = 1;
    static constexpr int cancelStyle = 3;
    static constexpr int saveStyle = 5;
    static constexpr int loadStyle = 6;
    static constexpr int newFolderStyle = 8;
    static vaskirin::images::ImageId buttonImageForStyle (int style) noexcept;

    // Panel titles: 1 SAVE AS, 2 LOAD; any other style has none.
    static bool hasTitle (int titleStyle) noexcept;
    static vaskirin::images::ImageId titleImageForStyle (int titleStyle) noexcept;

    // Alert icons (50 x 50): 3 the smiling face, 4 the sad face, 2 the OK button picture (no
    // caller uses it), and the warning triangle for 1 and every other value.
    static vaskirin::images::ImageId alertIconForType (int iconType) noexcept;

    OverlayImages() = delete;
};
