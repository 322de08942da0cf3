#pragma once

#include "RgbImage.h"

#include <string>
#include <vector>

// The host's side of a plug-in window on an X display: a top-level window at the screen's
// origin that the plug-in's editor is attached to, real mouse input through the XTest
// extension, and screen captures. It has its own connection to the display, used only from the
// thread that created it. A bare X server has no window manager, so the window maps itself and
// carries the properties a managed window would get (name, delete protocol); an X error ends
// nothing (Xlib's default handler would end the process).
class X11HostWindow final
{
public:
    X11HostWindow (const std::string& displayName, int width, int height);
    ~X11HostWindow();

    X11HostWindow (const X11HostWindow&) = delete;
    X11HostWindow& operator= (const X11HostWindow&) = delete;

    bool isOpen() const { return window != 0; }
    const std::string& error() const { return failure; }
    unsigned long handle() const { return window; }

    void resize (int width, int height);

    struct Geometry
    {
        int x = 0, y = 0, width = 0, height = 0;
        bool viewable = false;
    };

    // The plug-in's window: the topmost child of the host window, 0 when there is none.
    unsigned long childWindow() const;
    Geometry geometry (unsigned long someWindow) const;

    // Mouse input through the server, as from a real device; points in host-window coordinates.
    void movePointer (int x, int y);
    void pressButton();
    void releaseButton();
    // Keyboard input through the server to the window with the input focus
    // (x11_windows::pressKey and typeText).
    void pressKey (const char* keyName);
    void typeText (const std::string& text);

    // The host takes the keyboard focus for its own window, as a host does when its window is
    // used (and a window manager when the window is clicked).
    void takeFocus();
    // The key events that reached the host window since the last call, oldest first, as
    // "press NAME" or "release NAME" with the key's X name ("space", "Down").
    std::vector<std::string> takeKeyEvents();

    // What the screen shows over the host window's area.
    RgbImage capture() const;

    // The windows on the screen that bypass the window manager (x11_windows::popupWindows).
    std::vector<unsigned long> popupWindows() const;

    // Asks the program behind a window (the plug-in's) to draw all of it again.
    void requestRedraw (unsigned long someWindow);

private:
    struct _XDisplay* display = nullptr;
    unsigned long window = 0;
    int screen = 0;
    std::string failure;
};
