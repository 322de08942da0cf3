#include "processor/VaskirinBassAmpAudioProcessor.h"

#include "dsp/SampleRateBands.h"
#include "processor/HostStateBlock.h"
#include "processor/PresetsFolder.h"
#include "processor/ProcessorParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
    using P = ParameterIndex;

    constexpr int minimumWorkBufferLength = 16384;
    constexpr float meterFloor = 2e-8f;

    bool isSwitchOn (float value) noexcept { return value > 0.0f; }
}

// Channel arrangement of one host block, fixed for all its pieces.
struct VaskirinBassAmpAudioProcessor::BlockLayout
{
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
    for (int i = 0; i < ParameterTable::count; ++i)
        addParameter (new ProcessorParameter (*this, i));

    upsamplerCurrent.init();
    downsamplerCurrent.init();
    upsamplerIncoming.init();
    downsamplerIncoming.init();

    dryDelay.setSampleRate (44100.0f);
    dryDelay.reset();
    dryDelay.setEnabled (false);

    initialiseFactoryPrograms();

    startTimer (50);
}

VaskirinBassAmpAudioProcessor::~VaskirinBassAmpAudioProcessor()
{
    stopTimer();
}

void VaskirinBassAmpAudioProcessor::initialiseFactoryPrograms()
{
    const juce::ScopedLock lock (stateLock);
    currentProgram.store (0, std::memory_order_relaxed);
    cabinetViewVisible.store (true, std::memory_order_relaxed);
    for (auto& slot : programs)
        slot.resetToFactory();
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
    return in >= 0 && in <= 2 && out >= 1 && out <= 2;
}

double VaskirinBassAmpAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VaskirinBassAmpAudioProcessor::acceptsMidi() const { return false; }
bool VaskirinBassAmpAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* VaskirinBassAmpAudioProcessor::createEditor()
{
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
    return ParameterTable::sanitise (index, currentSlot().active().get (index));
}

void VaskirinBassAmpAudioProcessor::setParameter (int index, float value)
{
    if (! ParameterTable::isIndex (index))
        return;

    const float v = ParameterTable::sanitise (index, value);
    currentSlot().active().set (index, v);
    const float previous = liveParameters[static_cast<std::size_t> (index)].exchange (v, std::memory_order_acq_rel);

    switch (index)
    {
        case P::cabIrType:                  irTypeChanged.store (true, std::memory_order_release); break;
        case P::cabOnA: case P::cabTypeA:   cabinetAChanged.store (true, std::memory_order_release); break;
        case P::micTypeA: case P::micAngleA: micAChanged.store (true, std::memory_order_release); break;
        case P::cabOnB: case P::cabTypeB:   cabinetBChanged.store (true, std::memory_order_release); break;
        case P::micTypeB: case P::micAngleB: micBChanged.store (true, std::memory_order_release); break;
        default: break;
    }
    parametersChanged.store (true, std::memory_order_release);

    const bool differsFromApplied = ! (v == applied (index));

    switch (index)
    {
        case P::inputVol:
            if (differsFromApplied)
            {
                setApplied (index, v);
                inputGainRamp.restartPending.store (true, std::memory_order_release);
            }
            break;
        case P::dryWet:
            if (differsFromApplied)
            {
                setApplied (index, v);
                dryWetRamp.restartPending.store (true, std::memory_order_release);
            }
            break;
        case P::outputVol:
            if (differsFromApplied)
            {
                setApplied (index, v);
                outputGainRamp.restartPending.store (true, std::memory_order_release);
            }
            break;
        default:
            // Cabinet parameters are handed to the cabinet by the timer; the comparison with the
            // previous live value also catches a change that the timer is copying right now.
            if (index >= P::firstCabinet && index <= P::lastCabinet && (differsFromApplied || ! (v == previous)))
                cabinetNeedsRebuild.store (true, std::memory_order_release);
            break;
    }
}

void VaskirinBassAmpAudioProcessor::setParameterNotifyingHost (int index, float value)
{
    if (auto* parameter = getParameters()[index])
        parameter->setValueNotifyingHost (value);
}

float VaskirinBassAmpAudioProcessor::getLiveParameter (int index) const noexcept
{
    return ParameterTable::isIndex (index) ? live (index) : 0.0f;
}

float VaskirinBassAmpAudioProcessor::live (int index) const noexcept
{
    return ParameterTable::sanitise (index, liveParameters[static_cast<std::size_t> (index)].load (std::memory_order_acquire));
}

float VaskirinBassAmpAudioProcessor::applied (int index) const noexcept
{
    return appliedParameters[static_cast<std::size_t> (index)].load (std::memory_order_relaxed);
}

void VaskirinBassAmpAudioProcessor::setApplied (int index, float value) noexcept
{
    appliedParameters[static_cast<std::size_t> (index)].store (value, std::memory_order_relaxed);
}

void VaskirinBassAmpAudioProcessor::raiseFlag (std::atomic<bool>& topic) noexcept
{
    topic.store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);
}

//==============================================================================
// Programs and A/B sets

ProgramSlot& VaskirinBassAmpAudioProcessor::currentSlot() noexcept
{
    return programs[static_cast<std::size_t> (currentProgram.load (std::memory_order_acquire))];
}

const ProgramSlot& VaskirinBassAmpAudioProcessor::currentSlot() const noexcept
{
    return programs[static_cast<std::size_t> (currentProgram.load (std::memory_order_acquire))];
}

int VaskirinBassAmpAudioProcessor::getNumPrograms() { return numPrograms; }
int VaskirinBassAmpAudioProcessor::getCurrentProgram() { return currentProgram.load (std::memory_order_acquire); }

void VaskirinBassAmpAudioProcessor::setCurrentProgram (int index)
{
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return;

    currentProgram.store (index, std::memory_order_release);
    const auto& set = currentSlot().active();
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const float v = set.get (i);
        setParameter (i, v);
        sendParamChangeMessageToListeners (i, getParameter (i));
    }

    irFileChanged.store (true, std::memory_order_release);
    channelChanged.store (true, std::memory_order_release);
    presetLoaded.store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);
}

const juce::String VaskirinBassAmpAudioProcessor::getProgramName (int index)
{
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return {};
    const juce::ScopedLock lock (stateLock);
    const auto& slot = programs[static_cast<std::size_t> (index)];
    return PresetsFolder::programName (slot.presetName[slot.activeIndex()]);
}

void VaskirinBassAmpAudioProcessor::changeProgramName (int, const juce::String&) {}

int VaskirinBassAmpAudioProcessor::getActiveChannel() const noexcept
{
    return static_cast<int> (currentSlot().activeIndex());
}

void VaskirinBassAmpAudioProcessor::setActiveChannel (int set) noexcept
{
    currentSlot().activeChannel.store (set == 1 ? 1 : 0, std::memory_order_release);
}

void VaskirinBassAmpAudioProcessor::setCurrentIrPath (const juce::String& path)
{
    const juce::ScopedLock lock (stateLock);
    currentSlot().active().irPath = path;
}

juce::String VaskirinBassAmpAudioProcessor::getCurrentIrPath() const
{
    const juce::ScopedLock lock (stateLock);
    return currentSlot().active().irPath;
}

void VaskirinBassAmpAudioProcessor::setCurrentPresetName (const juce::String& name)
{
    const juce::ScopedLock lock (stateLock);
    auto& slot = currentSlot();
    slot.presetName[slot.activeIndex()] = name;
}

juce::String VaskirinBassAmpAudioProcessor::getCurrentPresetName() const
{
    const juce::ScopedLock lock (stateLock);
    const auto& slot = currentSlot();
    return slot.presetName[slot.activeIndex()];
}

juce::String VaskirinBassAmpAudioProcessor::getChannelIrPath (int set) const
{
    const juce::ScopedLock lock (stateLock);
    return currentSlot().channel[set == 1 ? 1u : 0u].irPath;
}

juce::String VaskirinBassAmpAudioProcessor::getChannelPresetName (int set) const
{
    const juce::ScopedLock lock (stateLock);
    return currentSlot().presetName[set == 1 ? 1u : 0u];
}

void VaskirinBassAmpAudioProcessor::copyChannel (int from, int to)
{
    if (from == to || static_cast<unsigned> (from) > 1u || static_cast<unsigned> (to) > 1u)
        return;
    const juce::ScopedLock lock (stateLock);
    auto& slot = currentSlot();
    slot.channel[static_cast<std::size_t> (to)].copyFrom (slot.channel[static_cast<std::size_t> (from)]);
}

//==============================================================================
// The host's state block and patches.

void VaskirinBassAmpAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    HostStateBlock::pack (createPatchXml (PatchMode::state), destData);
}

void VaskirinBassAmpAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = HostStateBlock::unpack (data, sizeInBytes);
    if (xml != nullptr)
        loadPatchXml (xml, PatchMode::state);
}

PatchState VaskirinBassAmpAudioProcessor::getPatchState() const
{
    const juce::ScopedLock lock (stateLock);
    PatchState state;
    state.currentProgram = currentProgram.load (std::memory_order_acquire);
    for (std::size_t i = 0; i < programs.size(); ++i)
    {
        const auto& slot = programs[i];
        auto& program = state.programs[i];
        program.activeChannel = static_cast<int> (slot.activeIndex());
        for (std::size_t j = 0; j < ProgramSlot::numChannels; ++j)
        {
            program.presetName[j] = slot.presetName[j];
            program.sets[j].irPath = slot.channel[j].irPath;
            for (int k = 0; k < ParameterTable::count; ++k)
                program.sets[j].values[static_cast<std::size_t> (k)] = slot.channel[j].get (k);
        }
    }
    return state;
}

void VaskirinBassAmpAudioProcessor::installPatchState (const PatchState& state)
{
    for (std::size_t i = 0; i < programs.size(); ++i)
    {
        auto& slot = programs[i];
        const auto& program = state.programs[i];
        slot.activeChannel.store (program.activeChannel == 1 ? 1 : 0, std::memory_order_release);
        for (std::size_t j = 0; j < ProgramSlot::numChannels; ++j)
        {
            slot.presetName[j] = program.presetName[j];
            slot.channel[j].irPath = program.sets[j].irPath;
            for (int k = 0; k < ParameterTable::count; ++k)
                slot.channel[j].set (k, ParameterTable::sanitise (k, program.sets[j].values[static_cast<std::size_t> (k)]));
        }
    }
}

juce::XmlElement VaskirinBassAmpAudioProcessor::createPatchXml (PatchMode mode) const
{
    return PatchXml::write (getPatchState(), mode);
}

PatchLoadResult VaskirinBassAmpAudioProcessor::loadPatchXml (std::unique_ptr<juce::XmlElement>& xml, PatchMode mode)
{
    const std::unique_ptr<juce::XmlElement> document (std::move (xml));
    if (document == nullptr)
        return PatchLoadResult::notPatch;

    if (mode == PatchMode::state)
    {
        // The whole document is read into a copy first, then installed at once.
        int chosenProgram = -1;
        {
            const juce::ScopedLock lock (stateLock);
            auto state = getPatchState();
            if (PatchXml::readStateDocument (*document, state))
            {
                installPatchState (state);
                chosenProgram = state.currentProgram;
            }
        }
        if (chosenProgram >= 0)
            setCurrentProgram (chosenProgram);
        return PatchLoadResult::stateLoaded;
    }

    const juce::XmlElement* properties = nullptr;
    const auto checked = PatchXml::checkPreset (*document, properties);
    if (checked != PatchLoadResult::presetOk)
        return checked;

    readPresetValues (properties->getFirstChildElement());

    const double version = PatchXml::versionNumber (*properties);
    if (version == 2.0)
        return PatchLoadResult::presetOk;
    // Presets of the first format predate resampling of user responses.
    if (PatchXml::versionText (*properties) == "1.0")
        setParameterNotifyingHost (ParameterIndex::autoResample, 0.0f);
    return version > 2.0 ? PatchLoadResult::newerPreset : PatchLoadResult::presetOk;
}

void VaskirinBassAmpAudioProcessor::readPresetValues (const juce::XmlElement* firstEntry)
{
    for (const auto& entry : PatchXml::readPresetValues (firstEntry))
    {
        if (entry.index >= 0)
        {
            setParameterNotifyingHost (entry.index, ParameterTable::sanitise (entry.index, entry.value));
        }
        else
        {
            setCurrentIrPath (entry.irPath);
            raiseFlag (irFileChanged);
        }
    }
}

bool VaskirinBassAmpAudioProcessor::differsFromPreset (std::unique_ptr<juce::XmlElement>& xml)
{
    const std::unique_ptr<juce::XmlElement> document (std::move (xml));
    if (document == nullptr)
        return false;

    PatchState::Set current;
    for (int k = 0; k < ParameterTable::count; ++k)
        current.values[static_cast<std::size_t> (k)] = getParameter (k);
    current.irPath = getCurrentIrPath();
    return PatchXml::differs (*document, current);
}

//==============================================================================
// Preparation

void VaskirinBassAmpAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const juce::ScopedLock lock (stateLock);

    preparedSampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    preparedBlockSize = std::max (samplesPerBlock, 1);
    const auto fs = static_cast<float> (preparedSampleRate);

    const auto rampLength = static_cast<int16_t> (RateBands::rampLength (fs));
    inputGainRamp.setLength (rampLength);
    dryWetRamp.setLength (rampLength);
    outputGainRamp.setLength (rampLength);

    maxPieceLength = std::max (preparedBlockSize, minimumWorkBufferLength);
    fadeInputLeft.assign (static_cast<std::size_t> (maxPieceLength), 0.0f);
    fadeInputRight.assign (static_cast<std::size_t> (maxPieceLength), 0.0f);
    doubleRateLeft.assign (static_cast<std::size_t> (2 * maxPieceLength), 0.0f);
    doubleRateRight.assign (static_cast<std::size_t> (2 * maxPieceLength), 0.0f);

    // The meter halves every half second.
    meterDecay = std::pow (0.5f, 1.0f / (fs * 0.5f));
    meterLevel = 0.0f;
    inputMeterLevel.store (0.0f, std::memory_order_relaxed);

    noiseGate.setSampleRate (fs);
    setAmplifierRates (false);
    ampFadeLength = std::floor (fs * 0.025f);
    graphicEq.setSampleRate (fs);
    cabinet.setSampleRate (fs);
    irLoader.setSampleRate (fs);
    limiter.setSampleRate (fs);
    dryDelay.setMaximumBlockSize (maxPieceLength);
    dryDelay.setSampleRate (fs);

    blockDuration = static_cast<float> (preparedBlockSize) / fs;

    applyAllParameters();
}

void VaskirinBassAmpAudioProcessor::releaseResources()
{
    const juce::ScopedLock lock (stateLock);
    maxPieceLength = 0;
    fadeInputLeft = {};
    fadeInputRight = {};
    doubleRateLeft = {};
    doubleRateRight = {};
}

VaskirinAmpBase* VaskirinBassAmpAudioProcessor::amplifier (int type) noexcept
{
    switch (type)
    {
        case 0:  return &amp1;
        case 1:  return &amp2;
        case 2:  return &amp3;
        default: return nullptr;
    }
}

void VaskirinBassAmpAudioProcessor::setAmplifierRates (bool doubleRate) noexcept
{
    const float rate = static_cast<float> (preparedSampleRate) * (doubleRate ? 2.0f : 1.0f);
    if (doubleRate)
        for (auto* filter : { &upsamplerCurrent, &downsamplerCurrent, &upsamplerIncoming, &downsamplerIncoming })
            filter->clear();
    amp1.setSampleRate (rate);
    amp2.setSampleRate (rate);
    amp3.setSampleRate (rate);
}

void VaskirinBassAmpAudioProcessor::selectAmp (int type) noexcept
{
    auto* amp = amplifier (type);
    if (amp != nullptr)
        amp->reset();
    for (int i = P::ampOn; i <= P::lastAmplifier; ++i)
    {
        const float v = live (i);
        if (amp != nullptr && i >= P::firstAmplifier)
        {
            const bool isSwitch = ParameterTable::kind (i) == ParameterTable::Kind::switchValue;
            amp->setParameter (i - P::firstAmplifier, isSwitch ? ParameterTable::switchValue (v) : v);
        }
        setApplied (i, v);
    }
    if (amp != nullptr)
        amp->applyParameters();
}

void VaskirinBassAmpAudioProcessor::applyAllParameters()
{
    float v = live (P::bypass);
    setApplied (P::bypass, v);
    setApplied (P::inChannel, live (P::inChannel));
    v = live (P::inputVol);
    setApplied (P::inputVol, v);
    inputGainRamp.snap (2.0f * v);

    noiseGate.reset();
    for (int i = P::gateOn; i <= P::gateDec; ++i)
    {
        v = live (i);
        noiseGate.setParameter (i - P::gateOn, i == P::gateOn ? ParameterTable::switchValue (v) : v);
        setApplied (i, v);
    }
    noiseGate.applyParameters();

    v = live (P::hiq);
    setApplied (P::hiq, v);
    setAmplifierRates (isSwitchOn (v));

    const int type = ParameterTable::requestedAmplifier (live (P::ampOn), live (P::ampType));
    requestedAmp = currentAmp = incomingAmp = static_cast<int16_t> (type);
    selectAmp (type);
    ampFading = false;
    ampFadeGain = 1.0f;

    graphicEq.reset();
    for (int i = P::geqOn; i <= P::geqLevel4K; ++i)
    {
        v = live (i);
        graphicEq.setParameter (i - P::geqOn, i == P::geqOn ? ParameterTable::switchValue (v) : v);
        setApplied (i, v);
    }
    graphicEq.applyParameters();

    cabinet.reset();
    dryDelay.reset();
    cabinetNeedsRebuild.exchange (false, std::memory_order_acq_rel);
    rebuildCabinet();
    dryDelay.setEnabled (dryDelayEnabled.load (std::memory_order_relaxed));

    loadImpulseResponse (true);

    v = live (P::dryWet);
    setApplied (P::dryWet, v);
    dryWetRamp.snap (v);
    v = live (P::outputVol);
    setApplied (P::outputVol, v);
    outputGainRamp.snap (v);
    clipTimer = 1.0f;
    clipIndicator.store (0.0f, std::memory_order_relaxed);

    limiter.reset();
    v = live (P::limOn);
    limiter.setParameter (0, ParameterTable::switchValue (v));
    limiter.applyParameters();
    setApplied (P::limOn, v);
}

//==============================================================================
// The timer

void VaskirinBassAmpAudioProcessor::timerCallback()
{
    const juce::ScopedLock lock (stateLock);

    // The request is taken before the values are read: a change from here on raises it again.
    if (cabinetNeedsRebuild.exchange (false, std::memory_order_acq_rel))
        rebuildCabinet();

    loadImpulseResponse (false);
}

void VaskirinBassAmpAudioProcessor::rebuildCabinet()
{
    float values[P::lastCabinet + 1] {};
    for (int i = P::firstCabinet; i <= P::lastCabinet; ++i)
    {
        values[i] = live (i);
        const bool isSwitch = ParameterTable::kind (i) == ParameterTable::Kind::switchValue;
        cabinet.setMember (i - P::cabinetMemberOffset, isSwitch ? ParameterTable::switchValue (values[i]) : values[i]);
    }

    const bool anyCabinetOn = isSwitchOn (values[P::cabOnA]) || isSwitchOn (values[P::cabOnB]);
    if (anyCabinetOn)
        cabinet.applyParameters();

    for (int i = P::firstCabinet; i <= P::lastCabinet; ++i)
        setApplied (i, values[i]);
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
    const juce::String& path = currentSlot().active().irPath;
    const auto bytes = path.getNumBytesAsUTF8();
    const char* usable = bytes <= static_cast<std::size_t> (IRLoader2::maxPathBytes) ? path.toRawUTF8() : "";

    const float resample = live (P::autoResample);
    if (force || std::strcmp (usable, loadedIrPath) != 0 || ! (resample == applied (P::autoResample)))
    {
        setApplied (P::autoResample, resample);
        std::strncpy (loadedIrPath, usable, sizeof (loadedIrPath) - 1);
        irLoader.reset();
        irLoader.setAutoResample (isSwitchOn (resample));
        [[maybe_unused]] const bool accepted = irLoader.setFilePath (loadedIrPath);
        irLoader.applyParameters();
    }
    userIrActive.store (loadedIrPath[0] != '\0', std::memory_order_release);
}

//==============================================================================
// The audio block

bool VaskirinBassAmpAudioProcessor::takeChanged (int index, float& value) noexcept
{
    const float v = live (index);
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
    if (channels < 1 || maxPieceLength == 0)
        return;
    if (channels < 2)
        layout.stereoIn = layout.stereoOut = false;

    float* left = buffer.getWritePointer (0);
    float* right = (layout.stereoIn || layout.stereoOut) ? buffer.getWritePointer (1) : nullptr;

    const float power = live (P::bypass);
    setApplied (P::bypass, power);
    if (power == 0.0f)
    {
        decayMeter (n);
        if (layout.numIn == 1 && layout.numOut >= 2)
            for (int c = 1; c < std::min (layout.numOut, channels); ++c)
                buffer.copyFrom (c, 0, buffer, 0, 0, n);
        return;
    }

    commitLimiterSwitch();
    dryDelay.setEnabled (dryDelayEnabled.load (std::memory_order_acquire));

    for (int start = 0; start < n; start += maxPieceLength)
    {
        const int piece = std::min (n - start, maxPieceLength);
        processPiece (left + start, right != nullptr ? right + start : nullptr, piece, layout);
    }

    updateClipIndicator();
    inputMeterLevel.store (meterLevel, std::memory_order_relaxed);
}

// The limiter switch is taken by the audio thread, which alone runs the limiter.
void VaskirinBassAmpAudioProcessor::commitLimiterSwitch() noexcept
{
    float v = 0.0f;
    if (takeChanged (P::limOn, v))
    {
        limiter.setParameter (0, ParameterTable::switchValue (v));
        limiter.commitParameters();
    }
}

void VaskirinBassAmpAudioProcessor::processPiece (float* left, float* right, int n, const BlockLayout& layout) noexcept
{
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
            dryDelay.writeStereo (2.0f * left[k], 2.0f * right[k]);
            peak = std::max (std::fabs (left[k]), std::fabs (right[k]));
        }
        else
        {
            left[k] *= g;
            if (layout.stereoOut)
                right[k] = 0.0f;
            dryDelay.writeStereo (2.0f * left[k], 2.0f * left[k]);
            peak = std::fabs (left[k]);
        }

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
    float v = 0.0f;
    if (takeChanged (P::gateOn, v))
    {
        noiseGate.setParameter (0, ParameterTable::switchValue (v));
        noiseGate.commitParameters();
    }
    if (takeChanged (P::gateThr, v))
    {
        noiseGate.setParameter (1, v);
        noiseGate.updateThreshold();
    }
    if (takeChanged (P::gateAtt, v))
    {
        noiseGate.setParameter (2, v);
        noiseGate.updateAttack();
    }
    if (takeChanged (P::gateDec, v))
    {
        noiseGate.setParameter (3, v);
        noiseGate.updateDecay();
    }

    if (stereoChain)
        noiseGate.process (left, right, n);
    else
        noiseGate.process (left, n);
}

// Pushes the changed amplifier parameters in the groups that drive one stage each, and
// recomputes only the stages concerned.
void VaskirinBassAmpAudioProcessor::pushAmplifierParameters (VaskirinAmpBase& amp) noexcept
{
    struct Group { int first; int second; };   // processor indices; second -1 for a single one
    static constexpr Group groups[] = {
        { P::ampGain, -1 }, { P::ampCompOn, -1 }, { P::ampComp, -1 }, { P::ampContour, -1 },
        { P::ampLowBoostOn, P::ampHighBoostOn }, { P::ampLow, P::ampHigh },
        { P::ampMidLowFreq, P::ampMidLow }, { P::ampMidHighFreq, P::ampMidHigh }, { P::ampVol, -1 },
    };

    const auto push = [&amp] (int index, float value) {
        const bool isSwitch = ParameterTable::kind (index) == ParameterTable::Kind::switchValue;
        amp.setParameter (index - P::firstAmplifier, isSwitch ? ParameterTable::switchValue (value) : value);
    };

    for (const auto& group : groups)
    {
        const float first = live (group.first);
        const float second = group.second >= 0 ? live (group.second) : 0.0f;
        const bool changed = ! (first == applied (group.first))
                          || (group.second >= 0 && ! (second == applied (group.second)));
        if (! changed)
            continue;
        push (group.first, first);
        setApplied (group.first, first);
        if (group.second >= 0)
        {
            push (group.second, second);
            setApplied (group.second, second);
        }
        amp.recomputeStage (group.first - P::firstAmplifier);
    }
}

// The amplifier in place at the base rate, or at twice the rate between the up- and the
// down-sampler: a zero after every sample (the input doubled to keep the level), every sample
// through the filters, every second output kept.
void VaskirinBassAmpAudioProcessor::processAmplifier (VaskirinAmpBase& amp, OversamplingFilter& up, OversamplingFilter& down,
                                                      float* left, float* right, int n, bool stereoChain) noexcept
{
    if (! isSwitchOn (applied (P::hiq)))
    {
        if (stereoChain)
            amp.process (left, right, n);
        else
            amp.process (left, n);
        return;
    }

    float* wideLeft = doubleRateLeft.data();
    float* wideRight = doubleRateRight.data();
    for (int k = 0; k < n; ++k)
    {
        wideLeft[2 * k] = static_cast<float> (up.processLeft (2.0 * left[k]));
        wideLeft[2 * k + 1] = static_cast<float> (up.processLeft (0.0));
    }
    if (stereoChain)
        for (int k = 0; k < n; ++k)
        {
            wideRight[2 * k] = static_cast<float> (up.processRight (2.0 * right[k]));
            wideRight[2 * k + 1] = static_cast<float> (up.processRight (0.0));
        }

    if (stereoChain)
        amp.process (wideLeft, wideRight, 2 * n);
    else
        amp.process (wideLeft, 2 * n);

    for (int k = 0; k < n; ++k)
    {
        left[k] = static_cast<float> (down.processLeft (wideLeft[2 * k]));
        down.processLeft (wideLeft[2 * k + 1]);
    }
    if (stereoChain)
        for (int k = 0; k < n; ++k)
        {
            right[k] = static_cast<float> (down.processRight (wideRight[2 * k]));
            down.processRight (wideRight[2 * k + 1]);
        }
}

void VaskirinBassAmpAudioProcessor::processAmplifierSection (float* left, float* right, int n, bool stereoChain, bool stereoOut) noexcept
{
    float v = 0.0f;
    if (takeChanged (P::hiq, v))
    {
        setAmplifierRates (isSwitchOn (v));
        selectAmp (currentAmp);
    }

    // The type asked for is read once, so that the copies below are made whenever a fade may
    // run in this block.
    const auto requested = static_cast<int16_t> (ParameterTable::requestedAmplifier (live (P::ampOn), live (P::ampType)));
    const bool fadeThisBlock = ampFading || requested != incomingAmp;
    if (fadeThisBlock)
    {
        std::copy (left, left + n, fadeInputLeft.data());
        const float* source = stereoOut ? right : left;
        std::copy (source, source + n, fadeInputRight.data());
    }

    if (auto* amp = amplifier (currentAmp))
    {
        pushAmplifierParameters (*amp);
        processAmplifier (*amp, upsamplerCurrent, downsamplerCurrent, left, right, n, stereoChain);
    }

    requestedAmp = requested;
    if (requestedAmp != incomingAmp)
    {
        ampFadeGain = 1.0f;
        ampFading = true;
        ampFadeStep = -1.0f / ampFadeLength;
    }
    if (! ampFading)
        return;

    if (requestedAmp != incomingAmp)
    {
        selectAmp (requestedAmp);
        incomingAmp = requestedAmp;
    }
    if (auto* amp = amplifier (incomingAmp))
        processAmplifier (*amp, upsamplerIncoming, downsamplerIncoming, fadeInputLeft.data(), fadeInputRight.data(), n, stereoChain);

    float gain = ampFadeGain;
    bool finished = false;
    for (int k = 0; k < n; ++k)
    {
        if (gain > 1e-15f)
            gain += ampFadeStep;
        if (gain <= 1e-15f)
        {
            gain = 0.0f;
            finished = k == n - 1;
        }
        left[k] = (1.0f - gain) * fadeInputLeft[static_cast<std::size_t> (k)] + gain * left[k];
        if (stereoOut)
            right[k] = (1.0f - gain) * fadeInputRight[static_cast<std::size_t> (k)] + gain * right[k];
    }
    ampFadeGain = gain;

    if (finished)
    {
        // The incoming type takes over, and with it the filters that carried its signal, so that
        // the down-sampler's history continues the incoming type's output.
        ampFading = false;
        currentAmp = incomingAmp;
        std::swap (upsamplerCurrent, upsamplerIncoming);
        std::swap (downsamplerCurrent, downsamplerIncoming);
    }
}

void VaskirinBassAmpAudioProcessor::processEqualiser (float* left, float* right, int n, bool stereoChain) noexcept
{
    float v = 0.0f;
    if (takeChanged (P::geqOn, v))
    {
        graphicEq.setParameter (0, ParameterTable::switchValue (v));
        graphicEq.commitParameters();
    }
    for (int band = 0; band < VaskirinGeq7Band6::numBands; ++band)
        if (takeChanged (P::geqLevel62 + band, v))
        {
            graphicEq.setParameter (band + 1, v);
            graphicEq.applyBand (band);
        }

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
    if (! stereoSignal && isSwitchOn (applied (P::cabIrType)) && stereoOut)
    {
        std::copy (left, left + n, right);
        stereoSignal = true;
    }
    if (isSwitchOn (applied (P::cabOnA)) || isSwitchOn (applied (P::cabOnB)))
    {
        if (stereoSignal)
            cabinet.process (left, right, n);
        else
            cabinet.process (left, n);
    }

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
        left[k] = ((1.0f - w) * dryLeft + w * left[k]) * o;
        bool clipped = std::fabs (left[k]) > 1.0f;
        if (stereoSignal)
        {
            right[k] = ((1.0f - w) * dryRight + w * right[k]) * o;
            clipped = clipped || std::fabs (right[k]) > 1.0f;
        }
        if (clipped)
            clipTimer = 0.0f;
    }
}

void VaskirinBassAmpAudioProcessor::decayMeter (int n) noexcept
{
    float level = meterLevel;
    for (int k = 0; k < n; ++k)
    {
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
    if (! isSwitchOn (applied (P::limOn)) && clipTimer < 1.0f)
    {
        clipTimer += blockDuration;
        indicator = 1.0f;
    }
    clipIndicator.store (indicator, std::memory_order_relaxed);
}
