#pragma once

#include "processor/PatchState.h"
#include "processor/PatchXml.h"

#include <juce_core/juce_core.h>

#include <memory>

class ProgramBank;
class VaskirinBassAmpAudioProcessor;

// The processor's patch and state calls: the host's state block, presets and the comparison
// with a preset file. A state load replaces the programs and selects the chosen one; a preset
// load applies each recognised entry to the active set with host notification. Every value read
// passes the same check as a host value. Host or message thread, never audio.
class ProcessorPatches final
{
public:
    ProcessorPatches (VaskirinBassAmpAudioProcessor& owner, ProgramBank& programBank, juce::CriticalSection& nonAudioLock);

    void getStateInformation (juce::MemoryBlock& destData) const;
    void setStateInformation (const void* data, int sizeInBytes);

    juce::XmlElement createPatchXml (PatchMode mode) const;
    // Both take the document over (xml is null from the start of the call) and delete it before
    // they return.
    PatchLoadResult loadPatchXml (std::unique_ptr<juce::XmlElement>& xml, PatchMode mode);
    bool differsFromPreset (std::unique_ptr<juce::XmlElement>& xml);

private:
    void readPresetValues (const juce::XmlElement* firstEntry);

    VaskirinBassAmpAudioProcessor& processor;
    ProgramBank& programs;
    juce::CriticalSection& stateLock;
};
