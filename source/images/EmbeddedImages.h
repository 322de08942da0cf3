#pragma once

#include "images/ImageInventory.h"

#include <cstddef>

namespace vaskirin::images
{

// PNG bytes of one image as the program carries them. The data are written at build time by
// the image generator (tools/imagegen) and live for the whole run.
struct EmbeddedImage
{
    const unsigned char* data;
    std::size_t size;
};

EmbeddedImage embeddedImage (ImageId id) noexcept;

} // namespace vaskirin::images
