#pragma once

#include "ui/DesktopLauncher.h"

// The desktop's own launcher: the file's default application and the default browser.
class SystemDesktopLauncher final : public DesktopLauncher
{
public:
    bool openFile (const juce::File& file) override;
    bool openAddress (const juce::URL& address) override;
};
