#pragma once

#include "standalone/QuitAfterSwitch.h"
#include "standalone/StandaloneFilterWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The standalone application: one instance at a time, one window, the settings file. The
// framework's application class is already a command target; its own commands (quit) are
// registered before the window's.
class VaskirinBassAmpApplication final : public juce::JUCEApplication
{
public:
    VaskirinBassAmpApplication() = default;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    void initialise (const juce::String& commandLine) override;
    // Also runs, with nothing created, when a second instance ends at once.
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    juce::ApplicationCommandManager commandManager;
    std::unique_ptr<juce::ApplicationProperties> applicationProperties;
    juce::LookAndFeel_V3 lookAndFeel;
    std::unique_ptr<StandaloneFilterWindow> mainWindow;
    QuitAfterSwitch quitAfterSwitch;
};
