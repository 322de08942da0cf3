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

    // The writer puts text nodes out as they are, and reading XML turns a CR into a LF and drops a
    // text node of white space alone: an impulse-response path of that kind (no path a user
    // picks) changes on writing and reading, so the round-trip checks leave such states out.
    inline bool pathSurvivesXmlText (const juce::String& path)
    {
        return ! path.containsChar ('\r') && (path.isEmpty() || path.containsNonWhitespaceChars());
    }

    inline bool everyPathSurvivesXmlText (const PatchState& state)
    {
        for (const auto& program : state.programs)
            for (const auto& set : program.sets)
                if (! pathSurvivesXmlText (set.irPath))
                    return false;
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
