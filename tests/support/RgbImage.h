#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A captured picture of a window (X11 or Win32): 8-bit red, green, blue per pixel, rows top to
// bottom.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // width x height x 3

    bool empty() const { return width <= 0 || height <= 0; }

    // 0xRRGGBB
    std::uint32_t pixel (int x, int y) const;

    // Whether rows [top, bottom) of the picture hold more than one colour: something is drawn there.
    bool drawn (int top, int bottom) const;

    // Number of different colours, counted up to limit (a blank window has one).
    int countColours (int limit) const;

    // Where two pictures of the same size differ, a pixel counting when one of its components
    // differs by more than tolerance: the number of pixels and the rectangle around them (empty
    // when none do). A size mismatch counts every pixel of the larger one.
    struct Difference
    {
        int pixels = 0;
        int left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
    };
    Difference differenceFrom (const RgbImage& other, int tolerance = 0) const;

    bool writePng (const std::string& path) const;
};
