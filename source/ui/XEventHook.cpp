// The framework's X11 declarations (its window system, the Xlib functions it loads) come with
// its module header only when asked for before the first inclusion; elsewhere this asks nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/XEventHook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>

#if JUCE_LINUX || JUCE_BSD
namespace
{
    using NextEvent = juce::X11Symbols::XNextEvent;

    NextEvent frameworkNextEvent = nullptr;
    std::array<XEventHook::Observer, XEventHook::maxObservers> observers {};

    int nextEventObserved (::Display* display, XEvent* event)
    {
        const int result = frameworkNextEvent (display, event);
        for (const auto observer : observers)
            if (observer != nullptr)
                observer (event);
        return result;
    }
}
#endif

bool XEventHook::install()
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return false;
    auto* xlib = juce::X11Symbols::getInstance();
    if (xlib->xNextEvent != &nextEventObserved)
    {
        frameworkNextEvent = xlib->xNextEvent;
        xlib->xNextEvent = &nextEventObserved;
    }
    return true;
#else
    return false;
#endif
}

bool XEventHook::addObserver (Observer observer)
{
#if JUCE_LINUX || JUCE_BSD
    if (observer == nullptr || std::find (observers.begin(), observers.end(), observer) != observers.end())
        return observer != nullptr;
    const auto free = std::find (observers.begin(), observers.end(), nullptr);
    if (free == observers.end())
        return false;
    *free = observer;
    return true;
#else
    juce::ignoreUnused (observer);
    return false;
#endif
}

void XEventHook::removeObserver (Observer observer)
{
#if JUCE_LINUX || JUCE_BSD
    std::replace (observers.begin(), observers.end(), observer, Observer {});
#else
    juce::ignoreUnused (observer);
#endif
}
