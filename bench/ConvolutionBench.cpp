// Cost of the zero-latency convolution engine per sample frame, against two plain uniformly
// partitioned overlap-save convolvers (one partition size, FFT twice the partition, latency of
// one partition) over the same taps: 4096 at 48 kHz, 8192 at 96 kHz (the engine's rate
// classes), taken from one 8192-tap response. Also the cost of staging and installing one
// response.

#include "BenchSupport.h"

#include "cabinet/AlignedBuffer.h"
#include "cabinet/ConvolutionEngine.h"
#include "cabinet/RealFft.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
    // Seeded with a fixed value, so every benchmark convolves the same taps. Each of the
    // maxResponseLength taps is uniform noise in [-1, 1] times 0.1, decaying with a time constant
    // of 2000 samples: tap 4000 is scaled by exp(-2), about 0.135.
    std::vector<double> benchResponse()
    {
        std::mt19937 random (1);
        std::uniform_real_distribution<double> value (-1.0, 1.0);
        std::vector<double> h (ConvolutionEngine::maxResponseLength);
        for (std::size_t k = 0; k < h.size(); ++k)
            h[k] = 0.1 * value (random) * std::exp (-static_cast<double> (k) / 2000.0);
        return h;
    }

    // The 68 kHz threshold puts 48000 in the low rate class and 96000 in the high one; tapsAt
    // gives the reference convolvers the matching 4096 or 8192 taps.
    bool isLowRate (double rate) { return rate < 68000.0; }
    int tapsAt (double rate) { return isLowRate (rate) ? 4096 : 8192; }

    // Reference: uniformly partitioned overlap-save convolution with partitions of P samples and
    // FFT size 2P. A frequency-domain delay line holds the input spectra of the last partitions;
    // each block multiplies and accumulates all of them (split re/im arrays, vectorised), then one
    // inverse FFT gives P output samples, played P samples late.
    class UniformConvolver final
    {
    public:
        // numPartitions rounds up. 4096 taps with P = 64 gives 64 partitions, 8192 with P = 128
        // also gives 64, and 8192 with P = 64 gives 128. Each partition's spectrum takes n
        // doubles, stored in partition order.
        UniformConvolver (int partitionSize, const double* response, int taps)
            : p (partitionSize), n (2 * partitionSize), half (partitionSize),
              numPartitions ((taps + partitionSize - 1) / partitionSize),
              fft (n), window (static_cast<std::size_t> (n)), spectrum (static_cast<std::size_t> (n)),
              accumulator (static_cast<std::size_t> (n)), output (static_cast<std::size_t> (n)),
              responseSpectra (static_cast<std::size_t> (numPartitions * n)),
              inputSpectra (static_cast<std::size_t> (numPartitions * n)),
              pending (static_cast<std::size_t> (partitionSize))
        {
            AlignedBuffer block (static_cast<std::size_t> (n));
            for (int q = 0; q < numPartitions; ++q)
            {
                // Cleared for every partition, so that a short last partition is zero-padded and
                // the upper P samples of each transform stay zero, as overlap-save needs.
                block.clear();
                for (int k = 0; k < p && q * p + k < taps; ++k)
                    block[static_cast<std::size_t> (k)] = response[q * p + k];
                fft.forward (block.data(), responseSpectra.data() + q * n);
            }
        }

        void process (float* io, int numSamples) noexcept
        {
            for (int i = 0; i < numSamples; ++i)
            {
                // The new sample goes into the upper half of the window, while the output comes
                // from pending, which the previous block filled. Every sample therefore leaves
                // exactly P samples after it entered.
                window[static_cast<std::size_t> (p + fill)] = io[i];
                io[i] = static_cast<float> (pending[static_cast<std::size_t> (fill)]);
                if (++fill == p)
                {
                    processBlock();
                    fill = 0;
                }
            }
        }

    private:
        void processBlock() noexcept
        {
            // newest steps backwards around the ring, so slot (newest + q) % numPartitions holds
            // the input spectrum from q blocks ago, which pairs with response partition q. With
            // four partitions, newest runs 0, 3, 2, 1, 0.
            newest = newest == 0 ? numPartitions - 1 : newest - 1;
            fft.forward (window.data(), inputSpectra.data() + newest * n);

            double* __restrict accRe = accumulator.data();
            double* __restrict accIm = accumulator.data() + half;
            // Cleared on every block, because the sum is rebuilt from all partitions.
            std::fill (accumulator.data(), accumulator.data() + n, 0.0);
            for (int q = 0; q < numPartitions; ++q)
            {
                const int slot = (newest + q) % numPartitions;
                const double* __restrict xRe = inputSpectra.data() + slot * n;
                const double* __restrict xIm = xRe + half;
                const double* __restrict hRe = responseSpectra.data() + q * n;
                const double* __restrict hIm = hRe + half;
                // The spectra are split: real parts of DC to Nyquist sit at 0..half, and imaginary
                // parts of bins 1..half-1 sit at half + k. DC and Nyquist are real only, so they
                // are multiplied on their own, and the loop does the complex product for the other
                // bins.
                accRe[0] += xRe[0] * hRe[0];
                accRe[half] += xRe[half] * hRe[half];
                for (int k = 1; k < half; ++k)
                {
                    accRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
                    accIm[k] += xIm[k] * hRe[k] + xRe[k] * hIm[k];
                }
            }
            // The code scales by 1/n after the inverse transform. Only the upper P outputs are
            // kept, because in overlap-save the lower P hold the circular wrap-around.
            fft.inverse (accumulator.data(), output.data());
            const double scale = 1.0 / n;
            for (int k = 0; k < p; ++k)
                pending[static_cast<std::size_t> (k)] = output[static_cast<std::size_t> (p + k)] * scale;
            // Moving the newest P samples to the lower half makes the next block's transform span
            // the last 2P inputs.
            std::copy (window.data() + p, window.data() + n, window.data());
        }

        const int p, n, half, numPartitions;
        RealFft fft;
        AlignedBuffer window, spectrum, accumulator, output, responseSpectra, inputSpectra, pending;
        // fill counts the samples taken into the current partition; newest is the ring slot of the
        // latest input spectrum.
        int fill = 0, newest = 0;
    };

    // The same response goes to both channels. The calls run in this order: beginStaging, then
    // both staged buffers are filled with h.size() values, then stageImpulse.
    void stageResponse (ConvolutionEngine& engine, const std::vector<double>& h)
    {
        engine.beginStaging();
        std::copy (h.begin(), h.end(), engine.getStagedLeft());
        std::copy (h.begin(), h.end(), engine.getStagedRight());
        engine.stageImpulse();
    }

    // Arguments: sample rate, host block, channels.
    void engine (benchmark::State& state)
    {
        const double rate = static_cast<double> (state.range (0));
        const int block = static_cast<int> (state.range (1));
        // Channels are given as 1 or 2; only 2 selects the stereo call.
        const bool stereo = state.range (2) == 2;
        ConvolutionEngine conv;
        conv.setLowRate (isLowRate (rate));
        stageResponse (conv, benchResponse());
        auto left = bench_support::bassSignal (block, rate);
        // The buffers are processed in place and never refilled, so later iterations convolve
        // earlier output.
        std::vector<float> l (left.begin(), left.end()), r = l;
        for (auto _ : state)
        {
            if (stereo) conv.process (l.data(), r.data(), block);
            else        conv.process (l.data(), block);
            benchmark::DoNotOptimize (l.data());
            benchmark::DoNotOptimize (r.data());
        }
        bench_support::reportPerSample (state, block);
    }

    // Arguments: sample rate, host block, channels, partition size.
    void uniform (benchmark::State& state)
    {
        const double rate = static_cast<double> (state.range (0));
        const int block = static_cast<int> (state.range (1));
        const bool stereo = state.range (2) == 2;
        const int partition = static_cast<int> (state.range (3));
        const auto h = benchResponse();
        // Each channel has its own convolver over the first tapsAt(rate) taps of the same
        // response. In mono only the left one runs, matching the engine benchmark's channel count.
        UniformConvolver left (partition, h.data(), tapsAt (rate)), right (partition, h.data(), tapsAt (rate));
        auto x = bench_support::bassSignal (block, rate);
        std::vector<float> l (x.begin(), x.end()), r = l;
        for (auto _ : state)
        {
            left.process (l.data(), block);
            if (stereo) right.process (r.data(), block);
            benchmark::DoNotOptimize (l.data());
            benchmark::DoNotOptimize (r.data());
        }
        bench_support::reportPerSample (state, block);
    }

    // Staging one stereo response on the message thread (the set is taken back each time).
    void staging (benchmark::State& state)
    {
        ConvolutionEngine conv;
        conv.setLowRate (isLowRate (static_cast<double> (state.range (0))));
        const auto h = benchResponse();
        for (auto _ : state)
            stageResponse (conv, h);
    }

    // Installing one staged stereo response on the audio thread (a call of no samples).
    void install (benchmark::State& state)
    {
        ConvolutionEngine conv;
        conv.setLowRate (isLowRate (static_cast<double> (state.range (0))));
        const auto h = benchResponse();
        float dummy = 0.0f;
        for (auto _ : state)
        {
            state.PauseTiming();
            stageResponse (conv, h);
            // Staging is left out of the timing, so only the zero-sample process call, which
            // installs the staged response, is measured.
            state.ResumeTiming();
            conv.process (&dummy, &dummy, 0);
        }
    }

    // 2 rates × 2 channel counts × 3 blocks gives 12 runs. Args lists rate, block and channels in
    // the order engine reads range(0..2), not in the loop order.
    void engineArguments (benchmark::internal::Benchmark* b)
    {
        b->ArgNames ({ "rate", "block", "channels" });
        for (const int rate : { 48000, 96000 })
            for (const int channels : { 1, 2 })
                for (const int block : { 32, 128, 1024 })
                    b->Args ({ rate, block, channels });
    }

    // 24 runs. At 48 kHz with P = 64, and at 96 kHz with P = 128, there are 64 partitions and the
    // latency is about 1.33 ms. P = 128 at 48 kHz doubles the latency to about 2.67 ms.
    void uniformArguments (benchmark::internal::Benchmark* b)
    {
        b->ArgNames ({ "rate", "block", "channels", "partition" });
        for (const int partition : { 64, 128 })
            for (const int rate : { 48000, 96000 })
                for (const int channels : { 1, 2 })
                    for (const int block : { 32, 128, 1024 })
                        b->Args ({ rate, block, channels, partition });
    }
}

BENCHMARK (engine)->Apply (engineArguments);
BENCHMARK (uniform)->Apply (uniformArguments);
BENCHMARK (staging)->ArgName ("rate")->Arg (48000)->Arg (96000)->Unit (benchmark::kMicrosecond);
BENCHMARK (install)->ArgName ("rate")->Arg (48000)->Arg (96000)->Unit (benchmark::kMicrosecond);
