#pragma once

#include "images/ImageInventory.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <array>

// The window's 61 images, decoded through the framework's image cache the first time an editor
// asks for each and then kept for the rest of the process, so every editor of every instance
// shares one decoded copy and a window opened again decodes nothing. Freed when the framework
// shuts down. Message thread.
class EditorImageSet final : public juce::DeletedAtShutdown
{
public:
    ~EditorImageSet() override;

    // Editor image id (background to logoButton); a null image for any other id.
    static juce::Image get (vaskirin::images::ImageId id);

    // How many images are decoded at the moment (0 when no editor has opened yet).
    static int decodedCount();

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (EditorImageSet)

private:
    EditorImageSet() = default;

    std::array<juce::Image, vaskirin::images::editorImageCount> images;

    JUCE_DECLARE_NON_COPYABLE (EditorImageSet)
};
