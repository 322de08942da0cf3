// The framework's X11 declarations (its window system, the Xlib functions it loads) come with
// its module header only when asked for before the first inclusion; elsewhere this asks nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/HostKeyForwarder.h"

#include "ui/XEventHook.h"

#include <array>
#include <atomic>

#if JUCE_LINUX || JUCE_BSD
namespace
{
    // X.h's KeyPress, a name the framework's headers take away (it is also a class of theirs).
    constexpr int keyPressType = 2;

    // The editors that forward; an editor may be deleted on a host's thread (see XEventHook).
    std::atomic<int> forwarders { 0 };

    // The event the framework is handling, when it is a key press: the framework hands the key
    // on to the components right after taking it.
    XKeyEvent pressBeingHandled {};
    bool pressPending = false;

    // Keys whose press went to the host, so that their release follows it.
    struct ForwardedKey
    {
        unsigned keycode = 0;
        ::Window from = 0;
    };
    std::array<ForwardedKey, 8> forwardedKeys {};

    // Sends a key event of the plug-in's window to its parent, as the server would have reported
    // it there had the plug-in's window not taken it; false where the window has no parent of
    // another program's (it is a top-level window).
    bool sendToParent (XKeyEvent event)
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
        if (display == nullptr)
            return false;
        auto* xlib = juce::X11Symbols::getInstance();
        juce::XWindowSystemUtilities::ScopedXLock lock;

        ::Window root = 0, parent = 0, child = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (xlib->xQueryTree (display, event.window, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            xlib->xFree (children);
        if (parent == 0 || parent == root)
            return false;

        int x = 0, y = 0;
        if (xlib->xTranslateCoordinates (display, event.window, parent, event.x, event.y, &x, &y, &child) == 0)
            return false;
        event.subwindow = event.window;
        event.window = parent;
        event.x = x;
        event.y = y;
        XEvent forwarded {};
        forwarded.xkey = event;
        const long mask = event.type == keyPressType ? KeyPressMask : KeyReleaseMask;
        const bool sent = xlib->xSendEvent (display, parent, True, mask, &forwarded) != 0;
        xlib->xFlush (display);
        return sent;
    }

    void observe (void* xEvent)
    {
        const auto& event = *static_cast<const XEvent*> (xEvent);
        pressPending = event.type == keyPressType;
        if (pressPending)
            pressBeingHandled = event.xkey;

        if (event.type != KeyRelease)
            return;
        for (auto& key : forwardedKeys)
            if (key.keycode == event.xkey.keycode && key.from == event.xkey.window)
            {
                key = {};
                sendToParent (event.xkey);
            }
    }

    void rememberForwarded (const XKeyEvent& press)
    {
        auto* slot = &forwardedKeys[0];
        for (auto& key : forwardedKeys)
            if (key.keycode == 0 || (key.keycode == press.keycode && key.from == press.window))
            {
                slot = &key;
                break;
            }
        *slot = { press.keycode, press.window };
    }
}
#endif

HostKeyForwarder::HostKeyForwarder()
{
#if JUCE_LINUX || JUCE_BSD
    ++forwarders;
#endif
}

HostKeyForwarder::~HostKeyForwarder()
{
    attachTo (nullptr);
#if JUCE_LINUX || JUCE_BSD
    if (--forwarders == 0)
        XEventHook::removeObserver (&observe);
#endif
}

void HostKeyForwarder::attachTo (juce::Component* topComponent)
{
    if (attached.getComponent() != topComponent)
    {
        if (attached != nullptr)
            attached->removeKeyListener (this);
        attached = topComponent;
        if (topComponent != nullptr)
            topComponent->addKeyListener (this);
    }
#if JUCE_LINUX || JUCE_BSD
    // The hook needs the framework's X connection, which may come after the first attaching.
    if (attached != nullptr && XEventHook::install())
        XEventHook::addObserver (&observe);
#endif
}

bool HostKeyForwarder::keyPressed (const juce::KeyPress&, juce::Component*)
{
#if JUCE_LINUX || JUCE_BSD
    auto* peer = attached != nullptr ? attached->getPeer() : nullptr;
    if (! pressPending || peer == nullptr || pressBeingHandled.window != reinterpret_cast<::Window> (peer->getNativeHandle()))
        return false;
    pressPending = false;
    if (! sendToParent (pressBeingHandled))
        return false;
    rememberForwarded (pressBeingHandled);
    return true;
#else
    return false;
#endif
}
