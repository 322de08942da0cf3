#pragma once

// A window's client area as the screen shows it, read back through GDI into 8-bit RGB rows
// (top row first), for the Windows window tests' checks and screenshots.

#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

namespace win32_capture
{
    struct Capture
    {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;

        uint32_t pixel (int x, int y) const
        {
            const auto* p = &rgb[3 * (static_cast<size_t> (y) * static_cast<size_t> (width) + static_cast<size_t> (x))];
            return uint32_t (p[0]) << 16 | uint32_t (p[1]) << 8 | p[2];
        }

        // Whether rows [top, bottom) hold more than one colour: something is drawn there.
        bool drawn (int top, int bottom) const
        {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < width; ++x)
                    if (pixel (x, y) != pixel (0, top))
                        return true;
            return false;
        }

        size_t distinctColours() const
        {
            std::set<uint32_t> colours;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    colours.insert (pixel (x, y));
            return colours.size();
        }
    };

    inline Capture captureClientArea (HWND window)
    {
        RECT client;
        if (! GetClientRect (window, &client) || client.right <= 0 || client.bottom <= 0)
            return {};
        Capture capture { client.right, client.bottom, {} };

        HDC windowDC = GetDC (window);
        HDC memoryDC = CreateCompatibleDC (windowDC);
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof (info.bmiHeader);
        info.bmiHeader.biWidth = capture.width;
        info.bmiHeader.biHeight = -capture.height;   // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection (windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap != nullptr && bits != nullptr)
        {
            HGDIOBJ previous = SelectObject (memoryDC, bitmap);
            BitBlt (memoryDC, 0, 0, capture.width, capture.height, windowDC, 0, 0, SRCCOPY);
            GdiFlush();
            const auto* bgra = static_cast<const unsigned char*> (bits);
            const size_t pixels = static_cast<size_t> (capture.width) * static_cast<size_t> (capture.height);
            capture.rgb.resize (3 * pixels);
            for (size_t i = 0; i < pixels; ++i)
                for (size_t c = 0; c < 3; ++c)
                    capture.rgb[3 * i + c] = bgra[4 * i + 2 - c];
            SelectObject (memoryDC, previous);
            DeleteObject (bitmap);
        }
        else
        {
            capture = {};
        }
        DeleteDC (memoryDC);
        ReleaseDC (window, windowDC);
        return capture;
    }
}
