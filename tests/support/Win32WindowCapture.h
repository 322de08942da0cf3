/*
 * Copies the client area with BitBlt into a 32-bit top-down DIB section, then repacks each BGRA
 * pixel as RGB. An empty client area, or a bitmap that cannot be made, gives an empty image.
 */
#pragma once

// A window's client area as the screen shows it, read back through GDI, for the Windows window
// tests' checks and screenshots.

#include "RgbImage.h"

#include <windows.h>

namespace win32_capture
{
    inline RgbImage captureClientArea (HWND window)
    {
        RECT client;
        if (! GetClientRect (window, &client) || client.right <= 0 || client.bottom <= 0)
            return {};
        RgbImage capture { client.right, client.bottom, {} };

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
            // Makes sure the blit has finished before the bits are read.
            GdiFlush();
            const auto* bgra = static_cast<const unsigned char*> (bits);
            const size_t pixels = static_cast<size_t> (capture.width) * static_cast<size_t> (capture.height);
            capture.pixels.resize (3 * pixels);
            for (size_t i = 0; i < pixels; ++i)
                for (size_t c = 0; c < 3; ++c)
                    capture.pixels[3 * i + c] = bgra[4 * i + 2 - c];
            SelectObject (memoryDC, previous);
            DeleteObject (bitmap);
        }
        else
        {
            capture = {};
        }
        // Both device contexts are released on either path.
        DeleteDC (memoryDC);
        ReleaseDC (window, windowDC);
        return capture;
    }
}
