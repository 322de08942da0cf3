#pragma once

// A client connection to the test's X server: finds top-level windows, reads what the window
// manager would (geometry, size hints), sends real input through the XTEST extension and the
// close request a window manager sends, and captures a window's pixels.

#include "RgbImage.h"

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;   // Xlib's display; its headers stay out of the tests (their macros clash)

namespace standalone_test
{
    using Window = unsigned long;

    class XSession
    {
    public:
        // Connect before starting the program under test: the connection prepares what a window
        // manager would have.
        explicit XSession (const std::string& display);
        ~XSession();

        XSession (const XSession&) = delete;
        XSession& operator= (const XSession&) = delete;

        bool connected() const noexcept { return display != nullptr; }

        struct Geometry { int x = 0, y = 0, width = 0, height = 0; };

        // Viewable top-level windows with this title (inside a window manager's frames too).
        std::vector<Window> windowsNamed (const std::string& title);
        // Viewable children of the root window that bypass the window manager (pop-up menus,
        // and a window manager's own).
        std::vector<Window> popupWindows();
        std::optional<Geometry> geometry (Window window);
        // What a window lets the window manager offer (its Motif hints): none when it says
        // nothing.
        struct WindowFunctions { bool move = false, resize = false, minimise = false, close = false; };
        std::optional<WindowFunctions> windowFunctions (Window window);

        // Mouse and keyboard through XTEST, at root coordinates.
        void moveTo (int x, int y);
        void click (int x, int y);
        void pressEscape();
        void focus (Window window);
        // The WM_DELETE_WINDOW request of a window manager's close button.
        void requestClose (Window window);
        // Asks for the window at another place, as a pager or a script does (a window manager
        // moves its frame).
        void moveWindow (Window window, int x, int y);

        RgbImage capture (Window window);
        // Asks the window's program to draw all of it again.
        void requestRedraw (Window window);

    private:
        _XDisplay* display = nullptr;
    };
}
