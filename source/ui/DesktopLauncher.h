#pragma once

#include <juce_core/juce_core.h>

// Hands a document or a web address to the desktop (the user manual, the maker's website). The
// window holds one through this interface, so that tests can give it a recorder and launch
// nothing. Message thread.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Opens a file with the system's default application; whether that was started.
    virtual bool openFile (const juce::File& file) = 0;
    // Opens an address in the default browser; whether that was started.
    virtual bool openAddress (const juce::URL& address) = 0;
};
