// Per-sample cost of the tone circuits' block operations, mono and stereo, at 48 kHz with the
// coefficient glide finished (the steady state of an amplifier between knob movements).

#include "BenchSupport.h"

#include "modules/VaskirinAFG1.h"
#include "modules/VaskirinContour1.h"
#include "modules/VaskirinContour2.h"
#include "modules/VaskirinContour3.h"
#include "modules/VaskirinGain1.h"
#include "modules/VaskirinLowHigh1.h"
#include "modules/VaskirinLowHigh2.h"
#include "modules/VaskirinLowHigh3.h"
#include "modules/VaskirinLowHighBoost3.h"
#include "modules/VaskirinMidHigh.h"
#include "modules/VaskirinMidLow.h"

namespace
{
    // Samples per process call, also passed to reportPerSample at the end.
    constexpr int blockSize = 512;

    void setKnobs (VaskirinGain1& c) { c.setGain (0.7f); }
    // AFG1 gets no knob setting and runs with whatever its constructor set.
    void setKnobs (VaskirinAFG1&) {}
    void setKnobs (VaskirinContour1& c) { c.setContour (0.6f); }
    void setKnobs (VaskirinContour2& c) { c.setContour (0.6f); }
    void setKnobs (VaskirinContour3& c) { c.setContour (0.6f); }
    // Shared by the three LowHigh stacks, which each offer setLow and setHigh: low 0.6, high 0.4.
    template <typename Stack>
    void setLowHigh (Stack& c) { c.setLow (0.6f); c.setHigh (0.4f); }
    void setKnobs (VaskirinLowHigh1& c) { setLowHigh (c); }
    void setKnobs (VaskirinLowHigh2& c) { setLowHigh (c); }
    void setKnobs (VaskirinLowHigh3& c) { setLowHigh (c); }
    // LowHighBoost3 uses boost setters in place of setLow and setHigh: low boost 1.0, high boost
    // 0.0.
    void setKnobs (VaskirinLowHighBoost3& c) { c.setLowBoost (1.0f); c.setHighBoost (0.0f); }
    void setKnobs (VaskirinMidLow& c) { c.setLevel (0.8f); c.setFrequency (0.4f); }
    void setKnobs (VaskirinMidHigh& c) { c.setLevel (0.3f); c.setFrequency (0.6f); }

    // One benchmark per circuit and channel layout. stereo is a template flag, so the branch below
    // is chosen at compile time and each instantiation times only its own process form.
    template <typename Circuit, bool stereo>
    void toneCircuit (benchmark::State& state)
    {
        Circuit circuit;
        circuit.setSampleRate (48000.0f);
        setKnobs (circuit);
        // Called after the knob setters and outside the timed loop, so the circuit is configured
        // once before timing begins.
        circuit.applyParameters();
        // right starts as a copy of left, so both channels carry the same bass signal.
        auto left = bench_support::bassSignal (blockSize, 48000.0), right = left;
        for (auto _ : state)
        {
            // process works in place, so each iteration filters the previous iteration's output
            // rather than a fresh signal. Mono runs touch only left.
            if constexpr (stereo) circuit.process (left.data(), right.data(), blockSize);
            else                  circuit.process (left.data(), blockSize);
            // Both buffers are marked as used after each block so the processing cannot be
            // dropped; in mono, right is unchanged but still marked.
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }
}

// Each circuit is registered twice, mono then stereo, under the names Circuit/mono and
// Circuit/stereo.
BENCHMARK (toneCircuit<VaskirinGain1, false>)->Name ("VaskirinGain1/mono");
BENCHMARK (toneCircuit<VaskirinGain1, true>)->Name ("VaskirinGain1/stereo");
BENCHMARK (toneCircuit<VaskirinAFG1, false>)->Name ("VaskirinAFG1/mono");
BENCHMARK (toneCircuit<VaskirinAFG1, true>)->Name ("VaskirinAFG1/stereo");
BENCHMARK (toneCircuit<VaskirinContour1, false>)->Name ("VaskirinContour1/mono");
BENCHMARK (toneCircuit<VaskirinContour1, true>)->Name ("VaskirinContour1/stereo");
BENCHMARK (toneCircuit<VaskirinContour2, false>)->Name ("VaskirinContour2/mono");
BENCHMARK (toneCircuit<VaskirinContour2, true>)->Name ("VaskirinContour2/stereo");
BENCHMARK (toneCircuit<VaskirinContour3, false>)->Name ("VaskirinContour3/mono");
BENCHMARK (toneCircuit<VaskirinContour3, true>)->Name ("VaskirinContour3/stereo");
BENCHMARK (toneCircuit<VaskirinLowHigh1, false>)->Name ("VaskirinLowHigh1/mono");
BENCHMARK (toneCircuit<VaskirinLowHigh1, true>)->Name ("VaskirinLowHigh1/stereo");
BENCHMARK (toneCircuit<VaskirinLowHigh2, false>)->Name ("VaskirinLowHigh2/mono");
BENCHMARK (toneCircuit<VaskirinLowHigh2, true>)->Name ("VaskirinLowHigh2/stereo");
BENCHMARK (toneCircuit<VaskirinLowHigh3, false>)->Name ("VaskirinLowHigh3/mono");
BENCHMARK (toneCircuit<VaskirinLowHigh3, true>)->Name ("VaskirinLowHigh3/stereo");
BENCHMARK (toneCircuit<VaskirinLowHighBoost3, false>)->Name ("VaskirinLowHighBoost3/mono");
BENCHMARK (toneCircuit<VaskirinLowHighBoost3, true>)->Name ("VaskirinLowHighBoost3/stereo");
BENCHMARK (toneCircuit<VaskirinMidLow, false>)->Name ("VaskirinMidLow/mono");
BENCHMARK (toneCircuit<VaskirinMidLow, true>)->Name ("VaskirinMidLow/stereo");
BENCHMARK (toneCircuit<VaskirinMidHigh, false>)->Name ("VaskirinMidHigh/mono");
BENCHMARK (toneCircuit<VaskirinMidHigh, true>)->Name ("VaskirinMidHigh/stereo");
