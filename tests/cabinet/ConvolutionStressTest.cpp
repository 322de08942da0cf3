// The staging/install hand-over under load: one thread stages responses (and resets) as fast as
// it can while another processes. Every block starts with a unit impulse and is as long as the
// response, so a block's output is exactly 0.2 times the response installed at its start,
// provided the install was whole. A torn install (head and stages, or left and right, from
// different sets; data seen before it was complete) gives a block that matches no response.
// CI runs this under ThreadSanitizer too.

#include "cabinet/ConvolutionEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
    constexpr int taps = 4096; // rate class below 68000 Hz
    constexpr int numResponses = 5;

    struct ResponsePair
    {
        std::vector<double> left, right;
    };

    // Distinct responses whose first tap tells them apart; the last entry is the silence a reset
    // installs.
    std::vector<ResponsePair> makeResponses()
    {
        std::mt19937 random (99);
        std::uniform_real_distribution<double> value (-1.0, 1.0);
        std::vector<ResponsePair> responses (numResponses + 1);
        for (int r = 0; r < numResponses; ++r)
        {
            auto& pair = responses[static_cast<std::size_t> (r)];
            pair.left.resize (ConvolutionEngine::maxResponseLength, 0.0);
            pair.right.resize (ConvolutionEngine::maxResponseLength, 0.0);
            for (std::size_t k = 0; k < taps; ++k)
            {
                pair.left[k] = 0.5 * value (random) * std::exp (-static_cast<double> (k) / 800.0);
                pair.right[k] = 0.5 * value (random) * std::exp (-static_cast<double> (k) / 800.0);
            }
            pair.left[0] = pair.right[0] = 1.0 + r;
        }
        responses[numResponses].left.assign (ConvolutionEngine::maxResponseLength, 0.0);
        responses[numResponses].right.assign (ConvolutionEngine::maxResponseLength, 0.0);
        return responses;
    }

    bool blockMatches (const std::vector<float>& out, const std::vector<double>& response)
    {
        for (std::size_t k = 0; k < out.size(); ++k)
            if (std::abs (out[k] - 0.2 * response[k]) > 1e-5)
                return false;
        return true;
    }

    // Index of the response the whole stereo block came from, or -1 for a mixture.
    int identifyBlock (const std::vector<float>& left, const std::vector<float>& right, const std::vector<ResponsePair>& responses)
    {
        for (std::size_t r = 0; r < responses.size(); ++r)
            if (blockMatches (left, responses[r].left) && blockMatches (right, responses[r].right))
                return static_cast<int> (r);
        return -1;
    }

    TEST (ConvolutionHandOver, EveryBlockUsesOneWholeResponse)
    {
        const auto responses = makeResponses();
        ConvolutionEngine engine;
        engine.setLowRate (true);

        std::atomic<bool> stop { false };
        std::atomic<int> staged { 0 };
        std::thread stager ([&] {
            std::mt19937 random (7);
            for (int i = 0; ! stop.load (std::memory_order_relaxed); ++i)
            {
                const auto r = static_cast<std::size_t> (i % (numResponses + 1));
                if (r == numResponses)
                {
                    engine.reset();
                }
                else
                {
                    engine.beginStaging();
                    std::copy (responses[r].left.begin(), responses[r].left.end(), engine.getStagedLeft());
                    std::copy (responses[r].right.begin(), responses[r].right.end(), engine.getStagedRight());
                    engine.stageImpulse();
                }
                staged.fetch_add (1, std::memory_order_relaxed);
                if (random() % 4 == 0)
                    std::this_thread::sleep_for (std::chrono::microseconds (random() % 300));
            }
        });

        constexpr int numBlocks = 300;
        std::vector<float> left (taps), right (taps);
        int mixtures = 0, changes = 0, previous = numResponses;
        for (int block = 0; block < numBlocks; ++block)
        {
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
            left[0] = right[0] = 1.0f;
            engine.process (left.data(), right.data(), taps);
            const int r = identifyBlock (left, right, responses);
            if (r < 0)
                ++mixtures;
            else if (r != previous)
                ++changes, previous = r;
        }
        stop = true;
        stager.join();

        EXPECT_EQ (mixtures, 0);
        EXPECT_GT (changes, 10) << "the stager should have been installed many times (" << staged.load() << " stagings)";
    }
}
