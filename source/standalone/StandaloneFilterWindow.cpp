#include "standalone/StandaloneFilterWindow.h"

#include "standalone/StandaloneSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

StandaloneFilterWindow::StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                                                juce::PropertiesFile* settingsFile,
                                                juce::ApplicationCommandManager& commandManager)
    : juce::DocumentWindow (title, backgroundColour, minimiseButton | closeButton, false),
      settings (settingsFile),
      commands (commandManager)
{
    setSize (width, height);
    host = std::make_unique<StandaloneAudioHost> (settings);

    setUsingNativeTitleBar (true);
    setMenuBar (this);
    setApplicationCommandManagerToWatch (&commands);

    // Whatever editor the processor makes, shown at the window's content size.
    if (auto* processor = host->getProcessor())
        if (auto* editor = processor->createEditorIfNeeded())
            setContentOwned (editor, true);
    setContentComponentSize (width, height);

    setResizable (false, false);
    centreWithSize (getWidth(), getHeight());
    addToDesktop();
    setVisible (true);
    setResizeLimits (getWidth(), getHeight(), getWidth(), getHeight());

    restoreWindowStateFromString (settings != nullptr ? settings->getValue (StandaloneSettings::mainWindowPosKey) : juce::String());

    setWantsKeyboardFocus (true);
    if (auto* content = getContentComponent())
        content->grabKeyboardFocus();
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    host->stopPlaying();

    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent()))
    {
        host->getProcessor()->editorBeingDeleted (editor);
        clearContentComponent();
    }

    host.reset();

    setMenuBar (nullptr);
    if (settings != nullptr)
        settings->setValue (StandaloneSettings::mainWindowPosKey, getWindowStateAsString());
}

void StandaloneFilterWindow::closeButtonPressed()
{
    juce::JUCEApplicationBase::quit();
}

juce::StringArray StandaloneFilterWindow::getMenuBarNames()
{
    return { "Preference" };
}

juce::PopupMenu StandaloneFilterWindow::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    if (topLevelMenuIndex == 0)
        menu.addCommandItem (&commands, showAudioSettingsCommand);
    return menu;
}

void StandaloneFilterWindow::menuItemSelected (int, int)
{
    // The command manager performs the command.
}

juce::ApplicationCommandTarget* StandaloneFilterWindow::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void StandaloneFilterWindow::getAllCommands (juce::Array<juce::CommandID>& commandIDs)
{
    commandIDs.add (showAudioSettingsCommand);
}

void StandaloneFilterWindow::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == showAudioSettingsCommand)
        result.setInfo ("Audio Settings", {}, "Preference", 0);
}

bool StandaloneFilterWindow::perform (const InvocationInfo& info)
{
    if (info.commandID != showAudioSettingsCommand)
        return false;
    host->showAudioSettings();
    return true;
}
