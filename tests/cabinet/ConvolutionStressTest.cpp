// The staging/install hand-over under load: one thread stages responses (and resets) as fast as
// it can while another processes. Every block starts with a unit impulse and is as long as the
// response, so a block's output is exactly 0.2 times the response installed at its start,
// provided the install was whole. A torn install (head and stages, or left and right, from
// different sets; data seen before it was complete) gives a block that matches no response. The
// same holds for the user impulse-response loader, whose reset is handed to the audio thread.
// CI runs this under ThreadSanitizer too.

#include "cabinet/ConvolutionEngine.h"
#include "cabinet/IRLoader2.h"

#include "WavFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

    // The audio side runs blocks until the other thread has handed over enough responses and
    // enough blocks have run, or a minute has passed (sanitizers slow both sides down).
    class Session
    {
    public:
        bool running (const std::atomic<int>& handedOver, int enoughHandOvers, int enoughBlocks)
        {
            ++blocks;
            if (std::chrono::steady_clock::now() - start > std::chrono::minutes (1))
                return false;
            return blocks <= enoughBlocks || handedOver.load (std::memory_order_relaxed) < enoughHandOvers;
        }

    private:
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        int blocks = 0;
    };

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

        std::vector<float> left (taps), right (taps);
        int mixtures = 0, changes = 0, previous = numResponses;
        for (Session session; session.running (staged, 300, 300);)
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

    // The processor's timer replaces the file: reset, path, load, while blocks run. Every block
    // is silence (a reset installed before its load) or exactly one file's response.
    TEST (ConvolutionHandOver, LoaderResetAndLoadWhileProcessing)
    {
        using namespace wav_fixture;
        std::vector<std::unique_ptr<TempFile>> files;
        std::vector<ResponsePair> expected;
        for (int f = 0; f < 3; ++f)
        {
            std::mt19937 random (static_cast<unsigned> (f + 1));
            std::uniform_real_distribution<float> value (-0.3f, 0.3f);
            std::vector<float> samples (3000);
            for (auto& v : samples)
                v = value (random);
            samples[0] = 1.0f + static_cast<float> (f);
            files.push_back (std::make_unique<TempFile> (floatFile (samples, 1, 44100)));

            IRLoader2 reference; // the response this file gives, loaded on one thread
            reference.setSampleRate (44100.0f);
            ASSERT_TRUE (reference.setFilePath (files.back()->c_str()));
            reference.applyParameters();
            reference.installPendingImpulse();
            const double* live = reference.getEngine().getLiveLeft();
            expected.push_back ({ { live, live + ConvolutionEngine::maxResponseLength }, { live, live + ConvolutionEngine::maxResponseLength } });
        }
        expected.push_back ({ std::vector<double> (ConvolutionEngine::maxResponseLength, 0.0), std::vector<double> (ConvolutionEngine::maxResponseLength, 0.0) });

        IRLoader2 loader;
        loader.setSampleRate (44100.0f);
        std::atomic<bool> stop { false };
        std::atomic<int> loads { 0 };
        std::thread timer ([&] {
            for (int i = 0; ! stop.load (std::memory_order_relaxed); ++i)
            {
                loader.reset();
                if (! loader.setFilePath (files[static_cast<std::size_t> (i % 3)]->c_str()))
                    return;
                loader.applyParameters();
                loads.fetch_add (1, std::memory_order_relaxed);
                // Mostly paced like a timer (a real one waits 50 ms); every third load follows
                // at once, taking back a set the audio thread has not installed yet.
                std::this_thread::sleep_for (std::chrono::microseconds (i % 3 == 0 ? 0 : 2000));
            }
        });

        std::vector<float> left (taps), right (taps);
        int mixtures = 0, changes = 0, previous = -1;
        for (Session session; session.running (loads, 40, 100);)
        {
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
            left[0] = right[0] = 1.0f;
            loader.process (left.data(), right.data(), taps);
            const int r = identifyBlock (left, right, expected);
            if (r < 0)
                ++mixtures;
            else if (r != previous)
                ++changes, previous = r;
        }
        stop = true;
        timer.join();

        EXPECT_EQ (mixtures, 0);
        EXPECT_GT (changes, 5) << loads.load() << " loads";
    }
}
