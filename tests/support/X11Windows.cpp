/*
 * Thin Xlib helpers over a connection that the caller passes in. They cover a window-tree query, a
 * filter for override-redirect top-level windows built on that query, a screen reader that turns
 * an XImage into packed 8-bit RGB, an expose request, and key strikes faked through XTest. Each
 * key strike ends with XSync and each redraw request with XFlush, so the requests have left the
 * client before the function returns.
 */
#include "X11Windows.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace x11_windows
{
    namespace
    {
        // One colour component of a pixel, scaled to 8 bits whatever the visual's depth.
        std::uint8_t componentOf (unsigned long pixel, unsigned long mask)
        {
            // A zero mask means the visual has no such component; returning 0 also keeps the shift
            // search below from looping without end.
            if (mask == 0)
                return 0;
            int shift = 0;
            while (((mask >> shift) & 1u) == 0)
                ++shift;
            const unsigned long bits = mask >> shift;
            // With a 16-bit visual's red mask 0xF800, shift is 11 and bits is 31, so a raw 31
            // becomes 255 and 16 becomes 131; with 8 bits per component bits is 255 and values
            // pass through unchanged.
            return static_cast<std::uint8_t> (((pixel & mask) >> shift) * 255u / bits);
        }
    }

    std::vector<unsigned long> children (Display* display, unsigned long window)
    {
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned count = 0;
        std::vector<unsigned long> found;
        // XQueryTree returns 0 on failure, which leaves the result empty; the list comes bottom of
        // the stacking order first.
        if (XQueryTree (display, window, &root, &parent, &list, &count) != 0)
            found.assign (list, list + count);
        // Xlib allocates the list, and it is freed here whether or not it was copied.
        if (list != nullptr)
            XFree (list);
        return found;
    }

    std::vector<unsigned long> popupWindows (Display* display)
    {
        std::vector<unsigned long> found;
        // Only direct children of the root are checked, so a window nested inside another one is
        // not listed.
        for (const auto child : children (display, DefaultRootWindow (display)))
        {
            XWindowAttributes attributes {};
            // Windows that vanish between the two queries, or that are unmapped or unviewable, are
            // skipped.
            if (XGetWindowAttributes (display, child, &attributes) != 0 && attributes.map_state == IsViewable
                && attributes.override_redirect != 0)
                found.push_back (child);
        }
        return found;
    }

    RgbImage capture (Display* display, unsigned long window, int x, int y, int width, int height)
    {
        // A non-positive size returns an empty image without asking the server; XGetImage gives
        // null when the area cannot be read.
        if (width <= 0 || height <= 0)
            return {};
        XImage* image = XGetImage (display, window, x, y, static_cast<unsigned> (width), static_cast<unsigned> (height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};

        RgbImage result;
        result.width = width;
        result.height = height;
        // Three bytes per pixel, row by row, red then green then blue: a 2 by 2 area gives 12
        // bytes.
        result.pixels.resize (static_cast<std::size_t> (width) * static_cast<std::size_t> (height) * 3);
        std::size_t i = 0;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const unsigned long pixel = XGetPixel (image, column, row);
                result.pixels[i++] = componentOf (pixel, image->red_mask);
                result.pixels[i++] = componentOf (pixel, image->green_mask);
                result.pixels[i++] = componentOf (pixel, image->blue_mask);
            }
        XDestroyImage (image);
        return result;
    }

    void requestRedraw (Display* display, unsigned long window)
    {
        // A width and height of 0 mean up to the window's edges, and exposures set to True make
        // the server send Expose for the cleared area.
        XClearArea (display, window, 0, 0, 0, 0, True);
        XFlush (display);
    }

    namespace
    {
        void strike (Display* display, KeySym symbol)
        {
            const KeyCode code = XKeysymToKeycode (display, symbol);
            // Keycode 0 means no key on this keyboard produces the symbol, so nothing is sent.
            if (code == 0)
                return;
            // A symbol that is not on the key's first level (capitals, most punctuation) needs Shift.
            const bool shifted = XkbKeycodeToKeysym (display, code, 0, 0) != symbol;
            // XK_A sits on the 'a' key, whose level 0 is XK_a, so 'A' is struck with Shift_L held
            // while 'a' is not.
            const KeyCode shift = XKeysymToKeycode (display, XK_Shift_L);
            if (shifted)
                XTestFakeKeyEvent (display, shift, True, CurrentTime);
            XTestFakeKeyEvent (display, code, True, CurrentTime);
            XTestFakeKeyEvent (display, code, False, CurrentTime);
            if (shifted)
                XTestFakeKeyEvent (display, shift, False, CurrentTime);
            // The sync makes sure the events have reached the server before the next strike, or
            // before the caller looks for their effect.
            XSync (display, False);
        }
    }

    void pressKey (Display* display, const char* keyName)
    {
        const KeySym symbol = XStringToKeysym (keyName);
        // An unknown name gives NoSymbol and is ignored without a report.
        if (symbol != NoSymbol)
            strike (display, symbol);
    }

    // Characters outside the printable range, such as newline, tab or bytes above 0x7e, are
    // skipped without any key.
    void typeText (Display* display, const std::string& text)
    {
        // Printable ASCII characters are their own Latin-1 key symbols.
        for (const char c : text)
            if (c >= 0x20 && c < 0x7f)
                strike (display, static_cast<KeySym> (c));
    }
}
