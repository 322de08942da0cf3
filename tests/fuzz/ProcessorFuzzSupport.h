#pragma once

// The processor side of the patch fuzz targets: the framework's message manager (the processor
// starts a timer) made once, and the checks every loaded state must pass.

#include "FuzzSupport.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>

namespace fuzz_support
{
    // Processors live for the whole run; each input is applied over what the ones before left.
    // They and the framework are never destroyed: at exit the framework's own statics may be
    // gone before them.
    inline VaskirinBassAmpAudioProcessor& processor (int which)
    {
        static auto* const framework = new juce::ScopedJuceInitialiser_GUI();
        static VaskirinBassAmpAudioProcessor* const processors[2] = { new VaskirinBassAmpAudioProcessor(), new VaskirinBassAmpAudioProcessor() };
        juce::ignoreUnused (framework);
        return *processors[which];
    }

    inline bool sameState (const PatchState& a, const PatchState& b)
    {
        if (a.currentProgram != b.currentProgram)
            return false;
        for (std::size_t i = 0; i < a.programs.size(); ++i)
        {
            const auto& x = a.programs[i];
            const auto& y = b.programs[i];
            if (x.activeChannel != y.activeChannel)
                return false;
            for (std::size_t j = 0; j < x.sets.size(); ++j)
                if (x.presetName[j] != y.presetName[j] || x.sets[j].irPath != y.sets[j].irPath || x.sets[j].values != y.sets[j].values)
                    return false;
        }
        return true;
    }

    // Every stored value finite and within 0..1; the current program and active sets inside
    // the data model.
    inline void checkStoredState (const VaskirinBassAmpAudioProcessor& p)
    {
        const auto state = p.getPatchState();
        check (state.currentProgram >= 0 && state.currentProgram < PatchState::numPrograms, "current program outside 0..11");
        for (const auto& program : state.programs)
        {
            check (program.activeChannel == 0 || program.activeChannel == 1, "active set other than A or B");
            for (const auto& set : program.sets)
                for (const float v : set.values)
                    check (std::isfinite (v) && v >= 0.0f && v <= 1.0f, "stored value not finite or outside 0..1");
        }
    }
}
