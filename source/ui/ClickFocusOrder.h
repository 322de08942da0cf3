#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Lets the control a click gives the keyboard focus keep it, when the click also brings the
// keyboard focus back to the window: a plug-in's window in a host, after the host, the window
// manager or a closed pop-up menu had it.
//
// On every button press the framework (JUCE 7.0.5, X11) takes the X input focus for its window,
// and then hands the press to the control under it, which takes the keyboard focus (a text
// field). The FocusIn that the first step causes is handled only after the press, and a window
// that had lost the focus then gives it back to the control that had it before: the click's
// choice is undone, and typed keys go to that other control (in a host under a window manager,
// which focuses the host's window on each click, every time). Attached to the window's top
// component, this handles the FocusIn and FocusOut events of its own window that are waiting when
// a press brings the window to the front, before the press reaches the control, as other systems
// deliver them. Does nothing where X11 is not used. Message thread.
class ClickFocusOrder final : private juce::ComponentListener
{
public:
    ClickFocusOrder() = default;
    ~ClickFocusOrder() override;

    // The top component of the window (the one with the native window); none detaches.
    void attachTo (juce::Component* topComponent);

private:
    void componentBroughtToFront (juce::Component& component) override;

    juce::Component::SafePointer<juce::Component> attached;

    JUCE_DECLARE_NON_COPYABLE (ClickFocusOrder)
};
