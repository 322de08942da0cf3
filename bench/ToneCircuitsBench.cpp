// Per-sample cost of the tone circuits' block operations, mono and stereo, at 48 kHz with the
// coefficient glide finished (the steady state of an amplifier between knob movements).

#include "BenchSupport.h"

#include "modules/VaskirinAFG1.h"
#include "modules/VaskirinGain1.h"

namespace
{
    constexpr int blockSize = 512;

    void setKnobs (VaskirinGain1& c) { c.setGain (0.7f); }
    void setKnobs (VaskirinAFG1&) {}

    template <typename Circuit, bool stereo>
    void toneCircuit (benchmark::State& state)
    {
        Circuit circuit;
        circuit.setSampleRate (48000.0f);
        setKnobs (circuit);
        circuit.applyParameters();
        auto left = bench_support::bassSignal (blockSize, 48000.0), right = left;
        for (auto _ : state)
        {
            if constexpr (stereo) circuit.process (left.data(), right.data(), blockSize);
            else                  circuit.process (left.data(), blockSize);
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }
}

BENCHMARK (toneCircuit<VaskirinGain1, false>)->Name ("VaskirinGain1/mono");
BENCHMARK (toneCircuit<VaskirinGain1, true>)->Name ("VaskirinGain1/stereo");
BENCHMARK (toneCircuit<VaskirinAFG1, false>)->Name ("VaskirinAFG1/mono");
BENCHMARK (toneCircuit<VaskirinAFG1, true>)->Name ("VaskirinAFG1/stereo");
