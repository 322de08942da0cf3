/*
 * Opens an Xlib connection to a named display and acts on it as a window manager, a user and a
 * screenshot tool would. Window lookups walk the root's children and one level below them, keeping
 * only viewable windows; capture takes its size from geometry. Each XTEST input call flushes and
 * then sleeps, so the program sees one event before the next. Every method hands the one display
 * pointer to Xlib unchecked; connected() tells whether the constructor got one.
 */
#include "XSession.h"

#include "X11Windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace standalone_test
{
    namespace
    {
        // Windows come and go while the test looks at them: a request about one that has just
        // gone is not an error for the test.
        int ignoreErrors (Display*, XErrorEvent*) { return 0; }

        void pause (int milliseconds) { std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds)); }
    }

    XSession::XSession (const std::string& name)
    {
        // Set before connecting and for the whole process: a request on a vanished window then
        // just returns a failure status, checked below, instead of Xlib's default handler ending
        // the program.
        XSetErrorHandler (ignoreErrors);
        display = XOpenDisplay (name.c_str());
        // A window manager creates its protocol atoms before any program starts; the framework
        // only looks them up, and without them it cannot recognise a close request.
        if (display != nullptr)
            for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "_MOTIF_WM_HINTS" })
                XInternAtom (display, atom, False);
    }

    XSession::~XSession()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    std::vector<Window> XSession::windowsNamed (const std::string& title)
    {
        // A window manager puts each top-level window into a frame of its own, a child of the
        // root window.
        std::vector<Window> found;
        // Keeps a window only if it is viewable and its WM_NAME equals the title exactly; a
        // nameless or vanished window is skipped.
        const auto consider = [&] (Window window)
        {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
                return;
            // The title is read as bytes: the framework writes it as UTF-8, which the
            // Latin-1-only XFetchName refuses.
            XTextProperty name {};
            if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
                return;
            if (std::string (reinterpret_cast<const char*> (name.value), name.nitems) == title)
                found.push_back (window);
            XFree (name.value);
        };
        // Testing each top-level window and the windows inside it finds a client window both at
        // the top level, with no window manager, and as a frame's child, with one.
        for (const Window top : x11_windows::children (display, DefaultRootWindow (display)))
        {
            consider (top);
            for (const Window inner : x11_windows::children (display, top))
                consider (inner);
        }
        return found;
    }

    std::vector<Window> XSession::popupWindows()
    {
        return x11_windows::popupWindows (display);
    }

    std::optional<XSession::Geometry> XSession::geometry (Window window)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, window, &attributes) == 0)
            return std::nullopt;
        Window child = 0;
        Geometry g;
        // Translates the window's origin to root coordinates, which gives its screen position even
        // inside a frame; the result is unchecked, so a failure leaves x and y at 0.
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &g.x, &g.y, &child);
        g.width = attributes.width;
        g.height = attributes.height;
        return g;
    }

    std::optional<XSession::WindowFunctions> XSession::windowFunctions (Window window)
    {
        const Atom motifHints = XInternAtom (display, "_MOTIF_WM_HINTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display, window, motifHints, 0, 5, False, AnyPropertyType,
                                &type, &format, &count, &remaining, &data) != Success || data == nullptr)
            return std::nullopt;

        // flags, functions, decorations, ...; functions count when flag 1 is set.
        const auto* longs = reinterpret_cast<const unsigned long*> (data);
        std::optional<WindowFunctions> result;
        // Needs 32-bit items holding at least flags and functions; with bit 1 of flags clear the
        // result stays empty, as when the property is missing.
        if (format == 32 && count >= 2 && (longs[0] & 1u) != 0)
        {
            const unsigned long f = longs[1];
            // The bits fill the fields in declaration order: 4 move, 2 resize, 8 minimise, 32
            // close; functions 44 (32+8+4) gives all but resize.
            result = WindowFunctions { (f & 4u) != 0, (f & 2u) != 0, (f & 8u) != 0, (f & 32u) != 0 };
        }
        XFree (data);
        return result;
    }

    void XSession::moveTo (int x, int y)
    {
        // Screen -1 means XTEST's current screen. Without the flush, Xlib could keep the request
        // in its buffer through the pause, which is there to let the program see the pointer
        // arrive.
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XFlush (display);
        pause (150);
    }

    void XSession::click (int x, int y)
    {
        moveTo (x, y);
        // Button 1 is pressed, held for 100 ms and released, with each half flushed, so the
        // program sees a separate press and release.
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        pause (100);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        pause (150);
    }

    void XSession::pressEscape()
    {
        const KeyCode code = XKeysymToKeycode (display, XK_Escape);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XFlush (display);
        pause (50);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
        pause (100);
    }

    void XSession::focus (Window window)
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XFlush (display);
        pause (100);
    }

    // Builds the ICCCM close message: WM_PROTOCOLS carrying WM_DELETE_WINDOW and a timestamp. With
    // no event mask it goes to the client that created the window; nothing here waits, so callers
    // wait for the window to go.
    void XSession::requestClose (Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (display, window, False, NoEventMask, &event);
        XFlush (display);
    }

    void XSession::moveWindow (Window window, int x, int y)
    {
        // No pause follows, so the caller waits for the move to take effect.
        XMoveWindow (display, window, x, y);
        XFlush (display);
    }

    RgbImage XSession::capture (Window window)
    {
        const auto g = geometry (window);
        // A window whose attributes cannot be read yields an empty image; otherwise the whole
        // window is captured at its current size.
        return g.has_value() ? x11_windows::capture (display, window, 0, 0, g->width, g->height) : RgbImage {};
    }

    void XSession::requestRedraw (Window window)
    {
        x11_windows::requestRedraw (display, window);
    }
}
