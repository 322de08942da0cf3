/*
 * Hands out editor images by id from one process-wide set: each is decoded from its embedded bytes
 * through the image cache on its first request and then kept in its slot, while decodedCount
 * counts filled slots without creating the set.
 */
#include "ui/EditorImageSet.h"

#include "images/EmbeddedImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

JUCE_IMPLEMENT_SINGLETON (EditorImageSet)

EditorImageSet::~EditorImageSet()
{
    clearSingletonInstance();
}

juce::Image EditorImageSet::get (vaskirin::images::ImageId id)
{
    const int index = static_cast<int> (id);
    if (index < 0 || index >= vaskirin::images::editorImageCount)
        return {};

    auto& image = getInstance()->images[static_cast<std::size_t> (index)];
    // An invalid slot means not yet decoded; a decode that yields no image leaves it invalid, so
    // the next call tries again.
    if (! image.isValid())
    {
        const auto data = vaskirin::images::embeddedImage (id);
        image = juce::ImageCache::getFromMemory (data.data, static_cast<int> (data.size));
    }
    return image;
}

int EditorImageSet::decodedCount()
{
    auto* set = getInstanceWithoutCreating();
    if (set == nullptr)
        return 0;
    int count = 0;
    for (const auto& image : set->images)
        count += image.isValid() ? 1 : 0;
    return count;
}
