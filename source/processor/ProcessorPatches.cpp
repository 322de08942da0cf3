/*
 * Converts the program bank to patch XML and back for the host's state block, preset files and
 * preset comparison. A state load reads each properties element into a copy of the bank's state
 * under the lock, installs it, and then selects its program outside the lock. A preset load checks
 * the document first. It then sends each entry through the processor's notifying setter and
 * adjusts for the first preset format.
 */
#include "processor/ProcessorPatches.h"

#include "processor/HostStateBlock.h"
#include "processor/ParameterTable.h"
#include "processor/ProgramBank.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"

ProcessorPatches::ProcessorPatches (VaskirinBassAmpAudioProcessor& owner, ProgramBank& programBank, juce::CriticalSection& nonAudioLock)
    : processor (owner), programs (programBank), stateLock (nonAudioLock)
{
}

void ProcessorPatches::getStateInformation (juce::MemoryBlock& destData) const
{
    HostStateBlock::pack (createPatchXml (PatchMode::state), destData);
}

void ProcessorPatches::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = HostStateBlock::unpack (data, sizeInBytes);
    if (xml != nullptr)
        loadPatchXml (xml, PatchMode::state);
}

juce::XmlElement ProcessorPatches::createPatchXml (PatchMode mode) const
{
    return PatchXml::write (programs.getPatchState(), mode);
}

PatchLoadResult ProcessorPatches::loadPatchXml (std::unique_ptr<juce::XmlElement>& xml, PatchMode mode)
{
    // Moving the document into a local owner makes the caller's pointer null at once. It also
    // frees the document on every return path, including the early ones.
    const std::unique_ptr<juce::XmlElement> document (std::move (xml));
    if (document == nullptr)
        return PatchLoadResult::notPatch;

    if (mode == PatchMode::state)
    {
        if (PatchXml::isPatchRoot (*document))
        {
            for (const auto* properties : PatchXml::propertiesOf (*document))
            {
                int chosenProgram = 0;
                {
                    const juce::ScopedLock lock (stateLock);
                    // readState fills in a copy of the bank's current state. installPatchState
                    // then writes that copy over every program.
                    auto state = programs.getPatchState();
                    PatchXml::readState (*properties, state);
                    programs.installPatchState (state);
                    chosenProgram = state.currentProgram;
                }
                // The program is selected only after the scoped lock has ended. This way
                // setCurrentProgram's pass over every value and its listener notifications run
                // without the state lock held.
                processor.setCurrentProgram (chosenProgram);
            }
        }
        // Reported even when the root is not a patch root and nothing was changed.
        return PatchLoadResult::stateLoaded;
    }

    const juce::XmlElement* properties = nullptr;
    const auto checked = PatchXml::checkPreset (*document, properties);
    if (checked != PatchLoadResult::presetOk)
        return checked;

    readPresetValues (properties->getFirstChildElement());

    // Exactly 2.0 ends here. Text "1.0" also switches auto-resample off and then reports presetOk.
    // A higher version such as 2.5 has already applied its values and reports newerPreset. A
    // version such as 1.5 reports presetOk with no adjustment.
    const double version = PatchXml::versionNumber (*properties);
    if (version == 2.0)
        return PatchLoadResult::presetOk;
    // Presets of the first format predate resampling of user responses.
    if (PatchXml::versionText (*properties) == "1.0")
        processor.setParameterNotifyingHost (ParameterIndex::autoResample, 0.0f);
    return version > 2.0 ? PatchLoadResult::newerPreset : PatchLoadResult::presetOk;
}

void ProcessorPatches::readPresetValues (const juce::XmlElement* firstEntry)
{
    for (const auto& entry : PatchXml::readPresetValues (firstEntry))
    {
        // A negative index marks the impulse-response entry. Its path goes to the active set of
        // the current program, and irFileChanged is raised with parametersChanged.
        if (entry.index >= 0)
        {
            processor.setParameterNotifyingHost (entry.index, ParameterTable::sanitise (entry.index, entry.value));
        }
        else
        {
            programs.setCurrentIrPath (entry.irPath);
            processor.raiseFlag (processor.irFileChanged);
        }
    }
}

bool ProcessorPatches::differsFromPreset (std::unique_ptr<juce::XmlElement>& xml)
{
    const std::unique_ptr<juce::XmlElement> document (std::move (xml));
    if (document == nullptr)
        return false;

    // The comparison uses what the processor reports: getParameter's sanitised values plus the
    // active set's impulse-response path.
    PatchState::Set current;
    for (int k = 0; k < ParameterTable::count; ++k)
        current.values[static_cast<std::size_t> (k)] = processor.getParameter (k);
    current.irPath = programs.getCurrentIrPath();
    return PatchXml::differs (*document, current);
}
