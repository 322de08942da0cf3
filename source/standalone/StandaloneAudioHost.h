#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

// The standalone application's audio host: creates the processor, runs it on the computer's
// audio device through the framework's device manager and processor player, and keeps the
// device setup and the processor state in the settings file.
//
// Message thread only. The device thread reaches the processor through the player, under the
// player's lock; stopPlaying takes it out under that lock, so the processor is never deleted
// while a block runs. Construction opens the device and starts playing; a device that fails to
// open leaves the host running without audio.
class StandaloneAudioHost final
{
public:
    // settings: the settings file, or none (nothing is restored or saved). deviceType: the one
    // kind of device to offer, or none for the platform's (ALSA and JACK on Linux).
    explicit StandaloneAudioHost (juce::PropertiesFile* settings,
                                  std::unique_ptr<juce::AudioIODeviceType> deviceType = nullptr);
    ~StandaloneAudioHost();

    // A new processor in place of any previous one, built before the next new plug-in's type
    // becomes Standalone, so it keeps the type set before it.
    void createStandaloneProcessor();

    void restoreDeviceState();
    void saveDeviceState();
    void restoreProcessorState();
    void saveProcessorState();
    void stopPlaying();

    // The "Audio Settings" dialog, modal without a nested loop: it saves the device setup when
    // it closes. A second request while it is open brings it to the front.
    void showAudioSettings();
    juce::DialogWindow* getAudioSettingsDialog() const noexcept { return audioSettingsDialog.getComponent(); }

    juce::AudioProcessor* getProcessor() const noexcept { return processor.get(); }
    juce::AudioDeviceManager& getDeviceManager() noexcept { return deviceManager; }

private:
    void closeAudioSettings();

    juce::PropertiesFile* const settings;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioDeviceManager deviceManager;
    juce::AudioProcessorPlayer player;
    juce::Component::SafePointer<juce::DialogWindow> audioSettingsDialog;

    JUCE_DECLARE_WEAK_REFERENCEABLE (StandaloneAudioHost)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneAudioHost)
};
