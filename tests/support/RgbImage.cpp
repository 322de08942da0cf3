/*
 * Works on pictures stored as packed 3-byte pixels in row order: reading a pixel, finding drawn
 * rows, counting colours, comparing two pictures and writing PNG through libpng. The offset of (x,
 * y) is 3 * (y * width + x), computed in size_t.
 */
#include "RgbImage.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <unordered_set>

std::uint32_t RgbImage::pixel (int x, int y) const
{
    const auto* p = &pixels[3 * (static_cast<std::size_t> (y) * static_cast<std::size_t> (width) + static_cast<std::size_t> (x))];
    // Bytes 0x12, 0x34, 0x56 pack to 0x123456.
    return std::uint32_t (p[0]) << 16 | std::uint32_t (p[1]) << 8 | p[2];
}

bool RgbImage::drawn (int top, int bottom) const
{
    if (top < 0 || top >= height)
        return false;
    // bottom is clipped to the height, and every pixel is compared with the first pixel of row
    // top; a top outside the picture gives false.
    bottom = std::min (bottom, height);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (pixel (x, y) != pixel (0, top))
                return true;
    return false;
}

int RgbImage::countColours (int limit) const
{
    std::unordered_set<std::uint32_t> seen;
    // Counting stops once limit colours are found, so the result is at most limit.
    for (std::size_t i = 0; i + 2 < pixels.size() && static_cast<int> (seen.size()) < limit; i += 3)
        seen.insert (static_cast<std::uint32_t> (pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]));
    return static_cast<int> (seen.size());
}

RgbImage::Difference RgbImage::differenceFrom (const RgbImage& other, int tolerance) const
{
    Difference d;
    if (width != other.width || height != other.height)
    {
        d.right = std::max (width, other.width);
        d.bottom = std::max (height, other.height);
        d.pixels = d.right * d.bottom;
        return d;
    }
    // The box starts inverted, with left at width, top at height and right and bottom at 0, so the
    // first differing pixel sets all four sides.
    d.left = width;
    d.top = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto i = 3 * (static_cast<std::size_t> (y) * static_cast<std::size_t> (width) + static_cast<std::size_t> (x));
            bool differs = false;
            for (std::size_t c = i; c < i + 3; ++c)
                differs = differs || std::abs (pixels[c] - other.pixels[c]) > tolerance;
            if (differs)
            {
                ++d.pixels;
                d.left = std::min (d.left, x);
                d.top = std::min (d.top, y);
                d.right = std::max (d.right, x + 1);
                d.bottom = std::max (d.bottom, y + 1);
            }
        }
    // With no difference, the box collapses to all zeros instead of keeping the inverted start.
    if (d.pixels == 0)
        d.left = d.top = 0;
    return d;
}

bool RgbImage::writePng (const std::string& path) const
{
    if (empty())
        return false;

    std::unique_ptr<FILE, int (*) (FILE*)> file (std::fopen (path.c_str(), "wb"), &std::fclose);
    if (file == nullptr)
        return false;

    png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct (png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct (&png, nullptr);
        return false;
    }

    // libpng reports write errors (a full disk) by jumping back here.
    if (setjmp (png_jmpbuf (png)))
    {
        png_destroy_write_struct (&png, &info);
        return false;
    }

    png_init_io (png, file.get());
    png_set_IHDR (png, info, static_cast<png_uint_32> (width), static_cast<png_uint_32> (height), 8, PNG_COLOR_TYPE_RGB,
                  PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info (png, info);
    for (int y = 0; y < height; ++y)
        png_write_row (png, pixels.data() + static_cast<std::size_t> (y) * static_cast<std::size_t> (width) * 3);
    png_write_end (png, nullptr);
    png_destroy_write_struct (&png, &info);
    // Success depends on the flush, since buffered bytes can still fail to reach the file after
    // libpng finishes.
    return std::fflush (file.get()) == 0;
}
