#pragma once

// Lets the window's own code look at each X event the framework takes from its connection, and
// change it, before the framework handles it.
//
// The framework's X11 support (JUCE 7.0.5) calls Xlib through a table of functions it loads at
// run time, and takes every event it handles with the table's XNextEvent. install puts a function
// of ours in that place, which calls the framework's and then each observer. The table is one
// per process (one per copy of the framework: a host's other plug-ins have their own), so the
// observers see the events of every window of ours. On other systems install does nothing and
// reports false. Message thread; observers may be removed from another thread.
class XEventHook final
{
public:
    // Gets the event (an XEvent*) just taken, and may change it.
    using Observer = void (*) (void* xEvent);

    // Once the framework has its X connection; true where the hook is in place (again, after
    // the framework made its table anew).
    static bool install();

    // Each observer is kept once; there are places for maxObservers.
    static constexpr int maxObservers = 4;
    static bool addObserver (Observer observer);
    static void removeObserver (Observer observer);
};
