#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hands the host the keys that the plug-in's window has no use for, so that the host's own keys
// (the space bar for its transport) work while the window has the keyboard focus and no text is
// being edited; the framework does the same on macOS, but not on Linux (JUCE 7.0.5).
//
// The framework takes the X input focus for its window on every click into it, and then keeps
// every key. A key press that reaches the window's top component unused (no focused control
// took it: a name field takes almost all, a drop-down its arrows and Return) is sent on to the
// window's parent window, the host's, as the X server would have reported it there, with its
// release after it. Only for a window inside another program's window; does nothing where X11 is
// not used. One per plug-in window (XEventHook sees the key events first). Message thread.
class HostKeyForwarder final : private juce::KeyListener
{
public:
    HostKeyForwarder();
    ~HostKeyForwarder() override;

    // The top component of the window (the one with the native window); none detaches.
    void attachTo (juce::Component* topComponent);

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    juce::Component::SafePointer<juce::Component> attached;

    JUCE_DECLARE_NON_COPYABLE (HostKeyForwarder)
};
