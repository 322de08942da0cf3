// The gain ramp: silent start, first change jumps, later changes glide over the band's length.

#include "dsp/SmoothVolume.h"

#include <gtest/gtest.h>

namespace
{
    // Feeds a unit sample, so the returned value is the gain applied to that sample.
    double gainAfterOneSample (SmoothVolume& v)
    {
        double x = 1.0;
        v.processSample (x);
        return x;
    }
}

TEST (SmoothVolume, SilentUntilFirstApplyWhichJumps)
{
    SmoothVolume v;
    v.setTarget (0.5f);
    // Before the first applyParameters the gain is 0 whatever the target.
    EXPECT_EQ (gainAfterOneSample (v), 0.0);
    v.applyParameters();
    // The first applyParameters takes the target at once, without a glide.
    EXPECT_EQ (gainAfterOneSample (v), 0.5);
}

TEST (SmoothVolume, GlidesLinearlyOverBandLengthAndHolds)
{
    SmoothVolume v;
    v.setSampleRate (44100.0f);
    v.setTarget (0.5f);
    v.applyParameters();
    v.setTarget (1.0f);
    v.applyParameters();
    // At 44100 the glide is 2048 samples; after k samples the gain is 0.5 + k x 0.5 / 2048, e.g.
    // 0.75 at k = 1024.
    for (int k = 1; k <= 2048; ++k)
    {
        double l = 1.0, r = -2.0;
        v.processSample (l, r);
        ASSERT_NEAR (l, 0.5 + k * 0.5 / 2048.0, 1e-12) << k;
        // Both channels get the same gain, so the right sample is -2 times the left.
        ASSERT_EQ (r, -2.0 * l);
    }
    const double end = gainAfterOneSample (v);
    EXPECT_NEAR (end, 1.0, 1e-12);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ (gainAfterOneSample (v), end);
}

TEST (SmoothVolume, ChangeMidGlideRestartsFullLengthFromPresentGain)
{
    SmoothVolume v;
    v.setTarget (0.0f);
    v.applyParameters();
    v.setTarget (1.0f);
    v.applyParameters();
    for (int k = 0; k < 1024; ++k)
        gainAfterOneSample (v);
    // Half of the 2048-sample glide from 0 to 1 leaves the gain at 0.5.
    EXPECT_NEAR (v.getCurrentGain(), 0.5, 1e-12);
    v.setTarget (0.25f);
    v.applyParameters();
    // The new glide starts at 0.5 and again takes 2048 samples, stepping 0.25 / 2048 per sample
    // down to 0.25.
    for (int k = 1; k <= 2048; ++k)
        ASSERT_NEAR (gainAfterOneSample (v), 0.5 - k * 0.25 / 2048.0, 1e-12);
}

TEST (SmoothVolume, GlideLengthFollowsRateBand)
{
    // Glide lengths double with each rate band: 1024 at 32000 up to 8192 at 192000.
    for (auto [rate, length] : { std::pair { 32000.0f, 1024 }, { 48000.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } })
    {
        SmoothVolume v;
        v.setSampleRate (rate);
        v.applyParameters();
        v.setTarget (1.0f);
        v.applyParameters();
        for (int k = 0; k < length - 1; ++k)
            gainAfterOneSample (v);
        // One sample before the end the gain is still at least half a step short of 1.
        EXPECT_LT (v.getCurrentGain(), 1.0 - 0.5 / length) << rate;
        gainAfterOneSample (v);
        EXPECT_NEAR (v.getCurrentGain(), 1.0, 1e-12) << rate;
    }
}

TEST (SmoothVolume, ResetSilencesAndKeepsTarget)
{
    SmoothVolume v;
    v.setTarget (0.7f);
    v.applyParameters();
    // reset drops the gain to 0 but keeps the target, so the next applyParameters jumps straight
    // to 0.7f.
    v.reset();
    EXPECT_EQ (gainAfterOneSample (v), 0.0);
    v.applyParameters();
    EXPECT_EQ (gainAfterOneSample (v), static_cast<double> (0.7f));
}
