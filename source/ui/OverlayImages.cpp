/*
 * Maps the overlays' style and icon numbers to embedded image ids. load decodes the chosen id's
 * bytes again on every call, with nothing cached, so each overlay build decodes its own copies.
 */
#include "ui/OverlayImages.h"

#include "images/EmbeddedImages.h"

using vaskirin::images::ImageId;

juce::Image OverlayImages::load (ImageId id)
{
    const auto data = vaskirin::images::embeddedImage (id);
    return juce::ImageFileFormat::loadFrom (data.data, data.size);
}

ImageId OverlayImages::buttonImageForStyle (int style) noexcept
{
    switch (style)
    {
        // Styles 3 and 4 share the CANCEL picture. 1, 2, 7 and any unlisted value fall through to
        // OK.
        case 3:
        case 4: return ImageId::buttonCancel;
        case 5: return ImageId::buttonSave;
        case 6: return ImageId::buttonLoad;
        case 8: return ImageId::buttonNewFolder;
        default: return ImageId::buttonOk;
    }
}

bool OverlayImages::hasTitle (int titleStyle) noexcept
{
    return titleStyle == 1 || titleStyle == 2;
}

ImageId OverlayImages::titleImageForStyle (int titleStyle) noexcept
{
    return titleStyle == 2 ? ImageId::titleLoad : ImageId::titleSaveAs;
}

ImageId OverlayImages::alertIconForType (int iconType) noexcept
{
    switch (iconType)
    {
        case 2: return ImageId::buttonOk;
        case 3: return ImageId::iconSmile;
        case 4: return ImageId::iconSad;
        default: return ImageId::iconWarning;
    }
}
