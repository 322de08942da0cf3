// A hostile host, played at random from fixed seeds for a bounded number of blocks: channel
// layouts, rates (absurd ones included), prepared and actual block sizes, programs, the power
// switch, state round trips, the timer, and parameter values of every kind (NaN, infinities,
// denormals, out of range, bad indices) changed between blocks, over input audio that holds
// non-finite, huge and denormal samples. Every output sample must be finite and bounded: within
// full scale once the limiter has been on for its fade, and with the power off exactly
// the input passed through.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

using namespace processor_test;

namespace
{
    constexpr float fullScale = 1.0f;
    // The dry path alone carries up to 4 x 64 at full gains; this is far above anything the chain
    // makes of inputs held within +-64, and far below what an overflow would leave.
    constexpr float outputBound = 1e4f;

    struct Torture
    {
        std::mt19937 random;

        explicit Torture (unsigned seed) : random (seed) {}

        int integer (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }
        float uniform (float low, float high) { return std::uniform_real_distribution<float> (low, high) (random); }
        bool chance (float p) { return uniform (0.0f, 1.0f) < p; }

        double rate()
        {
            static constexpr double rates[] = {
                8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0, 768000.0,
                0.0, -48000.0, 1.0, 50.0, 7999.0, 768001.0, 1e9,
                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
            };
            return rates[integer (0, static_cast<int> (std::size (rates)) - 1)];
        }

        float parameterValue()
        {
            static constexpr float hostile[] = {
                std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), 1e-45f, -1e-45f, FLT_MIN / 2.0f, -0.0f,
                -0.5f, 1.5f, 1e30f, 0.0f, 1.0f, 0.5f,
            };
            return chance (0.5f) ? uniform (0.0f, 1.0f) : hostile[integer (0, static_cast<int> (std::size (hostile)) - 1)];
        }

        float hostileSample()
        {
            static constexpr float samples[] = {
                std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), FLT_MAX, -FLT_MAX, 1e-40f, 100.0f, -1e9f,
            };
            return samples[integer (0, static_cast<int> (std::size (samples)) - 1)];
        }

        // One channel of host input: music-like, loud or hostile.
        std::vector<float> input (int n, double rate, long start)
        {
            std::vector<float> x (static_cast<size_t> (n), 0.0f);
            const int kind = integer (0, 5);
            const float level = kind == 3 ? uniform (1.0f, 100.0f) : uniform (0.0f, 1.0f);
            for (int k = 0; k < n; ++k)
            {
                const double t = static_cast<double> (start + k) / rate;
                float& v = x[static_cast<size_t> (k)];
                switch (kind)
                {
                    case 0:  v = 0.0f; break;
                    case 1:  v = level * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 41.0 * t)); break;
                    case 2:  v = std::fmod (t * 41.0, 1.0) < 0.5 ? 1.0f : -1.0f; break;
                    case 3:  v = uniform (-level, level); break;
                    case 4:  v = 1e-40f * static_cast<float> (k % 3); break;
                    default: v = hostileSample(); break;
                }
                if (chance (0.002f))
                    v = hostileSample();
            }
            return x;
        }
    };

    struct Layout
    {
        int inputs, outputs;
    };
}

TEST (HostTorture, EveryOutputSampleIsFiniteAndBounded)
{
    constexpr Layout layouts[] = { { 2, 2 }, { 1, 2 }, { 1, 1 }, { 2, 1 }, { 0, 2 } };
    // About six seconds in a release build; VASKIRIN_TORTURE_EPISODES runs longer by hand.
    const char* episodesSetting = std::getenv ("VASKIRIN_TORTURE_EPISODES");
    const int episodes = episodesSetting != nullptr ? std::atoi (episodesSetting) : 200;
    constexpr long samplesPerEpisode = 48000;
    long limitedBlocks = 0, poweredOffBlocks = 0;

    for (int episode = 0; episode < episodes; ++episode)
    {
        const unsigned seed = 1000u + static_cast<unsigned> (episode);
        SCOPED_TRACE ("seed " + std::to_string (seed));
        Torture t (seed);
        const auto layout = layouts[t.integer (0, static_cast<int> (std::size (layouts)) - 1)];
        Harness h (layout.inputs, layout.outputs);

        const auto prepare = [&] {
            const int preparedBlock = t.chance (0.2f) ? t.integer (1, 32) : t.integer (32, 4096);
            h.prepare (t.rate(), preparedBlock);
            return preparedBlock;
        };
        for (int i = 0; i < 12; ++i)
            h->setParameter (t.integer (0, ParameterTable::count - 1), t.parameterValue());
        int preparedBlock = prepare();
        long limiterOnFor = 0;   // samples processed since the limiter last could have switched

        for (long processed = 0; processed < samplesPerEpisode;)
        {
            // Between blocks, what a host may do.
            const int actions = t.integer (0, 3);
            for (int a = 0; a < actions; ++a)
            {
                const int what = t.integer (0, 99);
                if (what < 60)
                {
                    const int index = t.chance (0.05f) ? t.integer (-3, 70) : t.integer (0, ParameterTable::count - 1);
                    h->setParameter (index, t.parameterValue());
                    if (index == P::limOn)
                        limiterOnFor = 0;
                }
                else if (what < 68)
                {
                    h->setCurrentProgram (t.integer (-1, 12));
                    limiterOnFor = 0;
                }
                else if (what < 76)
                    h->setParameter (P::bypass, h->getLiveParameter (P::bypass) == 0.0f ? 1.0f : 0.0f);
                else if (what < 86)
                    h->timerCallback();
                else if (what < 91)
                {
                    juce::MemoryBlock state;
                    h->getStateInformation (state);
                    h->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                    limiterOnFor = 0;
                }
                else if (what < 95)
                {
                    h->setActiveChannel (t.integer (0, 1));
                }
                else
                {
                    if (t.chance (0.3f))
                        h->releaseResources();
                    preparedBlock = prepare();
                    limiterOnFor = 0;
                }
            }

            const int n = t.chance (0.1f) ? t.integer (0, 20000) : t.integer (0, preparedBlock);
            const double rate = h->getPreparedSampleRate();
            std::vector<std::vector<float>> in;
            for (int c = 0; c < layout.inputs; ++c)
                in.push_back (t.input (n, rate, processed));

            const bool powered = h->getLiveParameter (P::bypass) != 0.0f;
            const bool limiting = h->getLiveParameter (P::limOn) > 0.0f;
            const bool settled = powered && limiting && limiterOnFor > static_cast<long> (0.025 * rate) + 1;
            const auto out = h.run (in, n);

            if (! powered)
            {
                ++poweredOffBlocks;
                for (int c = 0; c < layout.outputs; ++c)
                {
                    const auto& expected = c < layout.inputs ? in[static_cast<size_t> (c)]
                                         : layout.inputs == 1 ? in[0] : std::vector<float> (static_cast<size_t> (n), 0.0f);
                    for (int k = 0; k < n; ++k)
                    {
                        const float y = out[static_cast<size_t> (c)][static_cast<size_t> (k)];
                        const float x = expected[static_cast<size_t> (k)];
                        ASSERT_TRUE (y == x || (std::isnan (y) && std::isnan (x))) << "power off, channel " << c << " sample " << k;
                    }
                }
            }
            else
            {
                limitedBlocks += settled ? 1 : 0;
                for (int c = 0; c < layout.outputs; ++c)
                    for (int k = 0; k < n; ++k)
                    {
                        const float y = out[static_cast<size_t> (c)][static_cast<size_t> (k)];
                        ASSERT_TRUE (std::isfinite (y)) << "channel " << c << " sample " << k << " of " << n << " at " << rate;
                        ASSERT_LE (std::fabs (y), settled ? fullScale : outputBound) << "channel " << c << " sample " << k << " at " << rate;
                    }
                limiterOnFor = limiting ? limiterOnFor + n : 0;
            }
            processed += std::max (n, 1);
        }
    }
    // The run reached every state it is meant to check.
    EXPECT_GT (limitedBlocks, episodes * 3);
    EXPECT_GT (poweredOffBlocks, episodes * 3);
}
