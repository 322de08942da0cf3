// What a hostile host can throw at the processor between and inside blocks: rates no audio
// device runs at, non-finite or absurdly large input samples, the double-rate switch in the
// middle of an amplifier crossfade, a chain whose state went non-finite, and stereo changes
// that must not let the limiter's output past full scale.

#include "FloatWavFile.h"
#include "ProcessorHarness.h"

#include "dsp/FiniteSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>

using namespace processor_test;

namespace
{
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    bool allFinite (const std::vector<std::vector<float>>& channels)
    {
        for (const auto& channel : channels)
            for (float x : channel)
                if (! std::isfinite (x))
                    return false;
        return true;
    }

    void append (std::vector<std::vector<float>>& to, const std::vector<std::vector<float>>& piece)
    {
        to.resize (piece.size());
        for (size_t c = 0; c < piece.size(); ++c)
            to[c].insert (to[c].end(), piece[c].begin(), piece[c].end());
    }
}

// Rates outside 8 kHz .. 768 kHz, and rates that are not finite, are processed as 44.1 kHz
// (the fall-back of a rate of 0): the output is sample for sample that of a processor prepared
// at 44.1 kHz. The edges of the range are kept.
TEST (HostRates, UnsupportedRatesAreProcessedAs44100)
{
    for (const bool hiq : { false, true })
    {
        SCOPED_TRACE (hiq ? "double rate" : "base rate");
        const auto render = [hiq] (double rate, double& prepared) {
            Harness h (2, 2);
            h->setParameter (P::hiq, hiq ? 1.0f : 0.0f);
            h->setParameter (P::ampGain, 0.9f);
            h->setParameter (P::limOn, 0.0f);
            h.prepare (rate, 256);
            prepared = h->getPreparedSampleRate();
            std::vector<std::vector<float>> out;
            for (int b = 0; b < 40; ++b)
            {
                const auto x = bassTone (256, 44100.0, 0.9f, b * 256 / 44100.0);
                append (out, h.run ({ x, x }, 256));
            }
            return out;
        };

        double prepared = 0.0;
        const auto reference = render (44100.0, prepared);
        ASSERT_TRUE (allFinite (reference));
        for (double rate : { 0.0, -48000.0, 1.0, 50.0, 800.0, 7999.0, 768001.0, 1e9,
                             static_cast<double> (inf), -static_cast<double> (inf), static_cast<double> (notANumber) })
        {
            EXPECT_TRUE (render (rate, prepared) == reference) << rate;
            EXPECT_EQ (prepared, 44100.0) << rate;
        }
        for (double rate : { 8000.0, 768000.0 })
        {
            EXPECT_TRUE (allFinite (render (rate, prepared))) << rate;
            EXPECT_EQ (prepared, rate);
        }
    }
}

namespace
{
    std::vector<float> squareWave (int n, double rate, double hz, float amplitude, long start)
    {
        std::vector<float> x (static_cast<size_t> (n));
        for (int k = 0; k < n; ++k)
            x[static_cast<size_t> (k)] = std::fmod (static_cast<double> (start + k) * hz / rate, 1.0) < 0.5 ? amplitude : -amplitude;
        return x;
    }

    float rms (const std::vector<float>& x, size_t from)
    {
        double sum = 0.0;
        for (size_t k = from; k < x.size(); ++k)
            sum += static_cast<double> (x[k]) * x[k];
        return static_cast<float> (std::sqrt (sum / static_cast<double> (x.size() - from)));
    }

    // Two seconds of a full-scale 41 Hz square wave at 88.2 kHz, in blocks of 512.
    std::vector<float> playSquare (Harness& h)
    {
        constexpr double rate = 88200.0;
        std::vector<float> out;
        for (long start = 0; start < static_cast<long> (2 * rate); start += 512)
        {
            const auto x = squareWave (512, rate, 41.0, 1.0f, start);
            const auto y = h.run ({ x, x }, 512);
            out.insert (out.end(), y[0].begin(), y[0].end());
        }
        return out;
    }
}

// The double-rate switch in the middle of an amplifier crossfade: the incoming type is reloaded
// at the new rate together with the current one, so once the fade is over it sounds like that
// type prepared at double rate. Left with the old rate's coefficients it fell nearly silent,
// and its contour (whose glide outlives resets) ran past its target into an unstable filter.
TEST (HostAutomation, DoubleRateSwitchedDuringAnAmplifierFadeReloadsTheIncomingType)
{
    const std::vector<float> silence (512, 0.0f);
    Harness h (2, 2);
    h.prepare (44100.0, 512);   // the Fet amplifier of the defaults, its contour installed
    h.runSplit ({ constant (5120, 0.0f), constant (5120, 0.0f) }, { 512 });
    h->setParameter (P::ampType, 1.0f);   // Drive, faded in completely
    h.runSplit ({ constant (5120, 0.0f), constant (5120, 0.0f) }, { 512 });
    h.prepare (88200.0, 512);
    h->setCurrentProgram (5);   // the factory Fet
    h.run ({ silence, silence }, 512);   // 5.8 ms into the 25 ms fade
    h->setParameter (P::hiq, 1.0f);
    const auto out = playSquare (h);

    Harness fresh (2, 2);
    fresh->setCurrentProgram (5);
    fresh->setParameter (P::hiq, 1.0f);
    fresh.prepare (88200.0, 512);
    fresh.runSplit ({ constant (1024, 0.0f), constant (1024, 0.0f) }, { 512 });
    const auto expected = playSquare (fresh);

    for (size_t k = 0; k < out.size(); ++k)
        ASSERT_TRUE (std::isfinite (out[k])) << k;
    const size_t lastHalfSecond = out.size() - 44100;
    EXPECT_NEAR (20.0f * std::log10 (rms (out, lastHalfSecond) / rms (expected, lastHalfSecond)), 0.0f, 0.1f);
}

// The host's audio is outside input: a non-finite sample enters the chain as 0 and one beyond
// the bound as the bound, so the output is that of the same signal with the sample replaced.
// Before, one such sample left the Fet contour's history non-finite for good.
TEST (HostInput, NonFiniteAndHugeSamplesEnterTheChainReplaced)
{
    constexpr double rate = 44100.0;
    constexpr int block = 512, blocks = 16;
    constexpr size_t at = 3 * block + 17;
    const float limit = FiniteSignal::inputLimit;
    const struct { float sample; float enters; } cases[] = {
        { notANumber, 0.0f }, { inf, 0.0f }, { -inf, 0.0f },
        { FLT_MAX, limit }, { -FLT_MAX, -limit }, { 1e10f, limit }, { 2.0f * limit, limit },
    };

    for (const float inChannel : { 0.0f, 1.0f })   // Input L (the right input unused), Stereo
    {
        const auto render = [&] (size_t channel, float sample) {
            std::vector<std::vector<float>> x { bassTone (block * blocks, rate, 0.5f), bassTone (block * blocks, rate, 0.4f, 0.3) };
            x[channel][at] = sample;
            Harness h (2, 2);
            h->setParameter (P::inChannel, inChannel);
            h.prepare (rate, block);
            return h.runSplit (x, { block });
        };
        const size_t channel = inChannel == 0.0f ? 0 : 1;
        for (const auto& c : cases)
        {
            const auto out = render (channel, c.sample);
            ASSERT_TRUE (allFinite (out)) << c.sample << " in " << inChannel;
            EXPECT_TRUE (out == render (channel, c.enters)) << c.sample << " in " << inChannel;
        }
    }
}

// A response file of huge finite samples overflows the convolution into infinities, which turn
// the limiter's state non-finite. Each piece that comes out non-finite clears every history of
// the chain and is silenced; once the file is gone the chain sounds as one that never had it.
TEST (HostInput, ChainRecoversWhenItsStateTurnsNonFinite)
{
    constexpr double rate = 44100.0;
    constexpr int block = 512;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vaskirin-recovery", "", false);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("huge.wav");
    writeFloatWav (file, rate, { std::vector<float> (64, 3e38f) });

    const auto play = [&] (Harness& h, int from, int count) {
        std::vector<std::vector<float>> out;
        for (int b = from; b < from + count; ++b)
            append (out, h.run ({ bassTone (block, rate, 0.5f, b * block / rate) }, block));
        return out;
    };

    Harness h (1, 2);
    h->setCurrentIrPath (file.getFullPathName());
    h.prepare (rate, block);
    const auto overflowing = play (h, 0, 40);
    EXPECT_TRUE (allFinite (overflowing));
    int silencedBlocks = 0;
    for (size_t start = 0; start < overflowing[0].size(); start += block)
        silencedBlocks += std::all_of (overflowing[0].begin() + static_cast<long> (start), overflowing[0].begin() + static_cast<long> (start + block),
                                       [] (float y) { return y == 0.0f; }) ? 1 : 0;
    EXPECT_GT (silencedBlocks, 0);

    h->setCurrentIrPath ({});
    h->timerCallback();
    const auto after = play (h, 40, 200);

    Harness never (1, 2);
    never.prepare (rate, block);
    play (never, 0, 40);
    const auto expected = play (never, 40, 200);

    ASSERT_TRUE (allFinite (after));
    const size_t lastSecond = after[0].size() - static_cast<size_t> (rate);
    for (size_t c = 0; c < 2; ++c)
        EXPECT_NEAR (20.0f * std::log10 (rms (after[c], lastSecond) / rms (expected[c], lastSecond)), 0.0f, 0.1f) << c;
    folder.deleteRecursively();
}

// With the limiter on, nothing after it lifts the output past its ceiling when the chain turns
// from mono to stereo: by the input choice (read by each block) or by the cabinet's stereo mode
// (applied by the timer). Before, the limiter's second channel replayed what it had stored before
// the mono stretch: a loud stereo passage came out above full scale for most of the look-ahead.
TEST (HostAutomation, ChainTurningStereoAgainStaysBelowTheLimiterCeiling)
{
    struct Case
    {
        const char* name;
        int parameter;     // switched to 1 (stereo), 0 (mono), 1 (stereo) again
        bool timer;
        float loudLeft, loudRight;
    };
    const Case cases[] = {
        { "input choice", P::inChannel, false, 0.05f, 1.0f },
        { "cabinet stereo mode", P::cabIrType, true, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
        for (double rate : { 96000.0, 192000.0, 384000.0 })
        {
            SCOPED_TRACE (std::string (c.name) + " at " + std::to_string (static_cast<int> (rate)));
            Harness h (2, 2);
            h->setParameter (P::inputVol, 1.0f);
            h->setParameter (P::dryWet, 0.0f);   // the doubled input, up to 5x full scale
            h->setParameter (P::outputVol, 1.0f);
            h.prepare (rate, 512);
            const auto phase = [&] (float stereo, float left, float right, int blocks, long& start) {
                h->setParameter (c.parameter, stereo);
                if (c.timer)
                    h->timerCallback();
                float peak = 0.0f;
                for (int b = 0; b < blocks; ++b, start += 512)
                    for (const auto& y : h.run ({ bassTone (512, rate, left, start / rate), bassTone (512, rate, right, start / rate) }, 512))
                        for (float v : y)
                            peak = std::max (peak, std::fabs (v));
                return peak;
            };
            long start = 0;
            phase (1.0f, c.loudLeft, c.loudRight, 100, start);
            phase (0.0f, 0.05f, 0.05f, 100, start);
            EXPECT_LE (phase (1.0f, 0.05f, 0.05f, 10, start), 0.98856f);
        }
}
