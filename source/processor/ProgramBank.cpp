/*
 * Holds twelve programs of two parameter sets each, plus the current program number, and directs
 * each access to the active set of the current program. Values, the program number and the active
 * set are atomics, read and written without the lock. Names and paths take the owner's lock.
 * getPatchState and installPatchState copy the whole bank out and in under that lock, so names and
 * paths are seen together.
 */
#include "processor/ProgramBank.h"

namespace
{
    // Any set number other than 1 maps to set A, so an out-of-range set can never index past the
    // two-element arrays.
    std::size_t setIndex (int set) noexcept { return set == 1 ? 1u : 0u; }
}

ProgramBank::ProgramBank (juce::CriticalSection& nonAudioLock) : lock (nonAudioLock) {}

void ProgramBank::resetToFactory()
{
    const juce::ScopedLock scoped (lock);
    // Program 0 is chosen before the slots are reset, while the lock is held.
    currentProgram.store (0, std::memory_order_relaxed);
    for (auto& slot : programs)
        slot.resetToFactory();
}

ProgramSlot& ProgramBank::currentSlot() noexcept
{
    // The index is always 0..11: setCurrentProgram refuses anything else and resetToFactory stores
    // 0. This acquire pairs with the release store in setCurrentProgram.
    return programs[static_cast<std::size_t> (currentProgram.load (std::memory_order_acquire))];
}

const ProgramSlot& ProgramBank::currentSlot() const noexcept
{
    return programs[static_cast<std::size_t> (currentProgram.load (std::memory_order_acquire))];
}

bool ProgramBank::setCurrentProgram (int index) noexcept
{
    // Casting to unsigned turns a negative index into a very large number, so one comparison
    // refuses both -1 and 12.
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return false;
    currentProgram.store (index, std::memory_order_release);
    return true;
}

int ProgramBank::getActiveChannel() const noexcept { return static_cast<int> (currentSlot().activeIndex()); }

void ProgramBank::setActiveChannel (int set) noexcept
{
    // Any value other than 1 stores set A.
    currentSlot().activeChannel.store (set == 1 ? 1 : 0, std::memory_order_release);
}

void ProgramBank::setCurrentIrPath (const juce::String& path)
{
    const juce::ScopedLock scoped (lock);
    currentSlot().active().irPath = path;
}

juce::String ProgramBank::getCurrentIrPath() const
{
    const juce::ScopedLock scoped (lock);
    return currentSlot().active().irPath;
}

void ProgramBank::setCurrentPresetName (const juce::String& name)
{
    const juce::ScopedLock scoped (lock);
    auto& slot = currentSlot();
    // The name is stored per set, so A and B each keep the name of the preset they came from.
    slot.presetName[slot.activeIndex()] = name;
}

juce::String ProgramBank::getCurrentPresetName() const
{
    const juce::ScopedLock scoped (lock);
    const auto& slot = currentSlot();
    return slot.presetName[slot.activeIndex()];
}

juce::String ProgramBank::getChannelIrPath (int set) const
{
    const juce::ScopedLock scoped (lock);
    return currentSlot().channel[setIndex (set)].irPath;
}

juce::String ProgramBank::getChannelPresetName (int set) const
{
    const juce::ScopedLock scoped (lock);
    return currentSlot().presetName[setIndex (set)];
}

void ProgramBank::copyChannel (int from, int to)
{
    // The range check happens before locking. The unsigned cast refuses negative sets. from == to
    // returns early rather than copying a set onto itself.
    if (from == to || static_cast<unsigned> (from) > 1u || static_cast<unsigned> (to) > 1u)
        return;
    const juce::ScopedLock scoped (lock);
    auto& slot = currentSlot();
    slot.channel[setIndex (to)].copyFrom (slot.channel[setIndex (from)]);
}

juce::String ProgramBank::getProgramPresetName (int index) const
{
    // The check is done before the lock, so an out-of-range index returns empty without locking.
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return {};
    const juce::ScopedLock scoped (lock);
    const auto& slot = programs[static_cast<std::size_t> (index)];
    return slot.presetName[slot.activeIndex()];
}

PatchState ProgramBank::getPatchState() const
{
    const juce::ScopedLock scoped (lock);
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
            // Values are atomics outside the lock's guard. A setParameter running at the same
            // moment may or may not show up in the copy.
            for (int k = 0; k < ParameterTable::count; ++k)
                program.sets[j].values[static_cast<std::size_t> (k)] = slot.channel[j].get (k);
        }
    }
    return state;
}

void ProgramBank::installPatchState (const PatchState& state)
{
    const juce::ScopedLock scoped (lock);
    for (std::size_t i = 0; i < programs.size(); ++i)
    {
        auto& slot = programs[i];
        const auto& program = state.programs[i];
        // Any active-set number other than 1 from outside becomes set A.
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
