// The switchable-effect crossfade, driven through a minimal switchable module that halves its
// input and counts its commit steps.

#include "modules/OnOffCrossfade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    struct HalvingEffect
    {
        bool active = false;
        OnOffCrossfade crossfade;
        // Counts the commit steps that crossfade.commit runs. A first commit that stays off runs
        // none, and a commit while on still runs one.
        int commitSteps = 0;

        HalvingEffect (float rate)
        {
            crossfade.setSampleRate (rate);
            // Rearmed at construction, so the first commit jumps straight to the switch position
            // with no fade; later commits fade.
            crossfade.rearm();
        }

        // The new switch value goes to the crossfade together with the present active state.
        void setSwitch (float v) { crossfade.setSwitch (v, active); }
        void commitParameters() { crossfade.commit (active, [this] { ++commitSteps; }); }

        void process (float* x, int count)
        {
            // An inactive module leaves the block untouched. This is what the tests mean by the
            // module being skipped.
            if (! active)
                return;
            for (int i = 0; i < count; ++i)
            {
                const double dry = x[i];
                // The wet value is stored as float before the blend, so each blend mixes the
                // double dry sample with the float-rounded halved one.
                x[i] = static_cast<float> (0.5 * dry);
                // Weights advance one per sample only while ramping. In the 44.1 kHz fade-in the
                // k-th sample gets weight k/1102, so the first output is 1 - 0.5/1102.
                if (crossfade.ramping)
                    x[i] = static_cast<float> (OnOffCrossfade::blend (dry, static_cast<double> (x[i]), crossfade.nextWeight()));
            }
            // endBlock receives the block size and the active flag, which it clears once a
            // fade-out has ended. An empty block leaves a pending fade as it was.
            crossfade.endBlock (count, active);
        }
    };

    std::vector<float> ones (int n) { return std::vector<float> (static_cast<size_t> (n), 1.0f); }
}

TEST (OnOffCrossfade, FadeLengthIsFloorOfSinglePrecisionProduct)
{
    OnOffCrossfade f;
    // Before any setSampleRate the length is 220. A rate of 44100 gives 1102 samples and 48000
    // gives 1200.
    EXPECT_EQ (f.length, 220);
    f.setSampleRate (44100.0f);
    EXPECT_EQ (f.length, 1102);
    EXPECT_EQ (f.lengthValue, 1102.0);
    f.setSampleRate (48000.0f);
    EXPECT_EQ (f.length, 1200);
}

// Below 40 Hz the product floors to 0, which left a fade that never ends; beyond the range of
// a 32-bit count (or infinite) the conversion was undefined.
TEST (OnOffCrossfade, FadeLengthStaysCountableForAbsurdRates)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float rate : { 0.0f, 1.0f, 39.9f, -44100.0f, nan, inf, 1e30f })
    {
        HalvingEffect effect (rate);
        EXPECT_GE (effect.crossfade.length, 1) << rate;
        EXPECT_EQ (effect.crossfade.lengthValue, static_cast<double> (effect.crossfade.length)) << rate;

        effect.setSwitch (1.0f);
        effect.commitParameters();
        effect.setSwitch (0.0f);
        effect.commitParameters();
        auto block = ones (8);
        effect.process (block.data(), 8);
        for (float v : block)
            ASSERT_TRUE (std::isfinite (v)) << rate;
        // With a one-sample fade the first sample is already fully dry, and the fade-out ends
        // inside this block.
        if (effect.crossfade.length == 1)
        {
            EXPECT_EQ (block[0], 1.0f) << rate;
            EXPECT_FALSE (effect.active) << rate;
        }
    }
}

TEST (OnOffCrossfade, FirstCommitJumpsWithoutFade)
{
    HalvingEffect on (44100.0f), off (44100.0f);
    on.setSwitch (1.0f);
    on.commitParameters();
    off.commitParameters();
    EXPECT_TRUE (on.active);
    EXPECT_FALSE (off.active);
    EXPECT_EQ (on.commitSteps, 1);
    EXPECT_EQ (off.commitSteps, 0);

    auto block = ones (64);
    on.process (block.data(), 64);
    for (float v : block) ASSERT_EQ (v, 0.5f);
    EXPECT_FALSE (on.crossfade.ramping) << "the zero fade ends with the block";
}

TEST (OnOffCrossfade, FadeInRisesLinearlyAndIsPureFromTheLastFadeSample)
{
    HalvingEffect e (44100.0f);
    e.commitParameters();
    e.setSwitch (1.0f);
    e.commitParameters();
    auto block = ones (2000);
    e.process (block.data(), 2000);
    for (int k = 1; k < 1102; ++k)
    {
        const double w = k / 1102.0;
        ASSERT_NEAR (block[static_cast<size_t> (k - 1)], 1.0 - 0.5 * w, 1e-6) << k;
    }
    // From index 1101, the 1102nd sample and weight 1, the output is purely the halved signal.
    for (size_t k = 1101; k < 2000; ++k)
        ASSERT_EQ (block[k], 0.5f);
    EXPECT_FALSE (e.crossfade.ramping);
    EXPECT_EQ (e.crossfade.current, 1.0);
}

// At 44.1 kHz the accumulated increments fall short of the end (about 2.6e-14); the fade must
// still end, or a switched-off module is never skipped.
TEST (OnOffCrossfade, FadeOutEndsInsideBlockAndModuleIsSkippedFromNextBlock)
{
    for (float rate : { 44100.0f, 96000.0f, 32000.0f, 16000.0f, 48000.0f })
    {
        HalvingEffect e (rate);
        e.setSwitch (1.0f);
        e.commitParameters();
        auto warm = ones (16);
        e.process (warm.data(), 16);

        e.setSwitch (0.0f);
        e.commitParameters();
        const int length = e.crossfade.length;
        auto block = ones (length + 100);
        e.process (block.data(), length + 100);
        // From sample index length onward, the fade-out has reached the dry input exactly.
        for (size_t k = static_cast<size_t> (length); k < block.size(); ++k)
            ASSERT_EQ (block[k], 1.0f) << "rate " << rate;
        EXPECT_FALSE (e.active) << "rate " << rate;

        auto next = ones (8);
        next[0] = 3.0f;
        e.process (next.data(), 8);
        EXPECT_EQ (next[0], 3.0f) << "skipped: untouched";
    }
}

TEST (OnOffCrossfade, ReCommitWhileOnKeepsWeightButRunsCommitStep)
{
    HalvingEffect e (44100.0f);
    e.setSwitch (1.0f);
    e.commitParameters();
    e.setSwitch (0.0f);
    // Switching off and back on before the commit leaves nothing to fade, yet the commit step
    // still runs.
    e.setSwitch (1.0f);
    e.commitParameters();
    EXPECT_EQ (e.commitSteps, 2);
    EXPECT_EQ (e.crossfade.increment, 0.0);
    auto block = ones (32);
    e.process (block.data(), 32);
    for (float v : block) ASSERT_EQ (v, 0.5f);
}

TEST (OnOffCrossfade, ReversalMidFadeRestartsFromPresentWeight)
{
    HalvingEffect e (44100.0f);
    e.commitParameters();
    e.setSwitch (1.0f);
    e.commitParameters();
    auto block = ones (551);
    e.process (block.data(), 551);
    // After 551 of the 1102 fade samples, the weight has reached about one half.
    const double halfway = e.crossfade.current;
    EXPECT_NEAR (halfway, 0.5, 1e-12);
    e.setSwitch (0.0f);
    e.commitParameters();
    // The reversal spreads the remaining weight over a full fade length: 0.5 falls by 0.5/1102 per
    // sample, not by 1/1102.
    EXPECT_NEAR (e.crossfade.increment, -halfway / 1102.0, 1e-18);
    EXPECT_TRUE (e.active);
}

TEST (OnOffCrossfade, EmptyBlockChangesNothing)
{
    HalvingEffect e (44100.0f);
    e.setSwitch (1.0f);
    e.commitParameters();
    // In a zero-length block the loop never reads the null pointer, and the fade stays pending for
    // the next block.
    e.process (nullptr, 0);
    EXPECT_TRUE (e.crossfade.ramping);
}
