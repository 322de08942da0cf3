// The framework's X11 declarations (its window system, the Xlib functions it loads) come with
// its module header only when asked for before the first inclusion; elsewhere this asks nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/XEventHook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

#if JUCE_LINUX || JUCE_BSD
namespace
{
    using NextEvent = juce::X11Symbols::XNextEvent;

    NextEvent frameworkNextEvent = nullptr;
    // Atomic: a plug-in's window can be deleted on the host's thread while the framework's own
    // message thread takes events.
    std::array<std::atomic<XEventHook::Observer>, XEventHook::maxObservers> observers {};

    int nextEventObserved (::Display* display, XEvent* event)
    {
        const int result = frameworkNextEvent (display, event);
        for (const auto& slot : observers)
            if (const auto observer = slot.load (std::memory_order_acquire))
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
    if (observer == nullptr)
        return false;
    for (const auto& slot : observers)
        if (slot.load (std::memory_order_acquire) == observer)
            return true;
    for (auto& slot : observers)
    {
        Observer empty = nullptr;
        if (slot.compare_exchange_strong (empty, observer, std::memory_order_acq_rel))
            return true;
    }
    return false;
#else
    juce::ignoreUnused (observer);
    return false;
#endif
}

void XEventHook::removeObserver (Observer observer)
{
#if JUCE_LINUX || JUCE_BSD
    for (auto& slot : observers)
    {
        Observer expected = observer;
        slot.compare_exchange_strong (expected, nullptr, std::memory_order_acq_rel);
    }
#else
    juce::ignoreUnused (observer);
#endif
}
