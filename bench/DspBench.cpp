// Per-sample cost of the building blocks.

#include "BenchSupport.h"

#include "dsp/ChebyFilter.h"
#include "dsp/OversamplingFilter.h"
#include "dsp/SZBase6yTII.h"
#include "dsp/SZBaseAdditiveGlide.h"
#include "dsp/SmoothVolume.h"

namespace
{
    // Samples per iteration; reportPerSample divides the time by it.
    constexpr int blockSize = 512;

    template <typename Filter, int order>
    void setLowPassPrototype (Filter& filter)
    {
        // The coefficient arrays have order + 1 entries and start at zero. den[1] is 1/(2π·800) ≈
        // 1.99e-4 and den[2] is half its square ≈ 1.98e-8. Every higher entry stays zero and the
        // numerator is 1, so all orders get the same coefficients.
        double den[order + 1] = {}, num[order + 1] = {};
        den[0] = num[0] = 1.0;
        den[1] = 1.0 / (2 * 3.14159265358979 * 800.0);
        den[2] = den[1] * den[1] * 0.5;
        filter.setAnalogCoefficients (den, num);
    }

    template <typename Filter, int order, bool stereo>
    void analogPrototype (benchmark::State& state)
    {
        Filter filter;
        filter.setSampleRate (48000.0f);
        setLowPassPrototype<Filter, order> (filter);
        // The doubles are processed in place and never refilled, so each iteration filters the
        // previous output.
        auto left = bench_support::bassSignal (blockSize, 48000.0), right = left;
        for (auto _ : state)
        {
            if constexpr (stereo) filter.process (left.data(), right.data(), blockSize);
            else                  filter.process (left.data(), blockSize);
            benchmark::DoNotOptimize (left.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }

    void chebyFilterMono (benchmark::State& state)
    {
        ChebyFilter filter;
        filter.setSampleRate (48000.0f);
        filter.setMode (1.0f);
        filter.applyParameters();
        auto x = bench_support::bassSignal (blockSize, 48000.0);
        for (auto _ : state)
        {
            // One call per sample, so the timing includes the cost of each call.
            for (auto& v : x) v = filter.processMono (v);
            benchmark::DoNotOptimize (x.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }

    void oversamplingPair (benchmark::State& state)
    {
        OversamplingFilter up, down;
        up.init();
        down.init();
        auto x = bench_support::bassSignal (blockSize, 48000.0);
        for (auto _ : state)
        {
            for (auto& v : x)
            {
                // Two-times upsampling by zero stuffing: first the input, doubled to make up the
                // gain that the inserted zero takes, then a zero. Both results pass the down
                // filter, but only the first output is kept, so each input sample costs four
                // filter calls and yields one.
                const double a = up.processLeft (2.0 * v), b = up.processLeft (0.0);
                v = down.processLeft (a);
                down.processLeft (b);
            }
            benchmark::DoNotOptimize (x.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }

    void smoothVolumeStereo (benchmark::State& state)
    {
        SmoothVolume gain;
        gain.setTarget (0.7f);
        gain.applyParameters();
        auto l = bench_support::bassSignal (blockSize, 48000.0), r = l;
        for (auto _ : state)
        {
            // Both channels go through in one call per sample frame.
            for (size_t i = 0; i < l.size(); ++i) gain.processSample (l[i], r[i]);
            benchmark::DoNotOptimize (l.data());
        }
        bench_support::reportPerSample (state, blockSize);
    }
}

// The order argument is the coefficient array length minus one for each filter type.
BENCHMARK (analogPrototype<SZBase3x, 3, false>)->Name ("SZBase3x/mono");
BENCHMARK (analogPrototype<SZBase3x, 3, true>)->Name ("SZBase3x/stereo");
BENCHMARK (analogPrototype<SZBase4x, 4, false>)->Name ("SZBase4x/mono");
BENCHMARK (analogPrototype<SZBase4x, 4, true>)->Name ("SZBase4x/stereo");
BENCHMARK (analogPrototype<SZBase6yTII, 6, false>)->Name ("SZBase6yTII/mono");
BENCHMARK (analogPrototype<SZBase6yTII, 6, true>)->Name ("SZBase6yTII/stereo");
BENCHMARK (chebyFilterMono)->Name ("ChebyFilter/mono");
BENCHMARK (oversamplingPair)->Name ("OversamplingFilter/up+down per input sample");
BENCHMARK (smoothVolumeStereo)->Name ("SmoothVolume/stereo");
