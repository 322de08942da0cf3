// The zero-latency convolution engine against a direct convolution: any split of the input
// into process calls, both rate classes, both channel forms, a response change while the signal
// runs, and the reset and rate-class change carried out at install.

#include "cabinet/ConvolutionEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
    using Signal = std::vector<double>;

    // A decaying noise response over all 8192 taps (so truncation at 4096 would show).
    Signal randomResponse (unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<double> value (-1.0, 1.0);
        Signal h (ConvolutionEngine::maxResponseLength);
        for (std::size_t k = 0; k < h.size(); ++k)
            h[k] = 0.05 * value (random) * std::exp (-static_cast<double> (k) / 3000.0);
        return h;
    }

    Signal randomSignal (int length, unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<double> value (-1.0, 1.0);
        Signal x (static_cast<std::size_t> (length));
        for (auto& v : x)
            v = static_cast<double> (static_cast<float> (value (random))); // what a float buffer can hold
        return x;
    }

    // 0.2 * sum over k < taps of h[k] x[n - k].
    Signal directConvolution (const Signal& x, const Signal& h, int taps)
    {
        Signal y (x.size(), 0.0);
        for (std::size_t n = 0; n < x.size(); ++n)
        {
            double sum = 0.0;
            const std::size_t last = std::min<std::size_t> (n, static_cast<std::size_t> (taps) - 1);
            for (std::size_t k = 0; k <= last; ++k)
                sum += h[k] * x[n - k];
            y[n] = 0.2 * sum;
        }
        return y;
    }

    // Call lengths in random order, a sixth of them 0 and a sixth 1, covering exactly total.
    std::vector<int> randomSplit (int total, unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_int_distribution<int> kind (0, 5), length (2, 1500);
        std::vector<int> calls;
        for (int done = 0; done < total;)
        {
            const int k = kind (random);
            const int n = std::min (total - done, k == 0 ? 0 : k == 1 ? 1 : length (random));
            calls.push_back (n);
            done += n;
        }
        return calls;
    }

    void stage (ConvolutionEngine& engine, const Signal& left, const Signal& right)
    {
        engine.beginStaging();
        std::copy (left.begin(), left.end(), engine.getStagedLeft());
        std::copy (right.begin(), right.end(), engine.getStagedRight());
        engine.stageImpulse();
    }

    // Runs the buffers through the engine in calls of the given lengths (mono when right is null).
    void processInCalls (ConvolutionEngine& engine, float* left, float* right, const std::vector<int>& calls)
    {
        for (const int n : calls)
        {
            if (right != nullptr)
                engine.process (left, right, n);
            else
                engine.process (left, n);
            left += n;
            if (right != nullptr)
                right += n;
        }
    }

    std::vector<float> toFloat (const Signal& x) { return { x.begin(), x.end() }; }

    void expectMatches (const std::vector<float>& actual, const Signal& expected, const char* what)
    {
        ASSERT_EQ (actual.size(), expected.size());
        for (std::size_t n = 0; n < expected.size(); ++n)
            ASSERT_NEAR (actual[n], expected[n], 1e-6 * std::max (1.0, std::abs (expected[n]))) << what << " at sample " << n;
    }

    struct RateClass
    {
        bool lowRate;
        int headTaps;
        int signalLength; // long enough for the 32-slot delay line of the second stage to wrap
    };

    void PrintTo (const RateClass& rate, std::ostream* os) { *os << (rate.lowRate ? "below 68000 Hz" : "from 68000 Hz"); }

    class ConvolutionEngineTest : public testing::TestWithParam<RateClass> {};

    TEST_P (ConvolutionEngineTest, EqualsDirectConvolutionForAnySplitIntoCalls)
    {
        const auto rate = GetParam();
        const int taps = 64 * rate.headTaps;
        const auto hLeft = randomResponse (1), hRight = randomResponse (2);
        const auto x = randomSignal (rate.signalLength, 3), y = randomSignal (rate.signalLength, 4);
        const auto expectedLeft = directConvolution (x, hLeft, taps);
        const auto expectedRight = directConvolution (y, hRight, taps);

        ConvolutionEngine stereo;
        stereo.setLowRate (rate.lowRate);
        stage (stereo, hLeft, hRight);
        auto left = toFloat (x), right = toFloat (y);
        processInCalls (stereo, left.data(), right.data(), randomSplit (rate.signalLength, 5));
        expectMatches (left, expectedLeft, "stereo left");
        expectMatches (right, expectedRight, "stereo right");

        ConvolutionEngine mono;
        mono.setLowRate (rate.lowRate);
        stage (mono, hLeft, hRight);
        auto monoSignal = toFloat (x);
        processInCalls (mono, monoSignal.data(), nullptr, randomSplit (rate.signalLength, 6));
        expectMatches (monoSignal, expectedLeft, "mono");
    }

    TEST_P (ConvolutionEngineTest, UnitImpulseGivesTheTruncatedResponseFromItsFirstSample)
    {
        const auto rate = GetParam();
        const int taps = 64 * rate.headTaps;
        const auto h = randomResponse (7);
        ConvolutionEngine engine;
        engine.setLowRate (rate.lowRate);
        stage (engine, h, h);

        std::vector<float> left (static_cast<std::size_t> (taps + 3000), 0.0f), right = left;
        left[0] = right[0] = 1.0f;
        engine.process (left.data(), right.data(), static_cast<int> (left.size()));
        for (std::size_t k = 0; k < left.size(); ++k)
        {
            const double expected = k < static_cast<std::size_t> (taps) ? static_cast<float> (0.2 * h[k]) : 0.0;
            ASSERT_NEAR (left[k], expected, 1e-9) << "tap " << k;
            ASSERT_EQ (left[k], right[k]) << "tap " << k;
        }
    }

    // Clearing the signal history on the audio side (after a non-finite sample) keeps the
    // installed response: the engine then convolves as if the signal started there.
    TEST_P (ConvolutionEngineTest, ClearingTheSignalHistoryKeepsTheResponse)
    {
        const auto rate = GetParam();
        const int taps = 64 * rate.headTaps;
        const auto h = randomResponse (13);
        ConvolutionEngine engine;
        engine.setLowRate (rate.lowRate);
        stage (engine, h, h);

        auto before = toFloat (randomSignal (taps + 555, 14));
        before[before.size() - 10] = std::numeric_limits<float>::quiet_NaN();
        auto beforeRight = before;
        engine.process (before.data(), beforeRight.data(), static_cast<int> (before.size()));
        ASSERT_TRUE (std::isnan (before.back()));

        engine.clearSignalState();
        const auto x = randomSignal (2 * taps, 15);
        auto left = toFloat (x), right = toFloat (x);
        processInCalls (engine, left.data(), right.data(), randomSplit (2 * taps, 16));
        const auto expected = directConvolution (x, h, taps);
        expectMatches (left, expected, "left after clearing");
        expectMatches (right, expected, "right after clearing");
    }

    // Staging B while A plays: the head takes B's taps from the first sample of the next call;
    // a stage's output for input block b comes from the partitions live when b was transformed,
    // i.e. at the call for sample (b + 1) B. The oracle applies that rule tap by tap.
    TEST_P (ConvolutionEngineTest, ResponseChangeFollowsTheInstallTiming)
    {
        const auto rate = GetParam();
        const int b0 = rate.headTaps, taps = 64 * b0;
        const int length = 3 * taps, switchAt = taps + 777;
        const auto a = randomResponse (8), b = randomResponse (9);
        const auto x = randomSignal (length, 10);

        Signal expected (static_cast<std::size_t> (length));
        for (int n = 0; n < length; ++n)
        {
            double sum = 0.0;
            for (int k = 0; k < taps && k <= n; ++k)
            {
                const int m = n - k;
                const int block = k < b0 ? 0 : k < 8 * b0 ? b0 : 8 * b0;
                const bool isNew = block == 0 ? n >= switchAt : (m / block + 1) * block >= switchAt;
                sum += (isNew ? b : a)[static_cast<std::size_t> (k)] * x[static_cast<std::size_t> (m)];
            }
            expected[static_cast<std::size_t> (n)] = 0.2 * sum;
        }

        ConvolutionEngine engine;
        engine.setLowRate (rate.lowRate);
        stage (engine, a, a);
        auto left = toFloat (x);
        processInCalls (engine, left.data(), nullptr, randomSplit (switchAt, 11));

        stage (engine, b, b);
        engine.process (left.data() + switchAt, 0); // a call of no samples still installs
        EXPECT_FALSE (engine.isImpulsePending());
        processInCalls (engine, left.data() + switchAt, nullptr, randomSplit (length - switchAt, 12));
        expectMatches (left, expected, "through the change");
    }

    // A mono call advances the left channel alone: the right channel's history and stages stay
    // where they were. With a mono call a whole number of head lengths long, the right channel
    // then carries on exactly as if the mono call had not happened, while the left channel has
    // heard everything.
    TEST_P (ConvolutionEngineTest, MonoCallsLeaveTheRightChannelWhereItWas)
    {
        const auto rate = GetParam();
        const int taps = 64 * rate.headTaps;
        const int before = 1000, monoLength = 3 * 128, after = taps + 500;
        const auto hLeft = randomResponse (25), hRight = randomResponse (26);
        const auto xBefore = randomSignal (before, 27), yBefore = randomSignal (before, 28);
        const auto monoInput = randomSignal (monoLength, 29);
        const auto xAfter = randomSignal (after, 30), yAfter = randomSignal (after, 31);

        ConvolutionEngine engine;
        engine.setLowRate (rate.lowRate);
        stage (engine, hLeft, hRight);
        auto left = toFloat (xBefore), right = toFloat (yBefore);
        engine.process (left.data(), right.data(), before);
        auto mono = toFloat (monoInput);
        engine.process (mono.data(), monoLength);
        left = toFloat (xAfter);
        right = toFloat (yAfter);
        engine.process (left.data(), right.data(), after);

        Signal leftInput = xBefore, rightInput = yBefore;
        leftInput.insert (leftInput.end(), monoInput.begin(), monoInput.end());
        leftInput.insert (leftInput.end(), xAfter.begin(), xAfter.end());
        rightInput.insert (rightInput.end(), yAfter.begin(), yAfter.end());
        const auto expectedLeft = directConvolution (leftInput, hLeft, taps);
        const auto expectedRight = directConvolution (rightInput, hRight, taps);
        expectMatches (left, Signal (expectedLeft.end() - after, expectedLeft.end()), "left after the mono call");
        expectMatches (right, Signal (expectedRight.end() - after, expectedRight.end()), "right after the mono call");
    }

    INSTANTIATE_TEST_SUITE_P (RateClasses, ConvolutionEngineTest,
                              testing::Values (RateClass { true, 64, 20000 }, RateClass { false, 128, 36000 }),
                              [] (const auto& testCase) { return testCase.param.lowRate ? std::string ("below68k") : std::string ("from68k"); });

    TEST (ConvolutionEngine, SilentUntilAResponseIsStagedAndRightAfterAReset)
    {
        ConvolutionEngine engine;
        auto left = toFloat (randomSignal (3000, 13)), right = toFloat (randomSignal (3000, 14));
        engine.process (left.data(), right.data(), 3000);
        for (std::size_t n = 0; n < left.size(); ++n)
            ASSERT_TRUE (left[n] == 0.0f && right[n] == 0.0f) << n;

        stage (engine, randomResponse (15), randomResponse (16));
        left = toFloat (randomSignal (3000, 17));
        engine.process (left.data(), 3000);
        ASSERT_NE (left[2999], 0.0f);

        // The reset is carried out at the next call: the stages' pending tails are gone too.
        engine.reset();
        left = toFloat (randomSignal (5000, 18));
        engine.process (left.data(), 5000);
        for (std::size_t n = 0; n < left.size(); ++n)
            ASSERT_EQ (left[n], 0.0f) << n;
    }

    // After a reset and a new response at the other rate class, the output is the new class's
    // convolution of the input since the reset: no old history, no old tails.
    TEST (ConvolutionEngine, RateClassChangesAtTheInstallAfterAReset)
    {
        ConvolutionEngine engine;
        engine.setLowRate (true);
        stage (engine, randomResponse (19), randomResponse (20));
        auto before = toFloat (randomSignal (7000, 21));
        engine.process (before.data(), 7000);

        const auto h = randomResponse (22);
        engine.setLowRate (false);
        engine.reset();
        stage (engine, h, h);
        EXPECT_TRUE (engine.isLiveLowRate());

        const auto x = randomSignal (10000, 23);
        auto after = toFloat (x);
        processInCalls (engine, after.data(), nullptr, randomSplit (10000, 24));
        EXPECT_FALSE (engine.isLiveLowRate());
        expectMatches (after, directConvolution (x, h, 8192), "after the change");
    }
}
