// Per-sample cost of the noise gate, the limiter (every window length band up to 96 at
// 192 kHz) and the graphic equaliser, on float buffers as the processor hands them over.

#include "BenchSupport.h"

#include "modules/VaskirinGeq7Band6.h"
#include "modules/VaskirinLimiter3.h"
#include "modules/VaskirinNoiseGate2.h"

namespace
{
    // Samples per call to process, and the count that reportPerSample divides by.
    constexpr int blockSize = 512;

    void configure (VaskirinNoiseGate2& gate)
    {
        // Only parameters 1 to 3 are set here; switchedOn sets parameter 0 to 1.0 for every module
        // before it calls configure.
        gate.setParameter (1, 0.3f);
        gate.setParameter (2, 0.1f);
        gate.setParameter (3, 0.1f);
    }

    // The limiter keeps its defaults apart from parameter 0.
    void configure (VaskirinLimiter3&) {}

    void configure (VaskirinGeq7Band6& eq)
    {
        // Band gains from 0.0 to 1.0 go to parameters 1 to 7, one per band.
        const float gains[] = { 0.9f, 0.1f, 0.6f, 0.4f, 1.0f, 0.0f, 0.7f };
        for (int band = 0; band < 7; ++band)
            eq.setParameter (band + 1, gains[band]);
    }

    // Sample picks float or double buffers, so the same module's process is timed on both types.
    template <typename Module, bool stereo, typename Sample>
    void switchedOn (benchmark::State& state)
    {
        const auto rate = static_cast<float> (state.range (0));
        Module module;
        module.setSampleRate (rate);
        module.setParameter (0, 1.0f);
        configure (module);
        module.applyParameters();

        // Driven 6 dB hot, so that the limiter limits and the gate opens and closes.
        const auto source = bench_support::bassSignal (blockSize * 64, rate);
        // 64 blocks make 32768 samples, about 0.68 s at 48 kHz. They are copied to both channels
        // at five times the level.
        std::vector<Sample> left (source.size()), right (source.size());
        for (size_t i = 0; i < source.size(); ++i)
            left[i] = right[i] = static_cast<Sample> (5.0 * source[i]);

        // Each iteration copies a fresh block, so the modules see a moving signal rather than
        // their own output.
        std::vector<Sample> blockLeft (blockSize), blockRight (blockSize);
        size_t offset = 0;
        for (auto _ : state)
        {
            std::copy_n (left.begin() + static_cast<std::ptrdiff_t> (offset), blockSize, blockLeft.begin());
            std::copy_n (right.begin() + static_cast<std::ptrdiff_t> (offset), blockSize, blockRight.begin());
            if constexpr (stereo) module.process (blockLeft.data(), blockRight.data(), blockSize);
            else                  module.process (blockLeft.data(), blockSize);
            benchmark::DoNotOptimize (blockLeft.data());
            benchmark::DoNotOptimize (blockRight.data());
            // offset runs 0, 512, …, 32256 and then wraps to 0, since 32768 % 32768 is 0; a block
            // never runs past the end of the source.
            offset = (offset + blockSize) % source.size();
        }
        bench_support::reportPerSample (state, blockSize);
    }
}

BENCHMARK (switchedOn<VaskirinNoiseGate2, false, float>)->Name ("NoiseGate/mono/float")->Arg (48000);
BENCHMARK (switchedOn<VaskirinNoiseGate2, true, float>)->Name ("NoiseGate/stereo/float")->Arg (48000);
BENCHMARK (switchedOn<VaskirinNoiseGate2, true, double>)->Name ("NoiseGate/stereo/double")->Arg (48000);
// The limiter runs at rates from 44.1 kHz to 192 kHz, so each of its window length bands is timed.
BENCHMARK (switchedOn<VaskirinLimiter3, false, float>)->Name ("Limiter/mono/float")->Arg (44100)->Arg (96000)->Arg (192000);
BENCHMARK (switchedOn<VaskirinLimiter3, true, float>)->Name ("Limiter/stereo/float")->Arg (44100)->Arg (48000)->Arg (96000)->Arg (176400)->Arg (192000);
BENCHMARK (switchedOn<VaskirinLimiter3, true, double>)->Name ("Limiter/stereo/double")->Arg (192000);
BENCHMARK (switchedOn<VaskirinGeq7Band6, false, float>)->Name ("GraphicEq/mono/float")->Arg (48000);
BENCHMARK (switchedOn<VaskirinGeq7Band6, true, float>)->Name ("GraphicEq/stereo/float")->Arg (48000)->Arg (192000);
BENCHMARK (switchedOn<VaskirinGeq7Band6, true, double>)->Name ("GraphicEq/stereo/double")->Arg (48000);
