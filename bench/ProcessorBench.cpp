// The whole processor: the chain's real-time factor at the factory settings (seconds of audio
// per second of one core, blocks back to back, denormals flushed) by rate, block size, double
// rate and channel layout; the cost of creating an instance (time and heap, no window); and the
// cost of a program change.

#include "BenchSupport.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <malloc.h>

#include <chrono>
#include <memory>

namespace
{
    using P = ParameterIndex;

    // Layouts: 0 one input and one output; 1 two of each with the factory input choice (the
    // chain runs mono, the output is copied to both channels); 2 two of each, stereo chain.
    std::unique_ptr<VaskirinBassAmpAudioProcessor> makeProcessor (int layoutChoice)
    {
        auto processor = std::make_unique<VaskirinBassAmpAudioProcessor>();
        const auto channelSet = layoutChoice == 0 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (channelSet);
        layout.outputBuses.add (channelSet);
        processor->setBusesLayout (layout);
        if (layoutChoice == 2)
            processor->setParameter (P::inChannel, 1.0f);
        return processor;
    }

    // Args: rate, block, hiq, layout.
    void wholeChain (benchmark::State& state)
    {
        const double rate = static_cast<double> (state.range (0));
        const int block = static_cast<int> (state.range (1));
        const bool hiq = state.range (2) != 0;
        const int layoutChoice = static_cast<int> (state.range (3));
        const int channels = layoutChoice == 0 ? 1 : 2;

        auto processor = makeProcessor (layoutChoice);
        processor->setParameter (P::hiq, hiq ? 1.0f : 0.0f);
        processor->prepareToPlay (rate, block);
        processor->timerCallback();   // the cabinet response is built as in a running plug-in

        // One second of signal, played in a loop.
        const int length = static_cast<int> (rate) / block * block;
        const auto signal = bench_support::bassSignal (length, rate);
        juce::AudioBuffer<float> source (channels, length);
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < length; ++k)
                source.setSample (c, k, static_cast<float> (signal[static_cast<size_t> (k)]));

        juce::AudioBuffer<float> buffer (channels, block);
        juce::MidiBuffer midi;
        int position = 0;
        for (auto _ : state)
        {
            for (int c = 0; c < channels; ++c)
                buffer.copyFrom (c, 0, source, c, position, block);
            processor->processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            position = (position + block) % length;
        }
        bench_support::reportPerSample (state, block);
        state.counters["x realtime"] = benchmark::Counter (block / rate, benchmark::Counter::kIsIterationInvariantRate);
    }

    void instanceCreation (benchmark::State& state)
    {
        const bool prepare = state.range (0) != 0;
        double heapBytes = 0.0;
        for (auto _ : state)
        {
            const auto before = mallinfo2().uordblks;
            auto processor = std::make_unique<VaskirinBassAmpAudioProcessor>();
            if (prepare)
                processor->prepareToPlay (48000.0, 512);
            heapBytes = static_cast<double> (mallinfo2().uordblks - before);
            benchmark::DoNotOptimize (processor.get());
            state.PauseTiming();
            processor.reset();
            state.ResumeTiming();
        }
        state.counters["heap MB"] = heapBytes / (1024.0 * 1024.0);
    }

    // A program change to a program with other values, and the block that then pushes them.
    void programChange (benchmark::State& state)
    {
        const bool withBlock = state.range (0) != 0;
        auto processor = makeProcessor (2);
        processor->setCurrentProgram (1);
        for (int i = P::gateOn; i <= P::micRatio; ++i)
            processor->setParameter (i, 0.3f);
        processor->prepareToPlay (48000.0, 128);
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        int program = 0;
        for (auto _ : state)
        {
            processor->setCurrentProgram (program);
            if (withBlock)
            {
                buffer.clear();
                processor->processBlock (buffer, midi);
            }
            program = 1 - program;
        }
    }
}

BENCHMARK (wholeChain)
    ->ArgNames ({ "rate", "block", "hiq", "layout" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 32, 128, 512 }, { 0, 1 }, { 0, 1, 2 } });
BENCHMARK (instanceCreation)->ArgName ("prepared")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (programChange)->ArgName ("withBlock")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The processor's timer and parameters need the framework's message manager.
    const juce::ScopedJuceInitialiser_GUI framework;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
