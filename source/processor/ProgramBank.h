#pragma once

#include "processor/PatchState.h"
#include "processor/ProgramSlot.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

// The 12 programs of two parameter sets each, one of them active, and the current program.
// Every parameter write goes into the active set of the current program.
//
// Threads. Values and the active set are atomics: any thread, the audio thread never touches
// them. Preset names and impulse-response paths are guarded by the owner's non-audio lock, which
// every accessor of them takes (it is recursive: a caller that already holds it may call them).
class ProgramBank final
{
public:
    static constexpr int numPrograms = 12;

    explicit ProgramBank (juce::CriticalSection& nonAudioLock);

    // Every program and set to the factory values, named after the factory preset, no impulse
    // response; program 0, set A current.
    void resetToFactory();

    int getCurrentProgram() const noexcept { return currentProgram.load (std::memory_order_acquire); }
    // False (and nothing changes) for an index outside 0..11.
    bool setCurrentProgram (int index) noexcept;

    // The active set (0 = A, 1 = B) of the current program.
    int getActiveChannel() const noexcept;
    void setActiveChannel (int set) noexcept;

    // A value of the active set of the current program, as stored.
    float getValue (int index) const noexcept { return currentSlot().active().get (index); }
    void setValue (int index, float value) noexcept { currentSlot().active().set (index, value); }

    void setCurrentIrPath (const juce::String& path);
    juce::String getCurrentIrPath() const;
    void setCurrentPresetName (const juce::String& name);
    juce::String getCurrentPresetName() const;
    juce::String getChannelIrPath (int set) const;
    juce::String getChannelPresetName (int set) const;
    // Copies the values and impulse-response path of set from onto set to in the current
    // program; the preset name stays. Sets other than 0 and 1, or from == to, change nothing.
    void copyChannel (int from, int to);
    // The preset name of a program's active set; empty outside 0..11.
    juce::String getProgramPresetName (int index) const;

    // A copy of every program and the current program number.
    PatchState getPatchState() const;
    // Replaces every program's sets, names and paths, each value checked as a host value is;
    // the current program number is left to setCurrentProgram.
    void installPatchState (const PatchState& state);

private:
    ProgramSlot& currentSlot() noexcept;
    const ProgramSlot& currentSlot() const noexcept;

    juce::CriticalSection& lock;
    std::atomic<int32_t> currentProgram { 0 };
    std::array<ProgramSlot, numPrograms> programs;
};
