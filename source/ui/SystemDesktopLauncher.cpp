#include "ui/SystemDesktopLauncher.h"

bool SystemDesktopLauncher::openFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
   #if JUCE_LINUX || JUCE_BSD
    // The desktop's opener gets the path as one argument. The framework's own way goes through
    // a shell, which reads quotes, $ and backticks in the path, and runs a document that has the
    // execute bit (every file on a FAT or NTFS mount) instead of opening it.
    juce::ChildProcess opener;
    return opener.start (juce::StringArray { "xdg-open", file.getFullPathName() }, 0);
   #else
    return file.startAsProcess();
   #endif
}

bool SystemDesktopLauncher::openAddress (const juce::URL& address)
{
    return address.launchInDefaultBrowser();
}
