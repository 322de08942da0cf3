#pragma once

// Keeps a pop-up menu open when the window manager confirms the application window's place
// without moving or resizing it.
//
// The framework (JUCE 7.0.5) closes the pop-up menus over a window with a native title bar on
// every ConfigureNotify of that window, a handling meant for a drag of the title bar. Such events
// also come when nothing moved: after three seconds without drawing the framework lets its
// window image go, and when it next draws it makes a new one and sets the window's bounds again;
// a window manager answers every such request with a ConfigureNotify (ICCCM 4.1.5), also when
// the window stays where it is. So a click on a drop-down after a pause opened its menu, the
// click's drawing made the request, and the answer closed the menu before it was seen.
//
// While an object lives, a ConfigureNotify that leaves a title-bar window where it was and as
// large as it was is handled as the framework handles a GravityNotify: it reads the window's
// bounds and border again, and closes nothing. A window that moved or changed size still closes
// its menus. One per application window (XEventHook); does nothing where X11 is not used.
// Message thread.
class UnmovedWindowConfigureFilter final
{
public:
    UnmovedWindowConfigureFilter();
    ~UnmovedWindowConfigureFilter();

    UnmovedWindowConfigureFilter (const UnmovedWindowConfigureFilter&) = delete;
    UnmovedWindowConfigureFilter& operator= (const UnmovedWindowConfigureFilter&) = delete;

    bool isActive() const noexcept { return active; }

private:
    bool active = false;
};
