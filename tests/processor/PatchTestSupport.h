/*
 * Helpers for the patch tests build patch XML by hand, find fixture files, record host
 * notifications and check a processor's stored program data. presetText wraps entries made by
 * value and irEntry in a root, DeviceName and Properties element, with product and version
 * attributes as defaults that a test can replace. parse turns such text into XML and records a
 * test failure when it does not parse. clearFlags, sameState and storedStateIsSane work on a
 * processor or its PatchState after the calls under test: they reset change flags, compare two
 * states, and assert that the data stays in range.
 */
#pragma once

// Shared pieces of the patch tests: hand-written documents, a recorder of host notifications,
// a scratch folder, and checks on the stored program data.

#include "ScratchFolder.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace patch_test
{
    using P = ParameterIndex;

    inline juce::File fixture (const char* name)
    {
        // The fixture folder comes from the VASKIRIN_PATCH_FIXTURES macro; name is looked up
        // directly inside it.
        return juce::File (VASKIRIN_PATCH_FIXTURES).getChildFile (name);
    }

    inline std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
    {
        auto xml = juce::parseXML (text);
        // EXPECT_NE records the failure but lets the test continue, so callers can still receive
        // nullptr.
        EXPECT_NE (xml, nullptr) << text;
        return xml;
    }

    // A preset document: root and Properties with the given attribute text, and entries.
    inline juce::String presetText (const juce::String& entries,
                                    const juce::String& properties = "deviceProductID=\"com.orvalt.VaskirinBassAmp\" deviceVersion=\"1.0.8\" presetVersion=\"2.0\"",
                                    const juce::String& root = "orvaltPatch")
    {
        return "<" + root + " version=\"1.0\"><DeviceName>Vaskirin Bass Amp</DeviceName><Properties " + properties + ">"
             + entries + "</Properties></" + root + ">";
    }

    inline juce::String value (const char* property, const juce::String& text)
    {
        return juce::String ("<Value property=\"") + property + "\" type=\"number\">" + text + "</Value>";
    }

    inline juce::String irEntry (const juce::String& path)
    {
        return "<Text property=\"irPath\" type=\"text\">" + juce::String (path) + "</Text>";
    }

    // Records every parameter notification the processor sends to its listeners (the host).
    struct NotificationRecorder final : juce::AudioProcessorListener
    {
        // Index and value of each notification, kept in the order they arrived.
        std::vector<std::pair<int, float>> changes;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float v) override { changes.emplace_back (index, v); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    inline void clearFlags (VaskirinBassAmpAudioProcessor& p)
    {
        // The flags are atomics; after they are cleared, any flag found true was raised by a call
        // made later.
        for (auto* flag : { &p.presetLoaded, &p.parametersChanged, &p.channelChanged, &p.cabinetAChanged, &p.cabinetBChanged,
                            &p.irTypeChanged, &p.micAChanged, &p.micBChanged, &p.irFileChanged })
            flag->store (false);
    }

    inline bool sameState (const PatchState& a, const PatchState& b)
    {
        if (a.currentProgram != b.currentProgram)
            return false;
        // Only a's program count bounds the loop, so b must hold at least as many programs. Both
        // sets of each program are compared by name, path and all values, exactly.
        for (std::size_t i = 0; i < a.programs.size(); ++i)
        {
            const auto& x = a.programs[i];
            const auto& y = b.programs[i];
            if (x.activeChannel != y.activeChannel)
                return false;
            for (std::size_t j = 0; j < 2; ++j)
                if (x.presetName[j] != y.presetName[j] || x.sets[j].irPath != y.sets[j].irPath || x.sets[j].values != y.sets[j].values)
                    return false;
        }
        return true;
    }

    // Every stored value of every program and set is finite and within 0..1, and the current
    // program and active sets are inside the data model.
    inline ::testing::AssertionResult storedStateIsSane (const VaskirinBassAmpAudioProcessor& p)
    {
        const auto state = p.getPatchState();
        // Twelve programs, numbered 0 to 11, are the only valid current programs.
        if (state.currentProgram < 0 || state.currentProgram > 11)
            return ::testing::AssertionFailure() << "current program " << state.currentProgram;
        for (std::size_t i = 0; i < state.programs.size(); ++i)
        {
            const auto& program = state.programs[i];
            if (program.activeChannel != 0 && program.activeChannel != 1)
                return ::testing::AssertionFailure() << "program " << i << " active set " << program.activeChannel;
            for (std::size_t j = 0; j < 2; ++j)
                for (std::size_t k = 0; k < program.sets[j].values.size(); ++k)
                {
                    const float v = program.sets[j].values[k];
                    // A NaN fails isfinite here, so it is caught before the range test, which it
                    // would pass.
                    if (! std::isfinite (v) || v < 0.0f || v > 1.0f)
                        return ::testing::AssertionFailure() << "program " << i << " set " << j << " parameter " << k << " = " << v;
                }
        }
        return ::testing::AssertionSuccess();
    }}
