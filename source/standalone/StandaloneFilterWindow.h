#pragma once

#include "standalone/StandaloneAudioHost.h"
#include "standalone/UnmovedWindowConfigureFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The standalone application's one window: the processor's editor below a menu bar with the
// single menu "Preference" and its command "Audio Settings". Not resizable; it owns the audio
// host, and its position is kept in the settings file. Message thread only.
class StandaloneFilterWindow final : public juce::DocumentWindow,
                                     public juce::MenuBarModel,
                                     public juce::ApplicationCommandTarget
{
public:
    enum CommandIDs
    {
        showAudioSettingsCommand = 0x30000
    };

    // The content size.
    static constexpr int width = 800;
    static constexpr int height = 600;

    // settings: the settings file, or none. commandManager: the application's, which holds the
    // menu's command.
    StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                            juce::PropertiesFile* settings, juce::ApplicationCommandManager& commandManager);
    ~StandaloneFilterWindow() override;

    void closeButtonPressed() override;
    void resized() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    StandaloneAudioHost& getHost() noexcept { return *host; }

private:
    static constexpr int maxSizeCorrections = 3;

    juce::PropertiesFile* const settings;
    juce::ApplicationCommandManager& commands;
    std::unique_ptr<StandaloneAudioHost> host;
    // From the window's first showing: a drop-down's menu stays open when the window manager
    // only confirms the window's place.
    std::unique_ptr<UnmovedWindowConfigureFilter> configureFilter;
    int sizeCorrections = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneFilterWindow)
};
