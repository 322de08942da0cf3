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
    configureFilter = std::make_unique<UnmovedWindowConfigureFilter>();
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

// The content's size is fixed. A native window can leave the client area smaller once it shows:
// Wine without a window manager puts back the outer size the window was first given, before its
// frame was known, which cuts the editor at the right and bottom. The size is set again after the
// event that changed it (not from inside it, where the framework ignores new bounds); a few times
// at most, so that a window manager insisting on another size is not fought.
void StandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    auto* content = getContentComponent();
    if (content != nullptr && isOnDesktop() && (content->getWidth() != width || content->getHeight() != height)
        && sizeCorrections < maxSizeCorrections)
    {
        ++sizeCorrections;
        juce::MessageManager::callAsync ([window = juce::Component::SafePointer<StandaloneFilterWindow> (this)]
        {
            if (window == nullptr)
                return;
            window->setContentComponentSize (width, height);
            // The native window keeps the pixels drawn at the smaller size and asks only for the
            // strips it gained: the whole content is drawn again now.
            window->repaint();
            if (auto* peer = window->getPeer())
                peer->performAnyPendingRepaintsNow();
        });
    }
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
