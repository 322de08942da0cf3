#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>
#include <xmmintrin.h>

namespace bench_support
{
    // Flush denormals in every benchmark program, as the plug-in does in its audio callback.
    inline const bool denormalsFlushed = [] {
        _mm_setcsr (_mm_getcsr() | 0x8040); // FTZ | DAZ
        return true;
    }();

    // A bass-like test signal: a decaying 55 Hz tone with some harmonics and a little noise.
    inline std::vector<double> bassSignal (int numSamples, double sampleRate)
    {
        std::vector<double> x (static_cast<size_t> (numSamples));
        unsigned seed = 12345u;
        for (int n = 0; n < numSamples; ++n)
        {
            const double t = n / sampleRate;
            seed = seed * 1664525u + 1013904223u;
            const double noise = (static_cast<double> (seed >> 8) / 16777216.0 - 0.5) * 1e-3;
            x[static_cast<size_t> (n)] = 0.4 * std::exp (-2.0 * std::fmod (t, 1.0))
                                       * (std::sin (2 * 3.14159265358979 * 55.0 * t) + 0.3 * std::sin (2 * 3.14159265358979 * 110.0 * t))
                                       + noise;
        }
        return x;
    }

    // Reports seconds per processed sample frame as "s/sample" (printed with an n or u prefix).
    inline void reportPerSample (benchmark::State& state, int samplesPerIteration)
    {
        state.SetItemsProcessed (state.iterations() * samplesPerIteration);
        state.counters["s/sample"] = benchmark::Counter (static_cast<double> (samplesPerIteration),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
