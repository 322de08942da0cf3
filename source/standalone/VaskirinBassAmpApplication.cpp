#include "standalone/VaskirinBassAmpApplication.h"

#include "standalone/StandaloneSettings.h"

const juce::String VaskirinBassAmpApplication::getApplicationName() { return "VaskirinBassAmp"; }
const juce::String VaskirinBassAmpApplication::getApplicationVersion() { return "1.0.8"; }

// A second start ends at once; the running instance is left as it is, whatever the second
// command line asks (the quit switch included).
bool VaskirinBassAmpApplication::moreThanOneInstanceAllowed() { return false; }
void VaskirinBassAmpApplication::anotherInstanceStarted (const juce::String&) {}

void VaskirinBassAmpApplication::initialise (const juce::String& commandLine)
{
    applicationProperties = std::make_unique<juce::ApplicationProperties>();
    applicationProperties->setStorageParameters (StandaloneSettings::options (getApplicationName()));

    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    mainWindow = std::make_unique<StandaloneFilterWindow> ("Orvalt Vaskirin Bass Amp", juce::Colours::black,
                                                           applicationProperties->getUserSettings(), commandManager);

    commandManager.setFirstCommandTarget (mainWindow.get());
    commandManager.registerAllCommandsForTarget (this);
    commandManager.registerAllCommandsForTarget (mainWindow.get());

    mainWindow->menuItemsChanged();

    quitAfterSwitch.start (commandLine);
}

void VaskirinBassAmpApplication::shutdown()
{
    quitAfterSwitch.cancel();
    // The window saves the processor state before the processor goes, then the device setup and
    // its position; releasing the properties writes what is still unsaved.
    mainWindow.reset();
    applicationProperties.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void VaskirinBassAmpApplication::systemRequestedQuit()
{
    quit();
}

START_JUCE_APPLICATION (VaskirinBassAmpApplication)
