/*
 * Opens its own Xlib connection, checks for XTest, creates a black top-level window at the root's
 * origin and waits for the server to confirm it is mapped; every other method then works on that
 * window through the same connection. Pointer and button input goes through XTest in root
 * coordinates. Keys, captures and pop-up queries are passed to the x11_windows helpers. Key events
 * are drained from the connection's queue only when asked for. The constructor records the first
 * failure in failure and returns early, and the destructor releases only what was created.
 */
#include "X11HostWindow.h"

#include "X11Windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
    // Xlib's default handler ends the process on any error; a plug-in window on a server
    // without a window manager may see harmless ones (focus or property requests nobody
    // answers), so they are only reported. The plug-in's framework installs its own handler
    // while it is loaded.
    int reportError (Display*, XErrorEvent* event)
    {
        // Printing and returning 0 lets Xlib carry on; the request and minor codes identify which
        // call the server refused.
        std::fprintf (stderr, "X error %d (request %d.%d)\n", event->error_code, event->request_code, event->minor_code);
        return 0;
    }
}

X11HostWindow::X11HostWindow (const std::string& displayName, int width, int height)
{
    // XInitThreads only takes effect as the first Xlib call in the process, so it runs before the
    // display is opened.
    XInitThreads();   // the plug-in talks to the same server from its own threads
    // The handler applies to the whole process, not to one connection, so it also covers
    // connections opened later.
    XSetErrorHandler (&reportError);

    // On failure display stays null, isOpen() stays false and the destructor does nothing.
    display = XOpenDisplay (displayName.c_str());
    if (display == nullptr)
    {
        failure = "cannot open display " + displayName;
        return;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Without XTest the fake input calls cannot work, so construction stops here with the
    // connection open and window still 0.
    if (! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
    {
        failure = "the X server has no XTest extension";
        return;
    }

    // A window manager creates these atoms; toolkits look them up only if they exist and then
    // ask for properties with them, which a bare server refuses (BadAtom) when they do not.
    for (const char* name : { "WM_STATE", "WM_CHANGE_STATE", "WM_TAKE_FOCUS", "_NET_WM_PING", "_NET_WM_STATE",
                              "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE",
                              "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS" })
        XInternAtom (display, name, False);

    screen = DefaultScreen (display);
    const Window root = RootWindow (display, screen);
    window = XCreateSimpleWindow (display, root, 0, 0, static_cast<unsigned> (width), static_cast<unsigned> (height), 0,
                                  BlackPixel (display, screen), BlackPixel (display, screen));
    XStoreName (display, window, "Plug-in host");
    Atom deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols (display, window, &deleteWindow, 1);
    // StructureNotifyMask is needed for the MapNotify awaited below; the key masks feed
    // takeKeyEvents.
    XSelectInput (display, window, StructureNotifyMask | KeyPressMask | KeyReleaseMask);
    XMapRaised (display, window);
    // Flush so the map request reaches the server before polling for its confirmation.
    XFlush (display);

    // Nobody else maps it: wait for the server to confirm.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    for (;;)
    {
        XEvent event;
        // XCheckTypedWindowEvent does not block and removes only the matching event, leaving key
        // events queued for takeKeyEvents.
        if (XCheckTypedWindowEvent (display, window, MapNotify, &event))
            break;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            failure = "the host window was not mapped";
            break;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

X11HostWindow::~X11HostWindow()
{
    if (display == nullptr)
        return;
    // window is 0 when the XTest check failed before the window was created.
    if (window != 0)
        XDestroyWindow (display, window);
    XCloseDisplay (display);
}

void X11HostWindow::resize (int width, int height)
{
    // XSync waits until the server has handled the resize, so a following geometry() or capture()
    // sees the new size.
    XResizeWindow (display, window, static_cast<unsigned> (width), static_cast<unsigned> (height));
    XSync (display, False);
}

unsigned long X11HostWindow::childWindow() const
{
    const auto children = x11_windows::children (display, window);
    // children() lists bottom first, so the last entry is the topmost; 0 when the host window has
    // no children or the query fails.
    return children.empty() ? 0 : children.back();
}

X11HostWindow::Geometry X11HostWindow::geometry (unsigned long someWindow) const
{
    XWindowAttributes attributes {};
    // A zero id, or a window the server no longer knows, gives the default Geometry: all zeros and
    // not viewable. x and y are relative to the window's parent.
    if (someWindow == 0 || XGetWindowAttributes (display, someWindow, &attributes) == 0)
        return {};
    return { attributes.x, attributes.y, attributes.width, attributes.height, attributes.map_state == IsViewable };
}

void X11HostWindow::movePointer (int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTestFakeMotionEvent on a screen takes root-window coordinates, so the host-window point is
    // translated to the root first.
    XTranslateCoordinates (display, window, RootWindow (display, screen), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, screen, rootX, rootY, CurrentTime);
    XSync (display, False);
}

void X11HostWindow::pressButton()
{
    // Button 1 is the primary button, and the press goes to the window under the pointer, so
    // movePointer comes first.
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XSync (display, False);
}

void X11HostWindow::releaseButton()
{
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XSync (display, False);
}

void X11HostWindow::pressKey (const char* keyName)
{
    x11_windows::pressKey (display, keyName);
}

void X11HostWindow::typeText (const std::string& text)
{
    x11_windows::typeText (display, text);
}

void X11HostWindow::takeFocus()
{
    // With RevertToParent the focus passes to the parent if the host window becomes unviewable;
    // the sync makes the change take effect before the next faked key.
    XSetInputFocus (display, window, RevertToParent, CurrentTime);
    XSync (display, False);
}

std::vector<std::string> X11HostWindow::takeKeyEvents()
{
    std::vector<std::string> events;
    XEvent event;
    while (XCheckWindowEvent (display, window, KeyPressMask | KeyReleaseMask, &event))
    {
        // Index 0 is the key's unshifted symbol, so an 'A' from typeText arrives as press Shift_L,
        // press a, release a, release Shift_L.
        const char* name = XKeysymToString (XLookupKeysym (&event.xkey, 0));
        events.push_back (std::string (event.type == KeyPress ? "press " : "release ") + (name != nullptr ? name : "?"));
    }
    return events;
}

RgbImage X11HostWindow::capture() const
{
    // Only the width and height are used here; the position comes from translating the window's
    // origin to the root.
    const Geometry area = geometry (window);
    const Window root = RootWindow (display, screen);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates (display, window, root, 0, 0, &rootX, &rootY, &child);
    // Reading from the root rather than the host window returns what the screen shows there,
    // including the plug-in's child window and any pop-up lying over the area.
    return x11_windows::capture (display, root, rootX, rootY, area.width, area.height);
}

std::vector<unsigned long> X11HostWindow::popupWindows() const
{
    return x11_windows::popupWindows (display);
}

void X11HostWindow::requestRedraw (unsigned long someWindow)
{
    x11_windows::requestRedraw (display, someWindow);
}
