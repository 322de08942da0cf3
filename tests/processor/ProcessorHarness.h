/*
 * Wraps one processor in a fixed bus layout and feeds it blocks the way a host would, so tests can
 * drive it with plain per-channel sample vectors. The constructor fixes the layout, and prepare
 * must be called before run or runSplit. run copies the inputs into one in-place buffer, processes
 * it and copies the output channels back out. runSplit cuts a long signal into blocks and passes
 * each one through run. constant and bassTone build the input signals.
 */
#pragma once

// A processor with a given channel arrangement, prepared and fed blocks the way a host does.

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace processor_test
{
    using P = ParameterIndex;

    struct Harness
    {
        std::unique_ptr<VaskirinBassAmpAudioProcessor> processor = std::make_unique<VaskirinBassAmpAudioProcessor>();
        int numIn = 2;
        int numOut = 2;

        Harness (int inputs, int outputs) : numIn (inputs), numOut (outputs)
        {
            juce::AudioProcessor::BusesLayout layout;
            // Zero inputs disables the input bus instead of asking for a zero-channel set. Any
            // other count takes the canonical set for that count, such as mono for 1 or stereo for
            // 2.
            layout.inputBuses.add (inputs == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet (inputs));
            layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
            processor->setBusesLayout (layout);
        }

        VaskirinBassAmpAudioProcessor& operator*() { return *processor; }
        VaskirinBassAmpAudioProcessor* operator->() { return processor.get(); }

        void prepare (double rate, int block) { processor->prepareToPlay (rate, block); }

        // Runs one host block; the input channels are filled from in (one vector per input), the
        // result is returned per output channel.
        std::vector<std::vector<float>> run (const std::vector<std::vector<float>>& in, int n)
        {
            // processBlock works in place, so the buffer needs room for whichever side has more
            // channels. For Harness (1, 2) it has 2 channels, and clear() leaves channel 1 silent
            // before processing. The lower bound of 1 keeps a 0-in, 0-out harness valid.
            juce::AudioBuffer<float> buffer (std::max (std::max (numIn, numOut), 1), n);
            buffer.clear();
            // Precondition: in holds at least numIn vectors, each at least n samples long. Nothing
            // checks this.
            for (int c = 0; c < numIn; ++c)
                for (int k = 0; k < n; ++k)
                    buffer.setSample (c, k, in[static_cast<size_t> (c)][static_cast<size_t> (k)]);
            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);
            std::vector<std::vector<float>> out (static_cast<size_t> (numOut), std::vector<float> (static_cast<size_t> (n)));
            for (int c = 0; c < numOut; ++c)
                for (int k = 0; k < n; ++k)
                    out[static_cast<size_t> (c)][static_cast<size_t> (k)] = buffer.getSample (c, k);
            return out;
        }

        // Runs a whole signal (per input channel) through blocks of the given lengths, cycling
        // through them; returns the concatenated output per output channel.
        std::vector<std::vector<float>> runSplit (const std::vector<std::vector<float>>& in, std::vector<int> blockLengths)
        {
            // The length comes from the first channel alone, so every input channel must be at
            // least that long.
            const size_t total = in.empty() ? 0 : in[0].size();
            std::vector<std::vector<float>> out (static_cast<size_t> (numOut));
            size_t start = 0, which = 0;
            while (start < total)
            {
                // Block lengths are used in turn, and the last block is cut to what remains. With
                // 1000 samples and {512} the blocks are 512 and 488. blockLengths must be
                // non-empty and its entries positive, or the loop cannot advance.
                const int n = static_cast<int> (std::min<size_t> (static_cast<size_t> (blockLengths[which++ % blockLengths.size()]), total - start));
                std::vector<std::vector<float>> piece;
                for (const auto& channel : in)
                    piece.emplace_back (channel.begin() + static_cast<long> (start), channel.begin() + static_cast<long> (start) + n);
                auto result = run (piece, n);
                for (size_t c = 0; c < out.size(); ++c)
                    out[c].insert (out[c].end(), result[c].begin(), result[c].end());
                start += static_cast<size_t> (n);
            }
            return out;
        }
    };

    inline std::vector<float> constant (int n, float value) { return std::vector<float> (static_cast<size_t> (n), value); }

    // A bass-like test signal: a decaying 55 Hz tone with its octave.
    inline std::vector<float> bassTone (int n, double rate, float amplitude = 0.4f, double startSeconds = 0.0)
    {
        std::vector<float> x (static_cast<size_t> (n));
        for (int k = 0; k < n; ++k)
        {
            // startSeconds lets a later piece carry on the same waveform from where an earlier one
            // stopped.
            const double t = startSeconds + k / rate;
            // fmod restarts the decay every second: at t = 0.99 the envelope is exp(-1.485), about
            // 0.23, and at t = 1.0 it is back to 1. With the octave at 0.3, peaks can reach about
            // 1.3 times the amplitude.
            x[static_cast<size_t> (k)] = static_cast<float> (amplitude * std::exp (-1.5 * std::fmod (t, 1.0))
                * (std::sin (2 * juce::MathConstants<double>::pi * 55.0 * t) + 0.3 * std::sin (2 * juce::MathConstants<double>::pi * 110.0 * t)));
        }
        return x;
    }
}
