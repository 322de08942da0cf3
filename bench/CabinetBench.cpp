// The cabinet: a full rebuild (select and blend both channels, mix, filter and convert to the
// host rate, stage in the convolution engine), which runs on the message thread whenever a
// cabinet or microphone control moves and must stay well inside the 50 ms timer period; and the
// per-sample cost of playing the built response, stereo and mono.

#include "BenchSupport.h"

#include "cabinet/VaskirinCabinet.h"

#include <vector>

namespace
{
    // The factory settings, in mono or stereo mode.
    void prepare (VaskirinCabinet& c, float rate, bool stereo)
    {
        const float values[25] = { 0.0f, stereo ? 1.0f : 0.0f, 1.0f, 2.0f / 3.0f, 0.2f, 0.0f, 0.0f, 0.1094f, 0.2343f, 0.5f, 0.4374f, 0.0f, 0.0f,
                                   1.0f, 2.0f / 3.0f, 0.4f, 0.0f, 0.0f, 0.85155f, 0.2811f, 0.5f, 0.6562f, 0.0f, 0.0f, 0.60004f };
        c.setSampleRate (rate);
        c.reset();
        for (int m = 1; m < 25; ++m)
            c.setMember (m, values[m]);
        c.applyParameters();
    }

    // Arguments: host rate, stereo (1) or mono (0).
    void rebuild (benchmark::State& state)
    {
        VaskirinCabinet cabinet;
        const auto rate = static_cast<float> (state.range (0));
        prepare (cabinet, rate, state.range (1) != 0);
        std::vector<float> block (64, 0.0f);
        float axis = 0.0f;
        for (auto _ : state)
        {
            axis = axis > 0.9f ? 0.0f : axis + 0.1f; // a moving control
            cabinet.setMicAxisA (axis);
            cabinet.applyParameters();
            state.PauseTiming();
            cabinet.process (block.data(), 64); // install, as the audio thread would
            state.ResumeTiming();
        }
    }

    // Arguments: host rate, stereo (1) or mono (0), host block size.
    void play (benchmark::State& state)
    {
        VaskirinCabinet cabinet;
        const auto rate = static_cast<float> (state.range (0));
        const bool stereo = state.range (1) != 0;
        const int blockSize = static_cast<int> (state.range (2));
        prepare (cabinet, rate, stereo);

        const auto signal = bench_support::bassSignal (blockSize, rate);
        std::vector<float> left (signal.begin(), signal.end()), right = left;
        for (auto _ : state)
        {
            if (stereo) cabinet.process (left.data(), right.data(), blockSize);
            else        cabinet.process (left.data(), blockSize);
            benchmark::DoNotOptimize (left.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }
}

BENCHMARK (rebuild)->ArgNames ({ "rate", "stereo" })
    ->Args ({ 32000, 0 })->Args ({ 44100, 0 })->Args ({ 48000, 1 })->Args ({ 96000, 1 })->Args ({ 192000, 1 })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (play)->ArgNames ({ "rate", "stereo", "block" })
    ->Args ({ 44100, 0, 128 })->Args ({ 48000, 0, 128 })->Args ({ 48000, 1, 128 })->Args ({ 48000, 1, 32 })
    ->Args ({ 96000, 1, 128 })->Args ({ 192000, 1, 512 });
