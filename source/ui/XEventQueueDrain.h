#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hands the framework the X events it has received but not yet handled, so that a window draws
// what a closed pop-up menu or dialog uncovered, and takes a click, without waiting for more
// input.
//
// The framework's X11 support (JUCE 7.0.5) handles X events only when its connection's socket
// turns readable. Its round trips to the server (the XSync after destroying a window, property
// reads) also read whatever events have arrived into Xlib's queue; those then wait, with the
// socket empty, until some later input arrives. Destroying a pop-up menu's window is such a round
// trip, and the Expose for what the menu covered is among the events it reads: the window keeps
// the menu's picture, and a click on a menu can likewise wait, until the mouse moves. Every
// 20 ms this looks whether Xlib holds events and, if so, runs the framework's own handler for
// the connection, as if the socket had turned readable.
//
// One per process, shared by the windows (SharedResourcePointer); on other systems it does
// nothing. Message thread.
class XEventQueueDrain final : private juce::Timer
{
public:
    XEventQueueDrain();
    ~XEventQueueDrain() override;

    static constexpr int intervalMs = 20;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (XEventQueueDrain)
};
