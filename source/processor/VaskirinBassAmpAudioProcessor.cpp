/*
 * Runs the bass amplifier chain for the host and keeps host parameters, programs and processing
 * modules in step. A host write goes through setParameter into the bank and into a live array. At
 * the start of each block, the audio thread compares live values with an applied array and pushes
 * the differences into modules. Meanwhile a 50 ms message-thread timer rebuilds the cabinet and
 * reloads the impulse response under the state lock. prepareToPlay sizes everything and applies
 * all values at once. processBlock splits the host block into pieces of at most maxPieceLength and
 * runs input, gate, amplifier, equaliser, responses, output mix and limiter in that order.
 */
#include "processor/VaskirinBassAmpAudioProcessor.h"

#include "dsp/SampleRateBands.h"
#include "processor/PresetsFolder.h"
#include "processor/ProcessorParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
    using P = ParameterIndex;
    using D = ParameterDestination;
    using ParameterRouting::isOn;
    using ParameterRouting::moduleValue;

    // The piece length is never below this value. Example: with a prepared block size of 512,
    // pieces hold up to 16384 samples, so a host block of 20000 runs as 16384 and then 3616.
    constexpr int minimumWorkBufferLength = 16384;
    // A decaying meter level below this is set to exactly zero instead of shrinking on toward
    // zero.
    constexpr float meterFloor = 2e-8f;

    // Host index of each amplifier control.
    constexpr auto amplifierIndices = [] {
        std::array<int, VaskirinAmpBase::numParameters> indices {};
        for (int k = 0; k < VaskirinAmpBase::numParameters; ++k)
            indices[static_cast<std::size_t> (k)] = ParameterRouting::indexOf (D::amplifier, k);
        return indices;
    }();
}

// Channel arrangement of one host block, fixed for all its pieces.
struct VaskirinBassAmpAudioProcessor::BlockLayout
{
    // Channel totals from the host. The stereo flags below are cleared when the buffer itself has
    // a single channel.
    int numIn = 0;
    int numOut = 0;
    bool stereoIn = false;
    bool stereoOut = false;
};

//==============================================================================
VaskirinBassAmpAudioProcessor::VaskirinBassAmpAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // One wrapper per host index. After addParameter the framework owns each one.
    for (int i = 0; i < ParameterTable::count; ++i)
        addParameter (new ProcessorParameter (*this, i));

    // The delay gets a working rate and stays disabled until prepareToPlay and the cabinet rebuild
    // decide whether it runs.
    dryDelay.setSampleRate (44100.0f);
    dryDelay.reset();
    dryDelay.setEnabled (false);

    // Bank, live and applied values all start at the defaults. Live therefore equals applied, and
    // nothing is pending until a value changes.
    initialiseFactoryPrograms();

    // The timer runs every 50 ms on the message thread.
    startTimer (50);
}

VaskirinBassAmpAudioProcessor::~VaskirinBassAmpAudioProcessor()
{
    // The timer is stopped first, so no callback touches members while they are destroyed.
    stopTimer();
}

void VaskirinBassAmpAudioProcessor::initialiseFactoryPrograms()
{
    const juce::ScopedLock lock (stateLock);
    cabinetViewVisible.store (true, std::memory_order_relaxed);
    programs.resetToFactory();
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        liveParameters[static_cast<std::size_t> (i)].store (ParameterTable::defaultValue (i), std::memory_order_relaxed);
        setApplied (i, ParameterTable::defaultValue (i));
    }
}

//==============================================================================
const juce::String VaskirinBassAmpAudioProcessor::getName() const { return "Orvalt Vaskirin Bass Amp"; }

bool VaskirinBassAmpAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const int in = layouts.getMainInputChannels();
    const int out = layouts.getMainOutputChannels();
    // Zero to two inputs and one or two outputs are accepted. For example, mono in with stereo out
    // is accepted, and three outputs are refused.
    return in >= 0 && in <= 2 && out >= 1 && out <= 2;
}

double VaskirinBassAmpAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VaskirinBassAmpAudioProcessor::acceptsMidi() const { return false; }
bool VaskirinBassAmpAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* VaskirinBassAmpAudioProcessor::createEditor()
{
    // The framework's generic editor lists the host parameters.
    return new juce::GenericAudioProcessorEditor (*this);
}

bool VaskirinBassAmpAudioProcessor::hasEditor() const { return true; }

const juce::String VaskirinBassAmpAudioProcessor::getInputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
const juce::String VaskirinBassAmpAudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool VaskirinBassAmpAudioProcessor::isInputChannelStereoPair (int) const { return true; }
bool VaskirinBassAmpAudioProcessor::isOutputChannelStereoPair (int) const { return true; }

//==============================================================================
// Parameters

int VaskirinBassAmpAudioProcessor::getNumParameters() { return ParameterTable::count; }

const juce::String VaskirinBassAmpAudioProcessor::getParameterName (int index)
{
    return ParameterTable::name (index);
}

const juce::String VaskirinBassAmpAudioProcessor::getParameterText (int index)
{
    if (! ParameterTable::isIndex (index))
        return {};
    // The text describes the live value, the one the audio thread takes next, rather than the
    // stored bank value.
    return juce::String (ParameterTable::displayText (index, getLiveParameter (index)));
}

float VaskirinBassAmpAudioProcessor::getParameterDefaultValue (int index)
{
    return ParameterTable::defaultValue (index);
}

float VaskirinBassAmpAudioProcessor::getParameter (int index)
{
    if (! ParameterTable::isIndex (index))
        return 0.0f;
    // The stored value is sanitised again on read, so the host is always given an in-range value.
    return ParameterTable::sanitise (index, programs.getValue (index));
}

void VaskirinBassAmpAudioProcessor::setParameter (int index, float value)
{
    if (! ParameterTable::isIndex (index))
        return;

    // The order is bank value, then the live array, then the flags. The exchange returns the live
    // value this write replaces, which the cabinet branch needs.
    const float v = ParameterTable::sanitise (index, value);
    programs.setValue (index, v);
    const float previous = liveParameters[static_cast<std::size_t> (index)].exchange (v, std::memory_order_acq_rel);

    const auto& route = ParameterRouting::route (index);
    if (auto* topic = topicFlag (route.topic))
        topic->store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);

    // Only level ramps react here; the other frame controls are read live by the block itself.
    const bool differsFromApplied = ! (v == applied (index));
    if (route.destination == D::frame)
    {
        // A level ramp restarts from the next block.
        if (auto* ramp = levelRamp (route.moduleParameter); ramp != nullptr && differsFromApplied)
        {
            // applied is written before the restart flag because the block restarts the ramp
            // toward applied, not toward live.
            setApplied (index, v);
            ramp->restartPending.store (true, std::memory_order_release);
        }
    }
    else if (route.destination == D::cabinet)
    {
        // Into the cabinet at once; the timer rebuilds. The comparison with the previous live value
        // also catches a change that a rebuild is publishing right now.
        if (differsFromApplied || ! (v == previous))
            cabinet.setMember (route.moduleParameter, moduleValue (index, v));
    }
}

std::atomic<bool>* VaskirinBassAmpAudioProcessor::topicFlag (EditorTopic topic) noexcept
{
    switch (topic)
    {
        case EditorTopic::irType:   return &irTypeChanged;
        case EditorTopic::cabinetA: return &cabinetAChanged;
        case EditorTopic::cabinetB: return &cabinetBChanged;
        case EditorTopic::micA:     return &micAChanged;
        case EditorTopic::micB:     return &micBChanged;
        case EditorTopic::none:     break;
    }
    // none, and any topic not listed, gives null, so setParameter raises only parametersChanged.
    return nullptr;
}

LevelRamp* VaskirinBassAmpAudioProcessor::levelRamp (int frameControl) noexcept
{
    switch (frameControl)
    {
        case FrameControl::inputGain:   return &inputGainRamp;
        case FrameControl::wetFraction: return &dryWetRamp;
        case FrameControl::outputGain:  return &outputGainRamp;
        // Frame controls without a ramp give null and are read live by the block.
        default:                        return nullptr;
    }
}

void VaskirinBassAmpAudioProcessor::setParameterNotifyingHost (int index, float value)
{
    // The framework's array returns null for an index outside it, so a bad index does nothing.
    // Otherwise the host is told, and the wrapper's setValue comes back through setParameter.
    if (auto* parameter = getParameters()[index])
        parameter->setValueNotifyingHost (value);
}

float VaskirinBassAmpAudioProcessor::getLiveParameter (int index) const noexcept
{
    return ParameterTable::isIndex (index) ? live (index) : 0.0f;
}

float VaskirinBassAmpAudioProcessor::live (int index) const noexcept
{
    // The live value is sanitised on every read. Callers must pass a valid index, as no range
    // check happens here.
    return ParameterTable::sanitise (index, liveParameters[static_cast<std::size_t> (index)].load (std::memory_order_acquire));
}

float VaskirinBassAmpAudioProcessor::applied (int index) const noexcept
{
    // applied holds the value last handed to a module, ramp or stage. A live value that differs
    // from it is pending.
    return appliedParameters[static_cast<std::size_t> (index)].load (std::memory_order_relaxed);
}

void VaskirinBassAmpAudioProcessor::setApplied (int index, float value) noexcept
{
    // applied is only ever set to a value that has just been taken from live or from the defaults.
    appliedParameters[static_cast<std::size_t> (index)].store (value, std::memory_order_relaxed);
}

void VaskirinBassAmpAudioProcessor::raiseFlag (std::atomic<bool>& topic) noexcept
{
    topic.store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);
}

//==============================================================================
// Programs and A/B sets

int VaskirinBassAmpAudioProcessor::getNumPrograms() { return numPrograms; }
int VaskirinBassAmpAudioProcessor::getCurrentProgram() { return programs.getCurrentProgram(); }

void VaskirinBassAmpAudioProcessor::setCurrentProgram (int index)
{
    if (! programs.setCurrentProgram (index))
        return;

    // Each value of the newly selected program runs through setParameter. This updates live,
    // restarts ramps and feeds the cabinet where values differ, and only then tells listeners.
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        setParameter (i, programs.getValue (i));
        sendParamChangeMessageToListeners (i, getParameter (i));
    }

    // These flags are raised only after every value is in place.
    irFileChanged.store (true, std::memory_order_release);
    channelChanged.store (true, std::memory_order_release);
    presetLoaded.store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);
}

const juce::String VaskirinBassAmpAudioProcessor::getProgramName (int index)
{
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return {};
    // Example: a program whose active set came from "Slap\Bright.ovbp" is named "Bright".
    return PresetsFolder::programName (programs.getProgramPresetName (index));
}

// Program names come from preset names, so a rename from the host is ignored.
void VaskirinBassAmpAudioProcessor::changeProgramName (int, const juce::String&) {}

int VaskirinBassAmpAudioProcessor::getActiveChannel() const noexcept { return programs.getActiveChannel(); }
void VaskirinBassAmpAudioProcessor::setActiveChannel (int set) noexcept { programs.setActiveChannel (set); }
void VaskirinBassAmpAudioProcessor::setCurrentIrPath (const juce::String& path) { programs.setCurrentIrPath (path); }
juce::String VaskirinBassAmpAudioProcessor::getCurrentIrPath() const { return programs.getCurrentIrPath(); }
void VaskirinBassAmpAudioProcessor::setCurrentPresetName (const juce::String& name) { programs.setCurrentPresetName (name); }
juce::String VaskirinBassAmpAudioProcessor::getCurrentPresetName() const { return programs.getCurrentPresetName(); }
juce::String VaskirinBassAmpAudioProcessor::getChannelIrPath (int set) const { return programs.getChannelIrPath (set); }
juce::String VaskirinBassAmpAudioProcessor::getChannelPresetName (int set) const { return programs.getChannelPresetName (set); }
void VaskirinBassAmpAudioProcessor::copyChannel (int from, int to) { programs.copyChannel (from, to); }

//==============================================================================
// The host's state block and patches.

void VaskirinBassAmpAudioProcessor::getStateInformation (juce::MemoryBlock& destData) { patches.getStateInformation (destData); }
void VaskirinBassAmpAudioProcessor::setStateInformation (const void* data, int sizeInBytes) { patches.setStateInformation (data, sizeInBytes); }
PatchState VaskirinBassAmpAudioProcessor::getPatchState() const { return programs.getPatchState(); }
juce::XmlElement VaskirinBassAmpAudioProcessor::createPatchXml (PatchMode mode) const { return patches.createPatchXml (mode); }

PatchLoadResult VaskirinBassAmpAudioProcessor::loadPatchXml (std::unique_ptr<juce::XmlElement>& xml, PatchMode mode)
{
    return patches.loadPatchXml (xml, mode);
}

bool VaskirinBassAmpAudioProcessor::differsFromPreset (std::unique_ptr<juce::XmlElement>& xml)
{
    return patches.differsFromPreset (xml);
}

//==============================================================================
// Preparation

void VaskirinBassAmpAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const juce::ScopedLock lock (stateLock);

    // A non-positive rate falls back to 44100. A block size below 1 becomes 1.
    preparedSampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    preparedBlockSize = std::max (samplesPerBlock, 1);
    const auto fs = static_cast<float> (preparedSampleRate);

    const auto rampLength = static_cast<int16_t> (RateBands::rampLength (fs));
    inputGainRamp.setLength (rampLength);
    dryWetRamp.setLength (rampLength);
    outputGainRamp.setLength (rampLength);

    maxPieceLength = std::max (preparedBlockSize, minimumWorkBufferLength);

    // The meter halves every half second.
    meterDecay = std::pow (0.5f, 1.0f / (fs * 0.5f));
    meterLevel = 0.0f;
    inputMeterLevel.store (0.0f, std::memory_order_relaxed);

    noiseGate.setSampleRate (fs);
    amplifierSection.prepare (fs, maxPieceLength);
    graphicEq.setSampleRate (fs);
    cabinet.setSampleRate (fs);
    irLoader.setSampleRate (fs);
    limiter.setSampleRate (fs);
    dryDelay.setMaximumBlockSize (maxPieceLength);
    dryDelay.setSampleRate (fs);

    // This uses the prepared block size, not each block's real length. At 512 samples and 48000 Hz
    // it is about 10.7 ms, so the clip indicator stays lit for about 94 blocks.
    blockDuration = static_cast<float> (preparedBlockSize) / fs;

    // This runs under the state lock because it rebuilds the cabinet and reloads the impulse
    // response, both of which the timer also does.
    applyAllParameters();
}

void VaskirinBassAmpAudioProcessor::releaseResources()
{
    const juce::ScopedLock lock (stateLock);
    // A zero piece length makes processBlock return at once until the next prepareToPlay.
    maxPieceLength = 0;
    amplifierSection.release();
}

bool VaskirinBassAmpAudioProcessor::AmplifierControls::isPending (int control) const noexcept
{
    const int index = amplifierIndices[static_cast<std::size_t> (control)];
    // A control is pending while its live value differs from the value last given to the
    // amplifier.
    return ! (processor.live (index) == processor.applied (index));
}

float VaskirinBassAmpAudioProcessor::AmplifierControls::take (int control) noexcept
{
    const int index = amplifierIndices[static_cast<std::size_t> (control)];
    const float v = processor.live (index);
    // Taking a control marks it applied, so it is pending no longer, and returns it in the
    // module's own scale.
    processor.setApplied (index, v);
    return moduleValue (index, v);
}

int VaskirinBassAmpAudioProcessor::takeRequestedAmplifier() noexcept
{
    const float on = live (P::ampOn);
    const float type = live (P::ampType);
    // Both the on switch and the type are marked taken on every call, including every audio piece,
    // so neither is ever left pending.
    setApplied (P::ampOn, on);
    setApplied (P::ampType, type);
    return ParameterTable::requestedAmplifier (on, type);
}

template <typename Setter>
void VaskirinBassAmpAudioProcessor::loadAllOf (ParameterDestination destination, Setter&& set) noexcept
{
    // Every parameter routed to the destination is set in module scale and marked applied. A push
    // straight afterwards therefore finds nothing changed.
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto& route = ParameterRouting::route (i);
        if (route.destination != destination)
            continue;
        const float v = live (i);
        set (route.moduleParameter, moduleValue (i, v));
        setApplied (i, v);
    }
}

void VaskirinBassAmpAudioProcessor::applyAllParameters()
{
    // Ramps snap to their targets instead of ramping, so playback after preparation starts at the
    // set levels. The input target is twice the value, as in processInputStage.
    float v = live (P::bypass);
    setApplied (P::bypass, v);
    setApplied (P::inChannel, live (P::inChannel));
    v = live (P::inputVol);
    setApplied (P::inputVol, v);
    inputGainRamp.snap (2.0f * v);

    // Each module follows the same steps: reset, load every value, then apply once.
    noiseGate.reset();
    loadAllOf (D::noiseGate, [this] (int p, float value) { noiseGate.setParameter (p, value); });
    noiseGate.applyParameters();

    v = live (P::hiq);
    setApplied (P::hiq, v);
    amplifierSection.start (takeRequestedAmplifier(), isOn (v), amplifierControls);

    graphicEq.reset();
    loadAllOf (D::equaliser, [this] (int p, float value) { graphicEq.setParameter (p, value); });
    graphicEq.applyParameters();

    cabinet.reset();
    dryDelay.reset();
    loadAllOf (D::cabinet, [this] (int member, float value) { cabinet.setMember (member, value); });
    // The rebuild request raised by the setMember calls is dropped, because rebuildCabinet runs
    // right here. This keeps the timer from rebuilding again.
    cabinet.takeRebuildRequest();
    rebuildCabinet();
    // The delay follows the flag rebuildCabinet has just stored.
    dryDelay.setEnabled (dryDelayEnabled.load (std::memory_order_relaxed));

    // The reload is forced so the loader is rebuilt for the new rate even when the path has not
    // changed.
    loadImpulseResponse (true);

    v = live (P::dryWet);
    setApplied (P::dryWet, v);
    dryWetRamp.snap (v);
    v = live (P::outputVol);
    setApplied (P::outputVol, v);
    outputGainRamp.snap (v);
    // A timer at 1 means no recent clip, so the indicator is off.
    clipTimer = 1.0f;
    clipIndicator.store (0.0f, std::memory_order_relaxed);

    limiter.reset();
    loadAllOf (D::limiter, [this] (int p, float value) { limiter.setParameter (p, value); });
    limiter.applyParameters();
}

//==============================================================================
// The timer

void VaskirinBassAmpAudioProcessor::timerCallback()
{
    const juce::ScopedLock lock (stateLock);

    // The request is taken before the values are read: a change from here on raises it again.
    if (cabinet.takeRebuildRequest())
        rebuildCabinet();

    loadImpulseResponse (false);
}

void VaskirinBassAmpAudioProcessor::rebuildCabinet()
{
    // Every cabinet value is marked applied from live before the cabinet applies them.
    for (int i = 0; i < ParameterTable::count; ++i)
        if (ParameterRouting::route (i).destination == D::cabinet)
            setApplied (i, live (i));

    // The cabinet applies its parameters only when at least one cabinet is on. The dry delay runs
    // exactly when one is.
    const bool anyCabinetOn = isOn (applied (P::cabOnA)) || isOn (applied (P::cabOnB));
    if (anyCabinetOn)
        cabinet.applyParameters();
    dryDelayEnabled.store (anyCabinetOn, std::memory_order_release);
}

juce::Image VaskirinBassAmpAudioProcessor::getMicPicture (int k)
{
    return micPictures->get (k);
}

void VaskirinBassAmpAudioProcessor::loadImpulseResponse (bool force)
{
    // A path longer than the loader keeps is refused, never cut (a cut path could name another
    // file): it counts as no file, and as it stays so no reload follows on later ticks.
    const juce::String path = programs.getCurrentIrPath();
    const auto bytes = path.getNumBytesAsUTF8();
    // The path is compared with loadedIrPath, the one last given to the loader. strncpy copies one
    // byte fewer than the buffer holds, which keeps its final terminator.
    const char* usable = bytes <= static_cast<std::size_t> (IRLoader2::maxPathBytes) ? path.toRawUTF8() : "";

    const float resample = live (P::autoResample);
    // A reload happens when forced, when the usable path differs from the loaded one, or when
    // auto-resample changed. For example, toggling auto-resample with the same file reloads it.
    if (force || std::strcmp (usable, loadedIrPath) != 0 || ! (resample == applied (P::autoResample)))
    {
        setApplied (P::autoResample, resample);
        std::strncpy (loadedIrPath, usable, sizeof (loadedIrPath) - 1);
        irLoader.reset();
        irLoader.setAutoResample (isOn (resample));
        [[maybe_unused]] const bool accepted = irLoader.setFilePath (loadedIrPath);
        irLoader.applyParameters();
    }
    // The user response counts as active whenever a non-empty path was last given to the loader.
    userIrActive.store (loadedIrPath[0] != '\0', std::memory_order_release);
}

//==============================================================================
// The audio block

bool VaskirinBassAmpAudioProcessor::takeChanged (int index, float& value) noexcept
{
    const float v = live (index);
    // When nothing changed, value is left untouched and applied stays as it is.
    if (v == applied (index))
        return false;
    setApplied (index, v);
    value = v;
    return true;
}

void VaskirinBassAmpAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    BlockLayout layout;
    layout.numIn = getTotalNumInputChannels();
    layout.numOut = getTotalNumOutputChannels();
    layout.stereoIn = layout.numIn > 1;
    layout.stereoOut = layout.numOut > 1;

    const int n = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    // A buffer with no channels, or a processor not prepared since release, is left untouched.
    if (channels < 1 || maxPieceLength == 0)
        return;
    // A buffer with a single channel forces mono handling even if the host totals say stereo.
    if (channels < 2)
        layout.stereoIn = layout.stereoOut = false;

    float* left = buffer.getWritePointer (0);
    // The right pointer is null only when both sides are mono. Every later stage checks the layout
    // or stereo flags before using it.
    float* right = (layout.stereoIn || layout.stereoOut) ? buffer.getWritePointer (1) : nullptr;

    const float power = live (P::bypass);
    setApplied (P::bypass, power);
    // A power value of 0 leaves the signal untouched except for mono-to-stereo spreading. For
    // example, with one input and two outputs, channel 0 is copied to channel 1 while the meter
    // decays.
    if (power == 0.0f)
    {
        decayMeter (n);
        if (layout.numIn == 1 && layout.numOut >= 2)
            for (int c = 1; c < std::min (layout.numOut, channels); ++c)
                buffer.copyFrom (c, 0, buffer, 0, 0, n);
        return;
    }

    // Changes are pushed once per host block, before splitting, so every piece of a block runs
    // with the same module settings.
    pushPendingParameters();
    dryDelay.setEnabled (dryDelayEnabled.load (std::memory_order_acquire));

    for (int start = 0; start < n; start += maxPieceLength)
    {
        // Example: n = 20000 with maxPieceLength 16384 gives pieces of 16384 and 3616.
        const int piece = std::min (n - start, maxPieceLength);
        processPiece (left + start, right != nullptr ? right + start : nullptr, piece, layout);
    }

    updateClipIndicator();
    // The meter is published once per block, after the last piece.
    inputMeterLevel.store (meterLevel, std::memory_order_relaxed);
}

// The changed values that the next block takes, each pushed into its module, which acts on it
// at once. The frame reads its own values live; the amplifier controls go to the running type in
// stage groups through the amplifier section; the cabinet and the loader have their own times.
void VaskirinBassAmpAudioProcessor::pushPendingParameters() noexcept
{
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto& route = ParameterRouting::route (i);
        switch (route.destination)
        {
            case D::noiseGate:  pushIfChanged (noiseGate, i); break;
            case D::equaliser:  pushIfChanged (graphicEq, i); break;
            case D::limiter:    pushIfChanged (limiter, i); break;
            case D::amplifierSection:
                // Only the double-rate control is taken here. The amplifier controls themselves
                // are pulled by the amplifier section through amplifierControls.
                if (float v = 0.0f; route.moduleParameter == SectionControl::doubleRate && takeChanged (i, v))
                    amplifierSection.setDoubleRate (isOn (v), amplifierControls);
                break;
            // Frame values are read live by the stages. Cabinet values go through setParameter and
            // the timer. The user response is noticed by loadImpulseResponse's comparison.
            case D::frame:
            case D::amplifier:
            case D::cabinet:
            case D::userImpulse:
                break;
        }
    }
}

template <typename Module>
void VaskirinBassAmpAudioProcessor::pushIfChanged (Module& module, int index) noexcept
{
    float v = 0.0f;
    if (! takeChanged (index, v))
        return;
    const int p = ParameterRouting::route (index).moduleParameter;
    module.setParameter (p, moduleValue (index, v));
    // Only the changed parameter is applied, not the module's whole set.
    module.applyParameter (p);
}

void VaskirinBassAmpAudioProcessor::processPiece (float* left, float* right, int n, const BlockLayout& layout) noexcept
{
    // The chain is stereo only with input choice 3 and a stereo input. Otherwise it runs mono on
    // the left buffer.
    const bool stereoChain = processInputStage (left, right, n, layout);

    processNoiseGate (left, right, n, stereoChain);

    // The chain runs at twice the input level.
    for (int k = 0; k < n; ++k)
        left[k] *= 2.0f;
    if (layout.stereoOut)
        for (int k = 0; k < n; ++k)
            right[k] *= 2.0f;

    processAmplifierSection (left, right, n, stereoChain, layout.stereoOut);
    processEqualiser (left, right, n, stereoChain);
    const bool stereoSignal = processResponses (left, right, n, stereoChain, layout.stereoOut);

    processOutputStage (left, right, n, stereoSignal);

    // A mono result is limited once and then copied to the right output when that output exists.
    if (stereoSignal)
    {
        limiter.process (left, right, n);
    }
    else
    {
        limiter.process (left, n);
        if (layout.stereoOut)
            std::copy (left, left + n, right);
    }
}

bool VaskirinBassAmpAudioProcessor::processInputStage (float* left, float* right, int n, const BlockLayout& layout) noexcept
{
    const float channelChoice = live (P::inChannel);
    setApplied (P::inChannel, channelChoice);
    // Choice 1 takes the right channel, or silence when the input is mono. Choice 2 takes the
    // average of the two. Choice 3 keeps stereo. Any other choice leaves the left channel as it
    // is.
    const int choice = ParameterTable::ceilChoice (channelChoice, 3);
    bool stereoChain = false;
    if (choice == 1)
    {
        if (layout.stereoIn)
            std::copy (right, right + n, left);
        else
            std::fill (left, left + n, 0.0f);
    }
    else if (choice == 2)
    {
        if (layout.stereoIn)
            for (int k = 0; k < n; ++k)
                left[k] = (left[k] + right[k]) * 0.5f;
    }
    else if (choice == 3)
    {
        stereoChain = layout.stereoIn;
    }

    if (inputGainRamp.takeRestartRequest())
        inputGainRamp.restart (2.0f * applied (P::inputVol));

    float level = meterLevel;
    for (int k = 0; k < n; ++k)
    {
        inputGainRamp.advance();
        const float g = inputGainRamp.current;
        float peak = 0.0f;
        if (stereoChain)
        {
            left[k] *= g;
            if (layout.stereoOut)
                right[k] *= g;
            // The dry path stores twice the gained input so that it matches the doubling the wet
            // chain applies after the gate.
            dryDelay.writeStereo (2.0f * left[k], 2.0f * right[k]);
            peak = std::max (std::fabs (left[k]), std::fabs (right[k]));
        }
        else
        {
            left[k] *= g;
            // The right output is cleared in a mono chain. The responses stage or the final copy
            // after the limiter fills it again.
            if (layout.stereoOut)
                right[k] = 0.0f;
            dryDelay.writeStereo (2.0f * left[k], 2.0f * left[k]);
            peak = std::fabs (left[k]);
        }

        // Peaks are capped at 1 and held, then decay per sample. A peak of 0.8 followed by silence
        // reads 0.4 half a second later.
        peak = std::min (peak, 1.0f);
        if (peak > level)
        {
            level = peak;
        }
        else
        {
            level *= meterDecay;
            if (level < meterFloor)
                level = 0.0f;
        }
    }
    meterLevel = level;
    return stereoChain;
}

void VaskirinBassAmpAudioProcessor::processNoiseGate (float* left, float* right, int n, bool stereoChain) noexcept
{
    if (stereoChain)
        noiseGate.process (left, right, n);
    else
        noiseGate.process (left, n);
}

void VaskirinBassAmpAudioProcessor::processAmplifierSection (float* left, float* right, int n, bool stereoChain, bool stereoOut) noexcept
{
    amplifierSection.process (left, right, n, stereoChain, stereoOut, takeRequestedAmplifier(), amplifierControls);
}

void VaskirinBassAmpAudioProcessor::processEqualiser (float* left, float* right, int n, bool stereoChain) noexcept
{
    if (stereoChain)
        graphicEq.process (left, right, n);
    else
        graphicEq.process (left, n);
}

// The cabinet and the user impulse response; a mono signal becomes stereo at the cabinet in its
// stereo mode, or at a stereo impulse response. Returns whether the signal is now stereo.
bool VaskirinBassAmpAudioProcessor::processResponses (float* left, float* right, int n, bool stereoChain, bool stereoOut) noexcept
{
    bool stereoSignal = stereoChain;
    // With the impulse-response type on and a stereo output, a mono signal is copied to the right
    // channel before the cabinet, so the cabinet processes it as stereo.
    if (! stereoSignal && isOn (applied (P::cabIrType)) && stereoOut)
    {
        std::copy (left, left + n, right);
        stereoSignal = true;
    }
    if (isOn (applied (P::cabOnA)) || isOn (applied (P::cabOnB)))
    {
        if (stereoSignal)
            cabinet.process (left, right, n);
        else
            cabinet.process (left, n);
    }

    // A loader channel mode of 2 or more turns a mono signal stereo before the user response, but
    // only when the output is stereo.
    if (! stereoSignal && irLoader.getChannelMode() >= 2 && stereoOut)
    {
        std::copy (left, left + n, right);
        stereoSignal = true;
    }
    if (userIrActive.load (std::memory_order_acquire))
    {
        if (stereoSignal)
            irLoader.process (left, right, n);
        else
            irLoader.process (left, n);
    }
    return stereoSignal;
}

void VaskirinBassAmpAudioProcessor::processOutputStage (float* left, float* right, int n, bool stereoSignal) noexcept
{
    if (dryWetRamp.takeRestartRequest())
        dryWetRamp.restart (applied (P::dryWet));
    if (outputGainRamp.takeRestartRequest())
        outputGainRamp.restart (applied (P::outputVol));

    for (int k = 0; k < n; ++k)
    {
        dryWetRamp.advance();
        outputGainRamp.advance();
        const float w = dryWetRamp.current;
        const float o = outputGainRamp.current;
        float dryLeft = 0.0f, dryRight = 0.0f;
        dryDelay.readStereo (&dryLeft, &dryRight);
        // Dry and wet are mixed by the wet fraction, then scaled. Example: w = 0.25, dry 0.4, wet
        // 0.8 and o = 1 give 0.3 + 0.2 = 0.5.
        left[k] = ((1.0f - w) * dryLeft + w * left[k]) * o;
        bool clipped = std::fabs (left[k]) > 1.0f;
        if (stereoSignal)
        {
            right[k] = ((1.0f - w) * dryRight + w * right[k]) * o;
            clipped = clipped || std::fabs (right[k]) > 1.0f;
        }
        // Clipping is judged before the limiter. Any sample beyond ±1 restarts the indicator's
        // hold time.
        if (clipped)
            clipTimer = 0.0f;
    }
}

void VaskirinBassAmpAudioProcessor::decayMeter (int n) noexcept
{
    float level = meterLevel;
    for (int k = 0; k < n; ++k)
    {
        // During bypass the meter decays per sample at the same rate as in processInputStage, so
        // it falls smoothly.
        level *= meterDecay;
        if (level < meterFloor)
            level = 0.0f;
    }
    meterLevel = level;
    inputMeterLevel.store (level, std::memory_order_relaxed);
}

void VaskirinBassAmpAudioProcessor::updateClipIndicator() noexcept
{
    float indicator = 0.0f;
    // The indicator shows only while the limiter is off. clipTimer grows by one block duration per
    // block until it reaches 1, so a clip stays visible for about one second.
    if (! isOn (applied (P::limOn)) && clipTimer < 1.0f)
    {
        clipTimer += blockDuration;
        indicator = 1.0f;
    }
    clipIndicator.store (indicator, std::memory_order_relaxed);
}
