// The framework's X11 declarations (its window system, the Xlib functions it loads) come with
// its module header only when asked for before the first inclusion; elsewhere this asks nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/XEventQueueDrain.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

XEventQueueDrain::XEventQueueDrain()
{
#if JUCE_LINUX || JUCE_BSD
    startTimer (intervalMs);
#endif
}

XEventQueueDrain::~XEventQueueDrain()
{
    stopTimer();
}

void XEventQueueDrain::timerCallback()
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    auto* xlib = juce::X11Symbols::getInstance();
    int queued = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = xlib->xEventsQueued (display, QueuedAlready);   // no I/O
    }
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (xlib->xConnectionNumber (display));
#endif
}
