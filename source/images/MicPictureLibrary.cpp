/*
 * Decodes each microphone filmstrip on its first request, under one lock, and hands out the cached
 * image afterwards.
 */
#include "images/MicPictureLibrary.h"

#include "images/EmbeddedImages.h"

juce::Image MicPictureLibrary::get (int k)
{
    using namespace vaskirin::images;
    // An out-of-range k returns before the lock is taken.
    if (k < 0 || k >= micPictureCount)
        return {};

    const std::lock_guard<std::mutex> guard (lock);
    auto& picture = pictures[static_cast<std::size_t> (k)];
    // A failed decode leaves the slot invalid, so the next call tries again.
    if (! picture.isValid())
    {
        const auto data = embeddedImage (static_cast<ImageId> (static_cast<int> (ImageId::micPicture0) + k));
        picture = juce::ImageFileFormat::loadFrom (data.data, data.size);
    }
    return picture;
}

int MicPictureLibrary::decodedCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    int count = 0;
    for (const auto& picture : pictures)
        count += picture.isValid() ? 1 : 0;
    return count;
}
