#pragma once

#include "cabinet/IRLoader2.h"
#include "cabinet/VaskirinCabinet.h"
#include "dsp/LatencyDelay.h"
#include "images/MicPictureLibrary.h"
#include "modules/AmplifierSection.h"
#include "modules/VaskirinGeq7Band6.h"
#include "modules/VaskirinLimiter3.h"
#include "modules/VaskirinNoiseGate2.h"
#include "processor/LevelRamp.h"
#include "processor/ParameterRouting.h"
#include "processor/ParameterTable.h"
#include "processor/PatchState.h"
#include "processor/PatchXml.h"
#include "processor/ProcessorPatches.h"
#include "processor/ProgramBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The plug-in's audio processor: 59 parameters held in 12 programs of two sets, the frame of
// every audio block (power switch, input choice, input gain and meter, dry/wet mix, output gain,
// clip indicator) around the signal chain, and the 50 ms timer that rebuilds the cabinet
// response and loads the user impulse response.
//
// Threads. The audio thread runs processBlock only. Host threads call setParameter,
// getParameter, program changes and the state calls at any time, also during a block; the
// message thread runs the timer and the editor. Values cross threads only as atomics: live and
// applied parameter values, ramp restart requests, change flags, meter and clip indicator and the
// cabinet and impulse-response hand-overs; a flag is raised with release after the data it
// announces. Strings (preset names, impulse-response paths) and the work of the timer,
// prepareToPlay, releaseResources and the state calls are guarded by stateLock, which the audio
// thread never takes. prepareToPlay and processBlock never overlap (the framework's contract).
class VaskirinBassAmpAudioProcessor final : public juce::AudioProcessor,
                                           public juce::Timer
{
public:
    static constexpr int numPrograms = ProgramBank::numPrograms;

    VaskirinBassAmpAudioProcessor();
    ~VaskirinBassAmpAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    //==============================================================================
    // The parameters. The host and the editor reach them through the 59 parameter objects,
    // which call setParameter and getParameter below.
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;

    // The value in the active set of the current program; 0 outside 0..58.
    float getParameter (int index) override;
    // Stores a value (NaN becomes the default, the rest is clamped to 0..1) into the active set
    // and the live array, raises the change flags and requests what acts at once. Any thread.
    void setParameter (int index, float value) override;
    // setParameter through the parameter object, so that the host records it (editor, presets).
    void setParameterNotifyingHost (int index, float value);

    //==============================================================================
    // Programs and A/B sets.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void setCurrentIrPath (const juce::String& path);
    juce::String getCurrentIrPath() const;
    void setCurrentPresetName (const juce::String& name);
    juce::String getCurrentPresetName() const;
    juce::String getChannelIrPath (int set) const;
    juce::String getChannelPresetName (int set) const;
    // Copies the values and impulse-response path of set from onto set to in the current program.
    void copyChannel (int from, int to);
    // The active set (0 = A, 1 = B) of the current program; the editor's A/B switch writes it.
    int getActiveChannel() const noexcept;
    void setActiveChannel (int set) noexcept;

    //==============================================================================
    // The host's state block: the whole state as a patch. A block that is not one leaves the
    // state as it was.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Patches (ProcessorPatches). createPatchXml writes the whole state or the current program's
    // active set. loadPatchXml and differsFromPreset take the document over (xml is null from
    // the start of the call) and delete it before they return. A state load replaces the
    // programs and selects the chosen one; a preset load applies each recognised entry to the
    // active set with host notification. Every value read passes the same clamp as
    // setParameter; preset names and paths are copied under the state lock. Host or message
    // thread, never audio.
    juce::XmlElement createPatchXml (PatchMode mode) const;
    PatchLoadResult loadPatchXml (std::unique_ptr<juce::XmlElement>& xml, PatchMode mode);
    bool differsFromPreset (std::unique_ptr<juce::XmlElement>& xml);
    // A copy of all programs, their names, paths and stored values, and the current program.
    PatchState getPatchState() const;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    //==============================================================================
    // Message thread, every 50 ms: cabinet rebuild and impulse-response loading.
    void timerCallback() override;

    // Microphone picture k = 4 x (type - 1) + 2 x side + angled (0..23) for the editor, decoded on
    // first use and shared by every processor of the process. Message thread, never audio.
    juce::Image getMicPicture (int k);

    // The rate given to the last prepareToPlay (44100 before the first).
    double getPreparedSampleRate() const noexcept { return preparedSampleRate; }

    //==============================================================================
    // Change flags for the editor: set here (and by the editor), taken by the editor's timer with
    // exchange. Every writer of a topic flag raises parametersChanged after it.
    std::atomic<bool> presetLoaded { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> channelChanged { false };
    std::atomic<bool> cabinetAChanged { false };
    std::atomic<bool> cabinetBChanged { false };
    std::atomic<bool> irTypeChanged { false };
    std::atomic<bool> micAChanged { false };
    std::atomic<bool> micBChanged { false };
    std::atomic<bool> irFileChanged { false };

    // Written by processBlock at the end of each block, read by the editor.
    std::atomic<float> inputMeterLevel { 0.0f };
    std::atomic<float> clipIndicator { 0.0f };

    // Whether the editor shows its cabinet strip.
    std::atomic<bool> cabinetViewVisible { true };

    // Raises a topic flag and then parametersChanged.
    void raiseFlag (std::atomic<bool>& topic) noexcept;

    // The value last written for a parameter (sanitised).
    float getLiveParameter (int index) const noexcept;

private:
    struct BlockLayout;

    // The amplifier section's view of the amplifier parameters: pending while live differs from
    // applied, taken in module form (switches as 0 or 1).
    class AmplifierControls final : public AmplifierControlSource
    {
    public:
        explicit AmplifierControls (VaskirinBassAmpAudioProcessor& owner) : processor (owner) {}
        bool isPending (int control) const noexcept override;
        float take (int control) noexcept override;

    private:
        VaskirinBassAmpAudioProcessor& processor;
    };

    void initialiseFactoryPrograms();

    void applyAllParameters();
    // Hands every parameter of a destination to set (module parameter, module value); all
    // become applied.
    template <typename Setter>
    void loadAllOf (ParameterDestination destination, Setter&& set) noexcept;
    // The changed parameters that the next block takes, pushed into their modules.
    void pushPendingParameters() noexcept;
    template <typename Module>
    void pushIfChanged (Module& module, int index) noexcept;
    std::atomic<bool>* topicFlag (EditorTopic topic) noexcept;
    LevelRamp* levelRamp (int frameControl) noexcept;
    // The amplifier type that ampOn and ampType ask for (both read live, and so applied).
    int takeRequestedAmplifier() noexcept;

    void processPiece (float* left, float* right, int n, const BlockLayout& layout) noexcept;
    bool processInputStage (float* left, float* right, int n, const BlockLayout& layout) noexcept;
    void processNoiseGate (float* left, float* right, int n, bool stereoChain) noexcept;
    void processAmplifierSection (float* left, float* right, int n, bool stereoChain, bool stereoOut) noexcept;
    void processEqualiser (float* left, float* right, int n, bool stereoChain) noexcept;
    bool processResponses (float* left, float* right, int n, bool stereoChain, bool stereoOut) noexcept;
    // Hands the current set's impulse-response path and the resampling switch to the loader when
    // either differs from what it holds (state lock held).
    void loadImpulseResponse (bool force);
    // With the cabinet's rebuild request taken (state lock held): publishes the cabinet
    // parameters as applied, builds the response when a cabinet is on, and publishes the
    // dry-path delay.
    void rebuildCabinet();
    void processOutputStage (float* left, float* right, int n, bool stereoSignal) noexcept;
    void decayMeter (int n) noexcept;
    void updateClipIndicator() noexcept;

    float live (int index) const noexcept;
    float applied (int index) const noexcept;
    void setApplied (int index, float value) noexcept;
    // Takes the live value when it differs from the applied one (a NaN counts as different):
    // stores it as applied and hands it out.
    bool takeChanged (int index, float& value) noexcept;

    //==============================================================================
    juce::SharedResourcePointer<MicPictureLibrary> micPictures;
    juce::CriticalSection stateLock;

    ProgramBank programs { stateLock };
    ProcessorPatches patches { *this, programs, stateLock };

    std::array<std::atomic<float>, ParameterTable::count> liveParameters {};
    std::array<std::atomic<float>, ParameterTable::count> appliedParameters {};

    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 0;
    int maxPieceLength = 0;   // work buffer length; longer host blocks run in pieces

    LevelRamp inputGainRamp;
    float meterDecay = 0.0f;
    float meterLevel = 0.0f;   // audio thread's copy of inputMeterLevel

    // The chain's modules (audio thread, and prepareToPlay).
    VaskirinNoiseGate2 noiseGate;
    AmplifierSection amplifierSection;
    AmplifierControls amplifierControls { *this };
    VaskirinGeq7Band6 graphicEq;

    // The user impulse response: loaded by the timer (message thread) under the state lock,
    // installed and run by the audio thread while userIrActive.
    IRLoader2 irLoader;
    char loadedIrPath[IRLoader2::maxPathBytes + 1] {};
    std::atomic<bool> userIrActive { false };

    // The cabinet: setParameter writes a changed member at once (any thread), which raises the
    // cabinet's rebuild request; the timer and prepareToPlay (state lock held) take the request
    // before they read anything and build, so a change during a build is built next time. The
    // audio thread installs and runs the response.
    VaskirinCabinet cabinet;

    LatencyDelay dryDelay;
    std::atomic<bool> dryDelayEnabled { false };   // published by the timer, applied at block start

    LevelRamp dryWetRamp;
    LevelRamp outputGainRamp;
    float clipTimer = 1.0f;
    float blockDuration = 0.0f;

    VaskirinLimiter3 limiter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaskirinBassAmpAudioProcessor)
};
