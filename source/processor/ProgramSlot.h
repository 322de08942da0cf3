#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

// One parameter set of a program: the 59 values and the user impulse-response path.
// The values are written by setParameter from any thread and read by getParameter, the editor
// and the state calls, so each is an atomic (relaxed: every value stands on its own). The path
// is guarded by the processor's state lock.
struct ProgramChannel
{
    std::array<std::atomic<float>, ParameterTable::count> values {};
    juce::String irPath;

    ProgramChannel() { resetToDefaults(); }
    ProgramChannel (const ProgramChannel&) = delete;
    ProgramChannel& operator= (const ProgramChannel&) = delete;

    float get (int index) const noexcept { return values[static_cast<std::size_t> (index)].load (std::memory_order_relaxed); }
    void set (int index, float value) noexcept { values[static_cast<std::size_t> (index)].store (value, std::memory_order_relaxed); }

    void resetToDefaults()
    {
        for (int i = 0; i < ParameterTable::count; ++i)
            set (i, ParameterTable::defaultValue (i));
        irPath = {};
    }

    // Values and path of another set (the caller holds the state lock).
    void copyFrom (const ProgramChannel& other)
    {
        for (int i = 0; i < ParameterTable::count; ++i)
            set (i, other.get (i));
        irPath = other.irPath;
    }
};

// One of the 12 programs: two parameter sets A and B, one of them active, and the name of the
// preset each set came from (a path relative to the presets folder). The names are guarded by
// the processor's state lock; the active set is read by every parameter access.
struct ProgramSlot
{
    static constexpr int numChannels = 2;
    static constexpr const char* factoryPresetName = "Classic Jbass.ovbp";

    std::atomic<int32_t> activeChannel { 0 };
    std::array<juce::String, numChannels> presetName;
    std::array<ProgramChannel, numChannels> channel;

    ProgramSlot() { resetToFactory(); }
    ProgramSlot (const ProgramSlot&) = delete;
    ProgramSlot& operator= (const ProgramSlot&) = delete;

    ProgramChannel& active() noexcept { return channel[activeIndex()]; }
    const ProgramChannel& active() const noexcept { return channel[activeIndex()]; }

    // The active set as an index 0 or 1 (anything else reads as set A).
    std::size_t activeIndex() const noexcept
    {
        return activeChannel.load (std::memory_order_relaxed) == 1 ? 1u : 0u;
    }

    void resetToFactory()
    {
        activeChannel.store (0, std::memory_order_relaxed);
        for (std::size_t j = 0; j < numChannels; ++j)
        {
            presetName[j] = factoryPresetName;
            channel[j].resetToDefaults();
        }
    }
};
