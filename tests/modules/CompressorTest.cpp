// The amplifier compressor: static curve against the 8:1 law, release time, threshold glide
// lengths, the commit step and the on/off crossfade on a real module.

#include "modules/VaskirinCompressor6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    VaskirinCompressor6& switchOn (VaskirinCompressor6& c, float rate, float threshold)
    {
        c.setSampleRate (rate);
        c.setParameter (0, 1.0f);
        c.setParameter (1, threshold);
        c.applyParameters();
        return c;
    }

    template <typename Sample>
    std::vector<Sample> constant (int n, double value)
    {
        return std::vector<Sample> (static_cast<size_t> (n), static_cast<Sample> (value));
    }
}

TEST (Compressor, ConstantInputAboveThresholdSettlesOnTheEightToOneLaw)
{
    struct Case { double input, threshold; };
    for (const Case c : { Case { 0.8, 0.1 }, Case { 0.3, 0.25 }, Case { 2.0, 0.0316 }, Case { -0.5, 0.05 } })
    {
        // The threshold arrives as a float parameter.
        const double t = static_cast<double> (static_cast<float> (c.threshold));

        VaskirinCompressor6 mono, stereo, single;
        switchOn (mono, 44100.0f, static_cast<float> (c.threshold));
        switchOn (stereo, 44100.0f, static_cast<float> (c.threshold));
        switchOn (single, 44100.0f, static_cast<float> (c.threshold));

        const int n = 44100 * 2;
        auto m = constant<double> (n, c.input);
        auto l = constant<double> (n, c.input), r = constant<double> (n, 0.25 * c.input);
        auto f = constant<float> (n, c.input);
        mono.process (m.data(), n);
        stereo.process (l.data(), r.data(), n);
        single.process (f.data(), n);

        // T (x / T)^(1/8), with the input's sign.
        const double expectedSigned = std::copysign (t * std::pow (std::abs (c.input) / t, 0.125), c.input);
        EXPECT_NEAR (m.back(), expectedSigned, 1e-9) << c.input;
        EXPECT_NEAR (l.back(), expectedSigned, 1e-9) << "the louder channel drives the detector";
        EXPECT_NEAR (r.back(), 0.25 * expectedSigned, 1e-9) << "both channels get the same gain";
        EXPECT_NEAR (f.back(), expectedSigned, 1e-6);
    }
}

TEST (Compressor, BelowThresholdGainIsExactlyOne)
{
    VaskirinCompressor6 c;
    switchOn (c, 48000.0f, 0.5f);
    std::vector<double> x (4800), original;
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.45 * std::sin (0.05 * static_cast<double> (i));
    original = x;
    c.process (x.data(), static_cast<int> (x.size()));
    EXPECT_EQ (x, original);
}

TEST (Compressor, SilenceHoldsPowersAtFloorAndReleaseIsHundredMilliseconds)
{
    const float rate = 44100.0f;
    VaskirinCompressor6 c;
    switchOn (c, rate, 0.01f);

    auto silence = constant<double> (1000, 0.0);
    c.process (silence.data(), 1000);
    EXPECT_EQ (c.getPeakPower(), 1e-8);
    EXPECT_NEAR (c.getMeanPower(), 1e-8, 1e-22);

    // A burst, then silence: once the power detectors have fallen back to the floor the envelope
    // decays with a 100 ms time constant.
    auto burst = constant<double> (4410, 0.5);
    c.process (burst.data(), 4410);
    auto tail = constant<double> (4410, 0.0);
    c.process (tail.data(), 4410);
    const double before = c.getEnvelope();
    c.process (tail.data(), 4410);
    EXPECT_NEAR (c.getEnvelope() / before, std::exp (-1.0), 1e-9);
}

TEST (Compressor, DetectorTimeConstantsFromTheClearedState)
{
    // At 48 kHz 1 ms is 48 samples and 30 ms 1440: after a step of level x the smoothed power is
    // 1 - 1/e of the way from its floor to x^2 after 1 ms and the envelope as far to x after 30 ms.
    const double fs = 48000.0, x = 0.5;
    VaskirinCompressor6 c;
    switchOn (c, static_cast<float> (fs), 0.1f);
    auto step = constant<double> (48, x);
    c.process (step.data(), 48);
    EXPECT_NEAR (c.getMeanPower(), x * x - (x * x - 1e-8) * std::exp (-1.0), 1e-14);
    EXPECT_EQ (c.getPeakPower(), x * x) << "instant rise";
    step = constant<double> (1440 - 48, x);
    c.process (step.data(), 1440 - 48);
    EXPECT_NEAR (c.getEnvelope(), x * (1.0 - std::exp (-1.0)), 1e-12);

    // A single peak after silence: peak power x^2, mean power (1 - p) x^2 with p the 1 ms pole,
    // and both decay alike, so the release time constant is 0.1 s x (1 - p) (about 2 ms) in place
    // of the 100 ms of a steady signal.
    VaskirinCompressor6 d;
    switchOn (d, static_cast<float> (fs), 0.1f);
    auto silence = constant<double> (480, 0.0);
    d.process (silence.data(), 480);
    double peak = 1.0;
    d.process (&peak, 1);
    const double attack = std::exp (-1.0 / (0.03 * fs)), pole = std::exp (-1.0 / (0.001 * fs));
    EXPECT_DOUBLE_EQ (d.getEnvelope(), 1.0 - attack);
    const double release = 0.1 * (1.0 - pole) * fs;
    const int k = static_cast<int> (std::lround (release));
    silence = constant<double> (k, 0.0);
    d.process (silence.data(), k);
    EXPECT_NEAR (d.getEnvelope() / ((1.0 - attack) * std::exp (-k / release)), 1.0, 1e-5);
}

TEST (Compressor, ThresholdGlideTakesTheBandLengthAndFirstRestartJumps)
{
    struct Case { float rate; int length; };
    for (const Case k : { Case { 32000.0f, 1024 }, Case { 44100.0f, 2048 }, Case { 96000.0f, 4096 }, Case { 192000.0f, 8192 } })
    {
        VaskirinCompressor6 c;
        switchOn (c, k.rate, 0.5f);
        EXPECT_EQ (c.getGlideLength(), k.length);
        EXPECT_EQ (c.getThresholdCurrent(), 0.5) << "first restart jumps";

        c.setThresholdTarget (0.25);
        c.restartThresholdGlide();
        std::vector<double> x (static_cast<size_t> (k.length - 1), 0.0);
        c.process (x.data(), k.length - 1);
        EXPECT_GT (c.getThresholdCurrent(), 0.25 + 0.1 / k.length) << k.rate;
        double one = 0.0;
        c.process (&one, 1);
        EXPECT_NEAR (c.getThresholdCurrent(), 0.25, 1e-12) << k.rate;
        c.process (x.data(), 100);
        EXPECT_NEAR (c.getThresholdCurrent(), 0.25, 1e-12) << "glide stops";
    }
}

TEST (Compressor, CommitWhileOnClearsDetectorsAndJumpsThresholdToSinglePrecisionTarget)
{
    VaskirinCompressor6 c;
    switchOn (c, 44100.0f, 0.5f);
    auto loud = constant<double> (2000, 0.9);
    c.process (loud.data(), 2000);
    ASSERT_GT (c.getEnvelope(), 0.5);

    c.setThresholdTarget (0.1);
    c.commitParameters();
    EXPECT_EQ (c.getEnvelope(), 0.0);
    EXPECT_EQ (c.getPeakPower(), 0.0);
    EXPECT_EQ (c.getMeanPower(), 1e-8);
    EXPECT_EQ (c.getThresholdCurrent(), static_cast<double> (0.1f));
    EXPECT_EQ (c.getCrossfade().increment, 0.0) << "still on: no fade";
}

TEST (Compressor, SwitchedOffAtFortyFourKiloHertzIsSkippedFromTheNextBlock)
{
    VaskirinCompressor6 c;
    switchOn (c, 44100.0f, 0.1f);
    auto warm = constant<float> (512, 0.8);
    c.process (warm.data(), 512);

    c.setParameter (0, 0.0f);
    c.commitParameters();
    EXPECT_TRUE (c.isActive()) << "the fade-out clears it";
    auto block = constant<float> (1102 + 50, 0.8);
    c.process (block.data(), static_cast<int> (block.size()));
    EXPECT_LT (block[0], 0.8f);
    for (size_t i = 1101; i < block.size(); ++i)
        ASSERT_EQ (block[i], 0.8f) << i;
    EXPECT_FALSE (c.isActive());

    auto next = constant<float> (8, 0.8);
    c.process (next.data(), 8);
    EXPECT_EQ (next[0], 0.8f);
}

TEST (Compressor, FadeInMixesAtSinglePrecisionInFloatForms)
{
    // The processed sample is rounded to float before the mix, the dry sample is the float input.
    VaskirinCompressor6 c;
    c.setSampleRate (44100.0f);
    c.setParameter (1, 0.1f);
    c.applyParameters(); // off, first commit
    c.setParameter (0, 1.0f);
    c.applyParameters(); // fade in; state cleared, threshold jumps

    VaskirinCompressor6 wet;
    switchOn (wet, 44100.0f, 0.1f);

    // The whole fade, compressing from about its first third on.
    std::vector<float> x (1102);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.7f * static_cast<float> (std::sin (0.01 * static_cast<double> (i)));
    const std::vector<float> dry = x;
    std::vector<float> y = x;
    c.process (x.data(), 1102);
    wet.process (y.data(), 1102);
    // The weight grows by 1/1102 per sample, accumulated; the mix of the rounded processed sample
    // is then exact, where a mix of the unrounded one differs in the last bit now and then.
    double w = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        w += 1.0 / 1102.0;
        const double expected = (1.0 - w) * static_cast<double> (dry[i]) + w * static_cast<double> (y[i]);
        ASSERT_EQ (x[i], static_cast<float> (expected)) << i;
    }
}

TEST (Compressor, ParameterIndicesOutsideTheArrayAreIgnored)
{
    VaskirinCompressor6 c;
    c.setParameter (1, 0.3f);
    c.setParameter (2, 0.9f);
    c.setParameter (-1, 0.9f);
    EXPECT_EQ (c.getParameter (1), 0.3f);
    EXPECT_EQ (c.getParameter (2), 0.0f);
    EXPECT_EQ (c.getThresholdTarget(), static_cast<double> (0.3f));
    EXPECT_STREQ (c.getName(), "Vaskirin Compressor 6");
}
