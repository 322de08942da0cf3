/*
 * Ties the processor, the device manager and the processor player together, and keeps their state
 * in the settings file. Construction registers the player for audio and MIDI, opens the device
 * from its saved setup and restores the processor state. Only then does it hand the processor to
 * the player, so the restored state is in place before the first block. Teardown goes the other
 * way. It closes the settings dialog, saves state while the processor exists, empties the player
 * before deleting the processor, saves the device setup and unregisters the player.
 */
#include "standalone/StandaloneAudioHost.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "standalone/FilterStateText.h"
#include "standalone/StandaloneSettings.h"

namespace
{
    // Stereo in and out, used for the device, the processor's first layout and the settings
    // selector's limits.
    constexpr int deviceChannels = 2;
    constexpr double initialSampleRate = 44100.0;
    // Only the processor's first layout; the player prepares it with the device's own values.
    constexpr int initialBlockSize = 512;
}

StandaloneAudioHost::StandaloneAudioHost (juce::PropertiesFile* settingsFile,
                                          std::unique_ptr<juce::AudioIODeviceType> deviceType)
    : settings (settingsFile)
{
    // Without a device type the manager offers the platform's default kinds.
    if (deviceType != nullptr)
        deviceManager.addAudioDeviceType (std::move (deviceType));

    createStandaloneProcessor();

    deviceManager.addAudioCallback (&player);
    // An empty identifier registers the player for MIDI from every enabled input.
    deviceManager.addMidiInputDeviceCallback ({}, &player);

    restoreDeviceState();
    restoreProcessorState();

    // The player reshapes the processor to the device's channel counts and prepares it.
    player.setProcessor (processor.get());
}

StandaloneAudioHost::~StandaloneAudioHost()
{
    closeAudioSettings();   // its device selector watches the device manager

    // Saved before stopPlaying and reset, since getStateInformation needs the live processor.
    saveProcessorState();
    stopPlaying();
    // Deleted only after stopPlaying has taken it out of the player.
    processor.reset();
    saveDeviceState();

    // The player is destroyed before deviceManager (members go in reverse order), so it is
    // unregistered here first.
    deviceManager.removeAudioCallback (&player);
    deviceManager.removeMidiInputDeviceCallback ({}, &player);
}

void StandaloneAudioHost::createStandaloneProcessor()
{
    // The player lets go of the old processor before the assignment below deletes it.
    stopPlaying();
    processor = std::make_unique<VaskirinBassAmpAudioProcessor>();
    // The next new plug-in's type (read by the processor's base constructor) and the type the
    // program was loaded as, as the framework's factory call sets them.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    processor->setPlayConfigDetails (deviceChannels, deviceChannels, initialSampleRate, initialBlockSize);
}

void StandaloneAudioHost::restoreDeviceState()
{
    // A missing key or settings file gives null, and initialise then opens the default device. The
    // final true makes it fall back to the default when the saved device fails.
    const auto saved = settings != nullptr ? settings->getXmlValue (StandaloneSettings::audioDeviceStateKey) : nullptr;
    // A device that cannot be opened leaves the application without audio; nothing is shown.
    [[maybe_unused]] const auto error = deviceManager.initialise (deviceChannels, deviceChannels, saved.get(), true);
}

void StandaloneAudioHost::saveDeviceState()
{
    if (settings == nullptr)
        return;
    const auto state = deviceManager.createStateXml();
    settings->setValue (StandaloneSettings::audioDeviceStateKey, state.get());
    // Written now rather than after the settings file's save delay.
    settings->saveIfNeeded();
}

void StandaloneAudioHost::restoreProcessorState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    juce::MemoryBlock state;
    // When decode refuses the text, setStateInformation is skipped and the processor keeps its
    // defaults.
    if (FilterStateText::decode (settings->getValue (StandaloneSettings::filterStateKey), state))
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

void StandaloneAudioHost::saveProcessorState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    settings->setValue (StandaloneSettings::filterStateKey, FilterStateText::encode (state));
    settings->saveIfNeeded();
}

void StandaloneAudioHost::stopPlaying()
{
    player.setProcessor (nullptr);
}

void StandaloneAudioHost::showAudioSettings()
{
    // The SafePointer becomes null once the dialog deletes itself, so a dismissed dialog is built
    // afresh.
    if (auto* open = audioSettingsDialog.getComponent())
    {
        open->toFront (true);
        return;
    }

    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (deviceManager,
                                                                          0, deviceChannels,
                                                                          0, deviceChannels,
                                                                          false, false, false, false);
    selector->setSize (500, 400);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (selector.release());
    options.dialogTitle = "Audio Settings";
    options.dialogBackgroundColour = juce::Colour::fromRGB (240, 240, 240);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    // Modal without a nested loop: the dialog deletes itself when dismissed, and the callback
    // saves the device setup then, unless the host has gone first.
    auto* dialog = options.launchAsync();
    audioSettingsDialog = dialog;
    // The weak reference is null once the host is destroyed, so a late dismissal saves nothing.
    juce::ModalComponentManager::getInstance()->attachCallback (dialog,
        juce::ModalCallbackFunction::create ([host = juce::WeakReference<StandaloneAudioHost> (this)] (int)
        {
            if (auto* alive = host.get())
                alive->saveDeviceState();
        }));
}

void StandaloneAudioHost::closeAudioSettings()
{
    // Does nothing when no dialog is open.
    if (auto* dialog = audioSettingsDialog.getComponent())
        delete dialog;
}
