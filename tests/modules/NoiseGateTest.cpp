// Noise gate: threshold mapping, the closed-form opening and decay, the strict comparison at the
// threshold, when parameter changes take effect, and the fade-in against the ungated input.

#include "modules/VaskirinNoiseGate2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    void configure (VaskirinNoiseGate2& gate, float rate, float thr, float att, float dec)
    {
        gate.setSampleRate (rate);
        gate.setParameter (0, 1.0f);
        gate.setParameter (1, thr);
        gate.setParameter (2, att);
        gate.setParameter (3, dec);
        gate.applyParameters();
    }

    std::vector<double> constant (int n, double v) { return std::vector<double> (static_cast<size_t> (n), v); }

    // 10^(-1/N) per sample, N = time in samples; the gate computes it in single precision, whose
    // relative error (a few 1e-8) grows linearly with the number of steps.
    double factorPerSample (double milliseconds, double rate) { return std::pow (10.0, -1.0 / (milliseconds * rate / 1000.0)); }
    double powerTolerance (int steps) { return 2e-7 * (steps + 1); }
}

TEST (NoiseGate, ThresholdIsTheCubeOfTheParameter)
{
    const struct { float v; double threshold; } cases[] = { { 0.0f, 0.0 }, { 0.5f, 0.125 }, { 1.0f, 1.0 }, { 0.1f, 0.001 } };
    for (const auto& c : cases)
    {
        VaskirinNoiseGate2 gate;
        configure (gate, 44100.0f, c.v, 0.0f, 0.0f);
        EXPECT_NEAR (gate.getThreshold(), c.threshold, 1e-9 + c.threshold * 1e-7) << c.v;
        EXPECT_EQ (gate.getThreshold(), static_cast<double> (static_cast<float> (gate.getThreshold()))) << "cubed in single precision, " << c.v;
    }
}

// From the open state (gain 1) a signal at or below the threshold decays as k_d^n; a closed gate
// then opens as 1 - (1 - g0) k_a^n.
TEST (NoiseGate, DecayAndOpeningFollowTheClosedForm)
{
    const struct { float rate, att, dec; } cases[] = {
        { 44100.0f, 0.0f, 0.0f }, { 44100.0f, 0.3f, 0.05f }, { 48000.0f, 1.0f, 0.01f }, { 96000.0f, 0.5f, 0.2f },
    };
    for (const auto& c : cases)
    {
        VaskirinNoiseGate2 gate;
        configure (gate, c.rate, 0.5f, c.att, c.dec); // threshold 0.125
        const double kd = factorPerSample (1.0 + 999.0 * c.dec, c.rate);
        const double ka = factorPerSample (1.0 + 99.0 * c.att, c.rate);
        // The factors are computed in single precision: float values, within float rounding.
        for (double k : { gate.getAttackCoefficient(), gate.getDecayCoefficient() })
            EXPECT_EQ (k, static_cast<double> (static_cast<float> (k))) << "rate " << c.rate;
        EXPECT_NEAR (gate.getAttackCoefficient(), ka, 2e-7);
        EXPECT_NEAR (gate.getDecayCoefficient(), kd, 2e-7);

        const int closing = 3000;
        auto quiet = constant (closing, 0.1);
        gate.process (quiet.data(), closing);
        for (int n : { 0, 10, 500, closing - 1 })
        {
            const double expected = 0.1 * std::pow (kd, n + 1);
            EXPECT_NEAR (quiet[static_cast<size_t> (n)], expected, expected * powerTolerance (n)) << "decay, rate " << c.rate << " n " << n;
        }

        const double g0 = gate.getGateGain();
        const int opening = 3000;
        auto loud = constant (opening, 0.5);
        gate.process (loud.data(), opening);
        for (int n : { 0, 10, 500, opening - 1 })
        {
            const double expected = 0.5 * (1.0 - (1.0 - g0) * std::pow (ka, n + 1));
            EXPECT_NEAR (loud[static_cast<size_t> (n)], expected, 0.5 * powerTolerance (n)) << "opening, rate " << c.rate << " n " << n;
        }
    }
}

// Worked values at 44.1 kHz: a 1 ms attack opens a closed gate to about 0.9 in 44 samples; a
// 1000 ms decay leaves about 0.1 after one second.
TEST (NoiseGate, AttackAndDecayTimesAtTheirLimits)
{
    VaskirinNoiseGate2 fast;
    configure (fast, 44100.0f, 0.5f, 0.0f, 0.0f);
    auto silence = constant (4410, 0.0);
    fast.process (silence.data(), 4410);
    EXPECT_LT (fast.getGateGain(), 1e-90);
    auto loud = constant (44, 0.5);
    fast.process (loud.data(), 44);
    EXPECT_NEAR (fast.getGateGain(), 0.9, 0.002);

    VaskirinNoiseGate2 slow;
    configure (slow, 44100.0f, 0.5f, 0.0f, 1.0f);
    auto second = constant (44100, 0.0);
    slow.process (second.data(), 44100);
    EXPECT_NEAR (slow.getGateGain(), 0.1, 1e-3);
}

// The level must exceed the threshold to open the gate; with threshold 0 only exact zeros close it.
TEST (NoiseGate, ASampleAtTheThresholdCountsAsBelow)
{
    const struct { float thr; double level; bool opens; } cases[] = {
        { 0.5f, 0.125, false },
        { 0.5f, std::nextafter (0.125, 1.0), true },
        { 0.5f, -0.125, false },
        { 0.0f, 0.0, false },
        { 0.0f, 1e-30, true },
        { 1.0f, 1.0, false },
    };
    for (const auto& c : cases)
    {
        VaskirinNoiseGate2 gate;
        configure (gate, 44100.0f, c.thr, 0.0f, 0.0f);
        auto x = constant (100, c.level);
        gate.process (x.data(), 100);
        if (c.opens)
            EXPECT_EQ (gate.getGateGain(), 1.0) << c.thr << " " << c.level;
        else
            EXPECT_LT (gate.getGateGain(), 0.01) << c.thr << " " << c.level;
    }
}

TEST (NoiseGate, StereoLevelIsTheLargerChannelAndBothChannelsShareTheGain)
{
    VaskirinNoiseGate2 gate;
    configure (gate, 44100.0f, 0.5f, 0.0f, 0.0f);
    auto left = constant (200, 0.0), right = constant (200, -0.4);
    gate.process (left.data(), right.data(), 200);
    EXPECT_EQ (gate.getGateGain(), 1.0) << "the right channel alone keeps the gate open";
    EXPECT_EQ (right.back(), -0.4);

    right = constant (200, 0.01);
    left = constant (200, 0.1);
    gate.process (left.data(), right.data(), 200);
    EXPECT_DOUBLE_EQ (left.back() / 0.1, right.back() / 0.01);
    EXPECT_LT (left.back(), 0.001);
}

TEST (NoiseGate, ParameterChangesWaitForACommit)
{
    VaskirinNoiseGate2 gate;
    configure (gate, 44100.0f, 0.5f, 0.0f, 0.0f);
    const double attack = gate.getAttackCoefficient();
    gate.setParameter (1, 1.0f);
    gate.setParameter (2, 1.0f);
    gate.setParameter (3, 1.0f);
    EXPECT_EQ (gate.getThreshold(), 0.125);
    EXPECT_EQ (gate.getAttackCoefficient(), attack);
    auto x = constant (64, 0.5);
    gate.process (x.data(), 64);
    EXPECT_EQ (x.back(), 0.5) << "still open against the old threshold";

    gate.commitParameters();
    EXPECT_EQ (gate.getThreshold(), 1.0);
    EXPECT_NEAR (gate.getDecayCoefficient(), factorPerSample (1000.0, 44100.0), 1e-7);
    gate.process (x.data(), 64);
    EXPECT_LT (x.back(), 0.5);

    // Indices beyond the four parameters are ignored.
    gate.setParameter (4, 0.7f);
    gate.setParameter (-1, 0.7f);
    EXPECT_EQ (gate.getParameter (4), 0.0f);
    EXPECT_EQ (gate.getParameter (1), 1.0f);
}

// A commit while on opens the gate again (gain 1) without a fade.
TEST (NoiseGate, CommitWhileOnReopensTheGate)
{
    VaskirinNoiseGate2 gate;
    configure (gate, 44100.0f, 0.5f, 0.0f, 0.0f);
    auto quiet = constant (2000, 0.01);
    gate.process (quiet.data(), 2000);
    ASSERT_LT (gate.getGateGain(), 1e-6);
    gate.commitParameters();
    EXPECT_EQ (gate.getGateGain(), 1.0);
    EXPECT_EQ (gate.getCrossfade().increment, 0.0);
}

// Switching on after running off fades from the ungated input into the gated signal by 1/1102
// per sample at 44.1 kHz; the gated share is the output of a gate that was on from the start.
TEST (NoiseGate, FadeInMixesTheUngatedInputWithTheGatedSignal)
{
    VaskirinNoiseGate2 fading, reference;
    fading.setSampleRate (44100.0f);
    fading.setParameter (1, 0.5f);
    fading.applyParameters(); // first commit with the switch off: skipped
    configure (reference, 44100.0f, 0.5f, 0.0f, 0.0f);

    const int n = 1500;
    std::vector<double> x (n);
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t> (i)] = (i / 300) % 2 == 0 ? 0.05 * std::sin (0.01 * i) : 0.6 * std::sin (0.02 * i);

    auto skipped = x;
    fading.process (skipped.data(), n);
    EXPECT_EQ (skipped, x);

    fading.setParameter (0, 1.0f);
    fading.commitParameters();
    auto faded = x, gated = x;
    fading.process (faded.data(), n);
    reference.process (gated.data(), n);
    for (int i = 0; i < n; ++i)
    {
        const double w = std::min ((i + 1) / 1102.0, 1.0);
        const auto k = static_cast<size_t> (i);
        ASSERT_NEAR (faded[k], (1.0 - w) * x[k] + w * gated[k], 1e-12) << i;
        if (i >= 1101)
        {
            ASSERT_EQ (faded[k], gated[k]) << i;
        }
    }
}
