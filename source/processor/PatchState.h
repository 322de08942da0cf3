#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>

// A plain copy of everything a patch carries: the 12 programs with their active set, both sets'
// 59 values and impulse-response paths, the preset names, and the current program. The
// processor fills one under its state lock and installs one back the same way; the patch
// writer and readers work on copies, away from the live program slots.
struct PatchState
{
    static constexpr int numPrograms = 12;
    static constexpr int numSets = 2;

    struct Set
    {
        std::array<float, ParameterTable::count> values {};
        juce::String irPath;

        bool operator== (const Set& other) const { return values == other.values && irPath == other.irPath; }
    };

    struct Program
    {
        int activeChannel = 0;   // 0 = A, 1 = B
        std::array<juce::String, numSets> presetName;
        std::array<Set, numSets> sets;

        Set& active() noexcept { return sets[activeChannel == 1 ? 1u : 0u]; }
        const Set& active() const noexcept { return sets[activeChannel == 1 ? 1u : 0u]; }

        bool operator== (const Program& other) const
        {
            return activeChannel == other.activeChannel && presetName == other.presetName && sets == other.sets;
        }
    };

    int currentProgram = 0;
    std::array<Program, numPrograms> programs;

    bool operator== (const PatchState& other) const
    {
        return currentProgram == other.currentProgram && programs == other.programs;
    }

    // The current program (program 0 should currentProgram ever be outside 0..11).
    Program& current() noexcept { return programs[currentIndex()]; }
    const Program& current() const noexcept { return programs[currentIndex()]; }

    std::size_t currentIndex() const noexcept
    {
        return static_cast<unsigned> (currentProgram) < static_cast<unsigned> (numPrograms) ? static_cast<std::size_t> (currentProgram) : 0u;
    }
};
