// The framework's X11 declarations (its window system, the Xlib functions it loads) come with
// its module header only when asked for before the first inclusion; elsewhere this asks nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "standalone/UnmovedWindowConfigureFilter.h"

#include "ui/XEventHook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

#if JUCE_LINUX || JUCE_BSD
namespace
{
    // Where a window was on the screen, and how large, when its last ConfigureNotify came.
    struct ScreenPlace
    {
        ::Window window = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0;

        bool sameAs (const ScreenPlace& other) const noexcept
        {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };

    std::vector<ScreenPlace> lastPlaces;

    bool isTitleBarWindow (::Window window)
    {
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i); reinterpret_cast<::Window> (peer->getNativeHandle()) == window)
                return (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) != 0;
        return false;
    }

    // The window's place now, asked of the server (as the framework reads it).
    bool readPlace (::Display* display, ::Window window, ScreenPlace& place)
    {
        auto* xlib = juce::X11Symbols::getInstance();
        juce::XWindowSystemUtilities::ScopedXLock lock;
        ::Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned border = 0, depth = 0;
        place.window = window;
        return xlib->xGetGeometry (display, window, &root, &x, &y, &place.width, &place.height, &border, &depth) != 0
            && xlib->xTranslateCoordinates (display, window, root, 0, 0, &place.x, &place.y, &child) != 0;
    }

    void observe (void* xEvent)
    {
        auto& event = *static_cast<XEvent*> (xEvent);
        // A restack reports the sibling it went above; such events are left to the framework.
        if (event.type != ConfigureNotify || event.xconfigure.event != event.xconfigure.window || event.xconfigure.above != None)
            return;
        const auto window = event.xconfigure.window;
        if (! isTitleBarWindow (window))
            return;

        ScreenPlace now;
        if (! readPlace (event.xconfigure.display, window, now))
            return;
        auto last = std::find_if (lastPlaces.begin(), lastPlaces.end(), [window] (const ScreenPlace& p) { return p.window == window; });
        if (last == lastPlaces.end())
        {
            lastPlaces.push_back (now);
            return;
        }
        const bool unmoved = last->sameAs (now);
        *last = now;
        if (! unmoved)
            return;

        XGravityEvent gravity {};
        gravity.type = GravityNotify;
        gravity.serial = event.xconfigure.serial;
        gravity.send_event = event.xconfigure.send_event;
        gravity.display = event.xconfigure.display;
        gravity.event = window;
        gravity.window = window;
        gravity.x = event.xconfigure.x;
        gravity.y = event.xconfigure.y;
        event.xgravity = gravity;
    }
}
#endif

UnmovedWindowConfigureFilter::UnmovedWindowConfigureFilter()
{
#if JUCE_LINUX || JUCE_BSD
    active = XEventHook::install() && XEventHook::addObserver (&observe);
#endif
}

UnmovedWindowConfigureFilter::~UnmovedWindowConfigureFilter()
{
#if JUCE_LINUX || JUCE_BSD
    if (active)
        XEventHook::removeObserver (&observe);
    lastPlaces.clear();
#endif
}
