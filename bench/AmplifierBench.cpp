// Per-sample cost of the three amplifier types in the float forms the processor uses, at the
// base rate and at the double rate (88.2 kHz), mono and stereo. The share of one core that real
// time takes is s/sample times the rate.

#include "BenchSupport.h"

#include "modules/VaskirinAmp1.h"
#include "modules/VaskirinAmp2.h"
#include "modules/VaskirinAmp3.h"

#include <algorithm>
#include <vector>

namespace
{
    constexpr int blockSize = 512;

    template <typename Amp, bool stereo>
    void amplifier (benchmark::State& state)
    {
        const float rate = static_cast<float> (state.range (0));
        Amp amp;
        amp.setSampleRate (rate);
        amp.reset();
        const float settings[13] = { 0.7f, 1.0f, 0.6f, 0.4f, 1.0f, 0.65f, 0.3f, 0.8f, 0.55f, 0.25f, 1.0f, 0.7f, 0.6f };
        for (int k = 0; k < 13; ++k)
            amp.setParameter (k, settings[k]);
        amp.applyParameters();

        const auto source = bench_support::bassSignal (blockSize, static_cast<double> (rate));
        std::vector<float> input (source.begin(), source.end()), left (blockSize), right (blockSize);
        for (auto _ : state)
        {
            std::copy (input.begin(), input.end(), left.begin());
            if constexpr (stereo)
            {
                std::copy (input.begin(), input.end(), right.begin());
                amp.process (left.data(), right.data(), blockSize);
            }
            else
            {
                amp.process (left.data(), blockSize);
            }
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }
}

BENCHMARK (amplifier<VaskirinAmp1, false>)->Name ("VaskirinAmp1/mono")->Arg (44100)->Arg (88200);
BENCHMARK (amplifier<VaskirinAmp1, true>)->Name ("VaskirinAmp1/stereo")->Arg (44100)->Arg (88200);
BENCHMARK (amplifier<VaskirinAmp2, false>)->Name ("VaskirinAmp2/mono")->Arg (44100)->Arg (88200);
BENCHMARK (amplifier<VaskirinAmp2, true>)->Name ("VaskirinAmp2/stereo")->Arg (44100)->Arg (88200);
BENCHMARK (amplifier<VaskirinAmp3, false>)->Name ("VaskirinAmp3/mono")->Arg (44100)->Arg (88200);
BENCHMARK (amplifier<VaskirinAmp3, true>)->Name ("VaskirinAmp3/stereo")->Arg (44100)->Arg (88200);
