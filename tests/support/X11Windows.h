#pragma once

// Queries on an X display shared by the tests' X clients (the plug-in host window, the
// standalone application's test). Xlib's headers stay out of the tests (their macros clash), so
// windows are passed as their ids.

#include "RgbImage.h"

#include <vector>

struct _XDisplay;

namespace x11_windows
{
    // The children of a window, bottom of the stacking order first.
    std::vector<unsigned long> children (_XDisplay* display, unsigned long window);

    // What the server shows in an area of a window (or of the root window: the screen).
    // Empty when the area cannot be read.
    RgbImage capture (_XDisplay* display, unsigned long window, int x, int y, int width, int height);
}
