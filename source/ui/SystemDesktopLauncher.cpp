#include "ui/SystemDesktopLauncher.h"

bool SystemDesktopLauncher::openFile (const juce::File& file)
{
    return file.existsAsFile() && file.startAsProcess();
}

bool SystemDesktopLauncher::openAddress (const juce::URL& address)
{
    return address.launchInDefaultBrowser();
}
