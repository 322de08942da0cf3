// Look-ahead limiter: window lengths per rate band, its coefficients, the delay and ceiling of a
// small signal, the worked step response, the incremental window maximum against a direct scan,
// the bound on the output, the switch-on from cleared rings and the input guard.

#include "modules/VaskirinLimiter3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
    void switchOn (VaskirinLimiter3& limiter, float rate)
    {
        limiter.setSampleRate (rate);
        limiter.setParameter (0, 1.0f);
        limiter.applyParameters();
    }

    // Deterministic uniform values in [-1, 1).
    struct Noise
    {
        unsigned state = 2463534242u;
        double next()
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<double> (state) / 2147483648.0 - 1.0;
        }
    };

    // Loud noise with occasional spikes: the window maximum changes and expires often.
    std::vector<double> spikyNoise (int n, unsigned seed, double scale)
    {
        Noise noise { seed };
        std::vector<double> x (static_cast<size_t> (n));
        for (auto& v : x)
        {
            const double u = noise.next();
            v = scale * u * (std::abs (noise.next()) > 0.97 ? 20.0 : 1.0);
        }
        return x;
    }

    const double minus01dB = std::pow (10.0, -0.1 / 20.0);
}

TEST (Limiter, WindowLengthByRateBand)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct { float rate; int lookahead; } cases[] = {
        { 8000.0f, 11 }, { 22050.0f, 11 }, { std::nextafter (23025.0f, 0.0f), 11 }, { 23025.0f, 12 }, { 32000.0f, 12 },
        { 34050.0f, 22 }, { 44100.0f, 22 }, { 46000.0f, 24 }, { 48000.0f, 24 }, { 68000.0f, 44 }, { 88200.0f, 44 },
        { 92000.0f, 48 }, { 96000.0f, 48 }, { 136000.0f, 48 }, { std::nextafter (136200.0f, 0.0f), 48 }, { 136200.0f, 88 },
        { 176400.0f, 88 }, { 184200.0f, 96 }, { 192000.0f, 96 }, { 384000.0f, 96 }, { nan, 96 },
    };
    VaskirinLimiter3 limiter;
    EXPECT_EQ (limiter.getLookahead(), 22);
    for (const auto& c : cases)
    {
        limiter.setSampleRate (c.rate);
        EXPECT_EQ (limiter.getLookahead(), c.lookahead) << c.rate;
    }
}

// Worked values at 44.1 kHz (L = 22): e = (1/101)^(1/23).
TEST (Limiter, CoefficientsAt44100)
{
    VaskirinLimiter3 limiter;
    limiter.setSampleRate (44100.0f);
    const double e = std::pow (1.0 / 101.0, 1.0 / 23.0);
    double powers = 0.0;
    for (int k = 2; k <= 23; ++k)
        powers += std::pow (e, k);
    EXPECT_NEAR (e, 0.818193, 1e-6);
    EXPECT_NEAR (limiter.getRiseCoefficient(), 1.0 - e, 1e-15);
    EXPECT_NEAR (limiter.getPeakCompensation(), powers / 22.0, 1e-15);
    EXPECT_NEAR (limiter.getPeakCompensation(), 0.165344, 1e-6);
    EXPECT_NEAR (limiter.getFallCoefficient(), std::exp (-1.0 / 4410.0), 1e-12);
    EXPECT_NEAR (limiter.getCeilingGain(), minus01dB, 6e-8);
    EXPECT_EQ (limiter.getCeilingGain(), static_cast<double> (static_cast<float> (limiter.getCeilingGain()))) << "a single-precision value";
}

// Peaks well below 1.0 pass unchanged apart from the ceiling, delayed by L - 1 samples.
TEST (Limiter, SmallSignalIsDelayedAndLoweredByTheCeiling)
{
    for (float rate : { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        VaskirinLimiter3 limiter;
        switchOn (limiter, rate);
        const int delay = limiter.getLatencySamples();
        EXPECT_EQ (delay, VaskirinLimiter3::lookaheadFor (rate) - 1);
        const int n = 1000;
        std::vector<double> x (n), left (n), right (n);
        for (int i = 0; i < n; ++i)
            x[static_cast<size_t> (i)] = 0.3 * std::sin (0.05 * i) + 0.1;
        left = x;
        for (int i = 0; i < n; ++i)
            right[static_cast<size_t> (i)] = -x[static_cast<size_t> (i)];
        limiter.process (left.data(), right.data(), n);
        for (int i = 0; i < n; ++i)
        {
            const double expected = i < delay ? 0.0 : x[static_cast<size_t> (i - delay)] * minus01dB;
            ASSERT_NEAR (left[static_cast<size_t> (i)], expected, 1e-7) << rate << " " << i;
            ASSERT_NEAR (right[static_cast<size_t> (i)], -expected, 1e-7) << rate << " " << i;
        }
    }
    const int delays[] = { VaskirinLimiter3::lookaheadFor (44100.0f) - 1, VaskirinLimiter3::lookaheadFor (48000.0f) - 1 };
    EXPECT_EQ (delays[0], 21);
    EXPECT_EQ (delays[1], 23);
}

// Worked step response at 44.1 kHz: the delay line is already reduced when the step leaves it,
// dips a little, then rises with the 100 ms fall coefficient towards 2 x 0.5 x ceiling.
TEST (Limiter, StepFromZeroToTwo)
{
    VaskirinLimiter3 limiter;
    switchOn (limiter, 44100.0f);
    const int n = 44100;
    std::vector<double> y (n, 2.0);
    limiter.process (y.data(), n);
    for (int i = 0; i < 21; ++i)
        ASSERT_EQ (y[static_cast<size_t> (i)], 0.0) << i;
    EXPECT_NEAR (y[21], 0.83352, 5e-6);
    const double minimum = *std::min_element (y.begin() + 21, y.end());
    EXPECT_NEAR (minimum, 0.82583, 5e-6);
    EXPECT_NEAR (y[4410 + 21], 0.92342, 5e-6);
    EXPECT_NEAR (y.back(), 0.988544, 2e-6);
    EXPECT_LE (*std::max_element (y.begin(), y.end()), minus01dB);
}

// The window maximum kept incrementally must equal a direct scan over the last L stored peaks,
// sample by sample, across many ring wrap-arounds, also when the window length changes
// between blocks without a reset.
TEST (Limiter, IncrementalWindowMaximumEqualsADirectScan)
{
    VaskirinLimiter3 limiter;
    switchOn (limiter, 44100.0f);
    auto left = spikyNoise (240000, 7u, 0.3);
    auto right = spikyNoise (240000, 99u, 0.3);
    const float rates[] = { 44100.0f, 22050.0f, 192000.0f, 48000.0f, 96000.0f, 176400.0f };
    for (size_t i = 0; i < left.size(); ++i)
    {
        if (i % 40000 == 0)
            limiter.setSampleRate (rates[i / 40000]);
        // Stretches of equal values (ties) and of silence (falling maxima) as well.
        if (i % 5000 < 300) left[i] = right[i] = 0.5;
        if (i % 7000 < 200) left[i] = right[i] = 0.0;
        if (i % 2 == 0)
            limiter.process (&left[i], &right[i], 1);
        else
            limiter.process (&left[i], 1);
        double scan = 0.0;
        for (int age = 0; age < limiter.getLookahead(); ++age)
            scan = std::max (scan, limiter.getStoredPeak (age));
        ASSERT_EQ (limiter.getWindowPeak(), scan) << "L " << limiter.getLookahead() << " sample " << i;
    }
}

TEST (Limiter, OutputStaysBelowFullScaleForArbitraryInput)
{
    for (float rate : { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        VaskirinLimiter3 limiter;
        switchOn (limiter, rate);
        auto left = spikyNoise (100000, 12345u, 2.0);
        auto right = spikyNoise (100000, 777u, 0.5);
        for (size_t i = 0; i < left.size(); i += 256)
        {
            const int count = static_cast<int> (std::min<size_t> (256, left.size() - i));
            limiter.process (&left[i], &right[i], count);
        }
        double peak = 0.0;
        for (size_t i = 0; i < left.size(); ++i)
            peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
        EXPECT_LT (peak, 1.0) << rate;
        EXPECT_GT (peak, 0.9) << rate;
    }
}

// Mono calls carry only the first channel, and an owner plays their result on both; a stereo
// call after them continues the second channel from that copy, so both channels come out equal
// until new input on the second one leaves the window. Before, the second channel replayed what
// it had stored before the mono calls, unlimited: a loud stretch came out above full scale.
TEST (Limiter, StereoAfterMonoContinuesTheSecondChannelFromTheFirst)
{
    for (float rate : { 44100.0f, 192000.0f })
    {
        VaskirinLimiter3 limiter;
        switchOn (limiter, rate);
        const int delay = limiter.getLatencySamples();
        std::vector<double> quiet (512, 0.0), loud (512, 0.0);
        for (size_t i = 0; i < 512; ++i)
            loud[i] = 3.0 * std::sin (0.02 * static_cast<double> (i));
        limiter.process (quiet.data(), loud.data(), 512);

        for (int block = 0; block < static_cast<int> (rate) / 512; ++block)   // a second of quiet mono
        {
            std::vector<double> mono (512);
            for (size_t i = 0; i < 512; ++i)
                mono[i] = 0.2 * std::sin (0.01 * static_cast<double> (block * 512 + static_cast<int> (i)));
            limiter.process (mono.data(), 512);
        }

        std::vector<double> left (256), right (256, 0.1);
        for (size_t i = 0; i < 256; ++i)
            left[i] = 0.2 * std::sin (0.03 * static_cast<double> (i));
        limiter.process (left.data(), right.data(), 256);
        for (int i = 0; i < delay; ++i)
            ASSERT_EQ (right[static_cast<size_t> (i)], left[static_cast<size_t> (i)]) << rate << " " << i;
        for (size_t i = static_cast<size_t> (delay); i < 256; ++i)
            ASSERT_NEAR (right[i], 0.1 * minus01dB, 1e-7) << rate << " " << i;
    }
}

// Switched on after running off: the rings start cleared, so the processed share is 0 for the
// first L - 1 samples and the output is the fading-out undelayed input.
TEST (Limiter, SwitchOnStartsFromClearedRingsAgainstTheUndelayedInput)
{
    VaskirinLimiter3 limiter;
    limiter.setSampleRate (44100.0f);
    limiter.applyParameters(); // off
    std::vector<float> x (64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.25f + 0.01f * static_cast<float> (i);
    auto untouched = x;
    limiter.process (untouched.data(), 64);
    EXPECT_EQ (untouched, x);
    EXPECT_FALSE (limiter.isActive());

    limiter.setParameter (0, 1.0f);
    limiter.commitParameters();
    auto y = x;
    limiter.process (y.data(), 64);
    for (size_t i = 0; i < 64; ++i)
    {
        const double w = static_cast<double> (i + 1) / 1102.0;
        const double processed = i < 21 ? 0.0 : static_cast<double> (static_cast<float> (x[i - 21] * minus01dB));
        ASSERT_NEAR (y[i], (1.0 - w) * x[i] + w * processed, 1e-7) << i;
    }
}

// The stored input carries 1e-20, so after loud input and a long silence the envelopes settle
// near 1e-20 instead of sinking into denormals.
TEST (Limiter, SilenceKeepsTheEnvelopeNormal)
{
    for (bool useFloat : { false, true })
    {
        VaskirinLimiter3 limiter;
        switchOn (limiter, 44100.0f);
        std::vector<double> loud (4410, 3.0), silence (441000, 0.0);
        std::vector<float> loudF (4410, 3.0f), silenceF (441000, 0.0f);
        if (useFloat)
        {
            limiter.process (loudF.data(), 4410);
            limiter.process (silenceF.data(), 441000);
        }
        else
        {
            limiter.process (loud.data(), 4410);
            limiter.process (silence.data(), 441000);
        }
        EXPECT_EQ (std::fpclassify (limiter.getAverageEnvelope()), FP_NORMAL);
        EXPECT_NEAR (limiter.getAverageEnvelope(), 1e-20, 1e-22);
    }
}

TEST (Limiter, OnlyParameterZeroExists)
{
    VaskirinLimiter3 limiter;
    limiter.setParameter (1, 1.0f);
    limiter.setParameter (-3, 1.0f);
    EXPECT_EQ (limiter.getParameter (1), 0.0f);
    EXPECT_FALSE (limiter.isActive());
    limiter.setParameter (0, 1.0f);
    EXPECT_EQ (limiter.getParameter (0), 1.0f);
    EXPECT_TRUE (limiter.isActive());
    EXPECT_STREQ (limiter.getName(), "Vaskirin Compressor 3");
}

// The guard added to every stored sample is 1e-20 rounded to single precision, and the float
// forms add it in single precision: below the threshold the output is (x + guard) x ceiling,
// delayed by L - 1 samples. The float input is chosen so that a double-precision addition
// would round to a different float output.
TEST (Limiter, InputGuardIsTheSinglePrecisionValueOf1e20)
{
    const double ceiling = static_cast<double> (static_cast<float> (minus01dB));

    VaskirinLimiter3 limiter;
    switchOn (limiter, 44100.0f);
    std::vector<double> zeros (64, 0.0);
    limiter.process (zeros.data(), 64);
    for (size_t i = 21; i < zeros.size(); ++i)
        ASSERT_EQ (zeros[i], 9.999999682655225e-21 * ceiling) << i;

    VaskirinLimiter3 floatLimiter;
    switchOn (floatLimiter, 44100.0f);
    const float tiny = 3.9e-22f;
    std::vector<float> x (64, tiny);
    floatLimiter.process (x.data(), 64);
    const auto expected = static_cast<float> (static_cast<double> (tiny + 1e-20f) * ceiling);
    ASSERT_NE (expected, static_cast<float> ((static_cast<double> (tiny) + 9.999999682655225e-21) * ceiling));
    for (size_t i = 21; i < x.size(); ++i)
        ASSERT_EQ (x[i], expected) << i;
}
