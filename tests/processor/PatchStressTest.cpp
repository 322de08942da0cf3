// State and preset calls from several threads at once, as hosts make them: the strings shared
// between them (preset names, impulse-response paths) must never be read while written.
// Built for ThreadSanitizer.

#include "PatchTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace patch_test;

TEST (PatchStress, StateCallsPresetLoadsAndReadersTogether)
{
    // Shared by all three threads; its stored state is checked only after every thread has been
    // joined.
    VaskirinBassAmpAudioProcessor processor;

    // A second processor gives a state unlike the factory one: each of its 12 programs gets its
    // own path and name, and the loop leaves program 11 current, so the preset text holds program
    // 11's active set.
    VaskirinBassAmpAudioProcessor other;
    for (int i = 0; i < 12; ++i)
    {
        other.setCurrentProgram (i);
        other.setCurrentIrPath ("/irs/other " + juce::String (i) + ".wav");
        other.setCurrentPresetName ("Other\\Preset " + juce::String (i) + ".ovbp");
    }
    juce::MemoryBlock stateA, stateB;
    processor.getStateInformation (stateA);
    other.getStateInformation (stateB);
    const auto preset = other.createPatchXml (PatchMode::preset).toString();

    constexpr int rounds = 30;
    // The host thread clears this after its last round, and the other two threads loop until then,
    // so they overlap every round.
    std::atomic<bool> running { true };

    std::thread host ([&] {
        for (int n = 0; n < rounds; ++n)
        {
            // Alternating the factory block and the prepared block makes each restore replace
            // every stored name and path.
            const auto& block = (n % 2 == 0) ? stateA : stateB;
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            auto xml = juce::parseXML (preset);
            processor.loadPatchXml (xml, PatchMode::preset);
        }
        running = false;
    });

    std::thread editor ([&] {
        // A fixed seed makes the editor's sequence of names the same in each run.
        juce::Random random (1);
        while (running)
        {
            processor.setCurrentIrPath ("/irs/editor " + juce::String (random.nextInt (100)) + ".wav");
            processor.setCurrentPresetName ("Editor " + juce::String (random.nextInt (100)) + ".ovbp");
            auto xml = juce::parseXML (preset);
            processor.differsFromPreset (xml);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::thread reader ([&] {
        juce::MemoryBlock block;
        while (running)
        {
            processor.getStateInformation (block);
            for (int i = 0; i < 12; ++i)
                EXPECT_FALSE (processor.getProgramName (i).isEmpty());
            processor.setParameter (P::ampGain, 0.5f);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    host.join();
    editor.join();
    reader.join();
    EXPECT_TRUE (storedStateIsSane (processor));
}
