// The framework's X11 declarations (its window system, the Xlib functions it loads) come with
// its module header only when asked for before the first inclusion; elsewhere this asks nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/ClickFocusOrder.h"

#include <algorithm>
#include <vector>

ClickFocusOrder::~ClickFocusOrder()
{
    attachTo (nullptr);
}

void ClickFocusOrder::attachTo (juce::Component* topComponent)
{
    if (attached.getComponent() == topComponent)
        return;
    if (attached != nullptr)
        attached->removeComponentListener (this);
    attached = topComponent;
    if (topComponent != nullptr)
        topComponent->addComponentListener (this);
}

void ClickFocusOrder::componentBroughtToFront (juce::Component& component)
{
#if JUCE_LINUX || JUCE_BSD
    // The framework raises the window for each press with the pressed button already noted.
    if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;
    auto* peer = component.getPeer();
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (peer == nullptr || windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    auto* display = windowSystem->getDisplay();
    auto* xlib = juce::X11Symbols::getInstance();
    const auto window = reinterpret_cast<::Window> (peer->getNativeHandle());
    std::vector<XEvent> focusEvents;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        for (const int type : { FocusOut, FocusIn })
        {
            XEvent event;
            while (xlib->xCheckTypedWindowEvent (display, window, type, &event))
                focusEvents.push_back (event);
        }
    }
    // In the order they came (one focus change: its FocusOut before its FocusIn).
    std::stable_sort (focusEvents.begin(), focusEvents.end(), [] (const XEvent& a, const XEvent& b) { return a.xany.serial < b.xany.serial; });

    // The framework's own handling of each. Its X11 peer class is private to it; ComponentPeer
    // is that class's first base, so the peer's address is the one its handler expects.
    for (auto& event : focusEvents)
        windowSystem->handleWindowMessage (reinterpret_cast<juce::LinuxComponentPeer*> (peer), event);
#else
    juce::ignoreUnused (component);
#endif
}
