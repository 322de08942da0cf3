#pragma once

// Queries on an X display shared by the tests' X clients (the plug-in host window, the
// standalone application's test). Xlib's headers stay out of the tests (their macros clash), so
// windows are passed as their ids.

#include "RgbImage.h"

#include <string>
#include <vector>

struct _XDisplay;

namespace x11_windows
{
    // The children of a window, bottom of the stacking order first.
    std::vector<unsigned long> children (_XDisplay* display, unsigned long window);

    // Viewable top-level windows that bypass the window manager: the framework's pop-up menus
    // and tooltips, and a window manager's own.
    std::vector<unsigned long> popupWindows (_XDisplay* display);

    // What the server shows in an area of a window (or of the root window: the screen).
    // Empty when the area cannot be read.
    RgbImage capture (_XDisplay* display, unsigned long window, int x, int y, int width, int height);

    // Asks the window's program to draw all of it again, as the server asks when a window
    // comes back into view: an Expose event for the whole window. A window without a background
    // (the framework's) keeps its pixels until its program draws.
    void requestRedraw (_XDisplay* display, unsigned long window);

    // Keyboard input through the XTest extension, as from a real keyboard, to whichever window
    // has the input focus. A key by its X name ("Return", "BackSpace", "Left"); text of printable
    // ASCII characters, with Shift held where the keyboard needs it.
    void pressKey (_XDisplay* display, const char* keyName);
    void typeText (_XDisplay* display, const std::string& text);
}
