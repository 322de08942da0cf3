// The processor's thread hand-overs under load, meant to run under ThreadSanitizer: an audio
// thread processes blocks while a host thread automates every parameter, changes programs and
// asks for the state, and a message thread runs the 50 ms timer (cabinet rebuilds and impulse-
// response loads), switches impulse-response files and polls the editor's flags and meter.

#include "ScratchFolder.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
    using P = ParameterIndex;

    // Writes a WAV file holding a decaying cosine in each channel. Each channel is offset by c
    // radians, so a stereo file has two different channels.
    juce::File writeImpulseFile (const juce::File& folder, const char* name, int channels, int length)
    {
        const auto file = folder.getChildFile (name);
        juce::AudioBuffer<float> buffer (channels, length);
        buffer.clear();
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < length; ++k)
                buffer.setSample (c, k, static_cast<float> (std::exp (-k / 200.0) * std::cos (k * 0.3 + c)));
        juce::WavAudioFormat format;
        auto stream = file.createOutputStream();
        // Once a writer is created it owns the stream. If creation fails, the unique_ptr still
        // owns the stream and deletes it, and the file is left empty.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 44100.0, static_cast<unsigned> (channels), 32, {}, 0));
        if (writer != nullptr)
        {
            stream.release();
            writer->writeFromAudioSampleBuffer (buffer, 0, length);
        }
        return file;
    }
}

TEST (ProcessorStress, HostTimerAndAudioThreadsTogether)
{
    const ScratchFolder scratch { "vaskirin-processor-stress" };
    const auto& folder = scratch.folder;
    ASSERT_TRUE (folder.isDirectory());
    // The third, empty entry lets the message thread cycle through mono, stereo and no impulse
    // response.
    const juce::String files[] = {
        writeImpulseFile (folder, "mono.wav", 1, 3000).getFullPathName(),
        writeImpulseFile (folder, "stereo.wav", 2, 6000).getFullPathName(),
        {},
    };

    VaskirinBassAmpAudioProcessor processor;
    constexpr int block = 256;
    // The processor is prepared before any thread starts, so every thread sees it ready.
    processor.prepareToPlay (48000.0, block);

    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };
    std::atomic<bool> finite { true };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        double phase = 0.0;
        while (running.load())
        {
            // phase runs on across blocks, so the 55 Hz tone has no break at block edges. The
            // second channel is shifted by 1 radian.
            for (int k = 0; k < block; ++k, phase += 2.0 * juce::MathConstants<double>::pi * 55.0 / 48000.0)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, k, static_cast<float> (0.5 * std::sin (phase + c)));
            processor.processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < block; ++k)
                    if (! std::isfinite (buffer.getSample (c, k)))
                        finite = false;
            ++blocks;
        }
    });

    std::thread host ([&] {
        std::mt19937 random (7);
        std::uniform_int_distribution<int> index (0, ParameterTable::count - 1);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        const auto& parameters = processor.getParameters();
        for (int step = 0; running.load(); ++step)
        {
            const int i = index (random);
            // Bypass is never written, so it keeps its initial value for the whole run.
            if (i == P::bypass)
                continue;
            // One step in three uses the notifying path and the other two use setParameter, so
            // both ways of writing are exercised.
            if (step % 3 == 0)
                parameters[i]->setValueNotifyingHost (value (random));
            else
                processor.setParameter (i, value (random));
            (void) processor.getParameter (index (random));
            (void) processor.getParameterText (index (random));
            // The program changes every 200 steps, cycling through 0 to 11.
            if (step % 200 == 0)
                processor.setCurrentProgram ((step / 200) % 12);
            if (step % 500 == 0)
            {
                juce::MemoryBlock state;
                processor.getStateInformation (state);
                (void) processor.getProgramName (step % 12);
            }
            // A 200 µs pause every 50 steps keeps this loop from starving the other threads.
            if (step % 50 == 0)
                std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    std::thread message ([&] {
        for (int tick = 0; running.load(); ++tick)
        {
            // Every fourth tick the path moves to the next of the three files. The timer then runs
            // on every tick, about every 2 ms plus the work done.
            if (tick % 4 == 0)
                processor.setCurrentIrPath (files[(tick / 4) % 3]);
            processor.timerCallback();
            // As the editor would, this reads and clears parametersChanged, then clears each
            // specific flag.
            if (processor.parametersChanged.exchange (false))
                for (auto* flag : { &processor.presetLoaded, &processor.channelChanged, &processor.cabinetAChanged,
                                    &processor.cabinetBChanged, &processor.irTypeChanged, &processor.micAChanged,
                                    &processor.micBChanged, &processor.irFileChanged })
                    flag->exchange (false);
            (void) processor.inputMeterLevel.load();
            (void) processor.clipIndicator.load();
            (void) processor.getCurrentPresetName();
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    // At least two seconds and a hundred blocks: a loaded machine only makes the run longer.
    const auto start = std::chrono::steady_clock::now();
    // The wait ends at one minute in any case. Before that it lasts until at least 2 s have passed
    // and more than 100 blocks have been processed.
    while (std::chrono::steady_clock::now() - start < std::chrono::minutes (1)
           && (std::chrono::steady_clock::now() - start < std::chrono::seconds (2) || blocks.load() <= 100))
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    // Clearing running ends all three loops, and each thread is joined before its results are
    // read.
    running = false;
    audio.join();
    host.join();
    message.join();

    EXPECT_GT (blocks.load(), 100);
    EXPECT_TRUE (finite.load());
}

// Two threads that set parameters at once, as a host's control thread applying a state block
// while the window sends a slider change from the message thread: every writer reaches the
// processor's stores and the cabinet's members through atomics only.
TEST (ProcessorStress, TwoThreadsSettingParametersAndStateTogether)
{
    VaskirinBassAmpAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::MemoryBlock state;
    // The state is captured once before the threads start, and the host writer reapplies that same
    // block over and over.
    processor.getStateInformation (state);

    std::atomic<bool> running { true };
    const auto writer = [&] (unsigned seed, bool appliesState) {
        std::mt19937 random (seed);
        // The index range is inclusive and covers only the cabinet parameters from cabIrType to
        // micRatio.
        std::uniform_int_distribution<int> cabinetIndex (P::cabIrType, P::micRatio);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        const auto& parameters = processor.getParameters();
        for (int step = 0; running.load(); ++step)
        {
            const int i = cabinetIndex (random);
            if (step % 2 == 0)
                parameters[i]->setValueNotifyingHost (value (random));
            else
                processor.setParameter (i, value (random));
            // Only the host writer applies the state, once every 100 steps, while the window
            // writer keeps setting parameters.
            if (appliesState && step % 100 == 0)
                processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        }
    };
    std::thread host (writer, 11u, true);
    std::thread window (writer, 12u, false);
    std::thread message ([&] {
        while (running.load())
        {
            processor.timerCallback();
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    std::this_thread::sleep_for (std::chrono::seconds (1));
    running = false;
    host.join();
    window.join();
    message.join();
    // No values are checked here. The test fails only if the run crashes or a sanitizer reports
    // something.
    SUCCEED();
}

