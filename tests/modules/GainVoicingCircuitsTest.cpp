// The preamps' gain circuit and fixed voicing filter: their worked responses at 44.1 kHz, the
// gain knob's proportional scaling, DC blocking, and the voicing filter's rate-bound coefficients.

#include "ToneCircuitHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tone_test;

TEST (VaskirinGain1, FullGainResponseAt44k)
{
    const auto h = configuredHandle<VaskirinGain1> (44100.0f, { 1.0f });
    for (const auto& p : { DbPoint { 20.0, -10.12 }, DbPoint { 100.0, 22.28 }, DbPoint { 1000.0, 34.10 }, DbPoint { 10000.0, 23.39 } })
        EXPECT_NEAR (toDb (installedResponse (h, p.frequency, 44100.0)), p.db, twoDecimals) << p.frequency << " Hz";
    // The last argument false looks for the highest point in 500 to 2000 Hz, where true looks for
    // the deepest point in the other tests.
    const auto peak = findExtremum (h, 44100.0, 500.0, 2000.0, false);
    EXPECT_NEAR (peak.frequency, 982.0, 5.0);
    // std::arg gives radians, so 180 / pi turns it into degrees; near -174 degrees means the
    // circuit almost inverts at 1 kHz.
    EXPECT_NEAR (std::arg (installedResponse (h, 1000.0, 44100.0)) * 180.0 / pi, -174.0, 1.0);
}

TEST (VaskirinGain1, GainScalesTheWholeResponse)
{
    const auto full = configuredHandle<VaskirinGain1> (44100.0f, { 1.0f });
    // The drop is 20 log10 of the knob ratio: 20 log10 (1 / 0.5) = 6.0206 dB and 20 log10 (1 /
    // 0.1) = 20 dB. The same drop at every frequency within 1e-4 shows the knob scales the
    // response and does not reshape it.
    const struct { float gain; double dropDb; } cases[] = { { 0.5f, 6.0206 }, { 0.1f, 20.0 } };
    for (const auto c : cases)
    {
        const auto h = configuredHandle<VaskirinGain1> (44100.0f, { c.gain });
        for (double f : { 20.0, 100.0, 1000.0, 10000.0 })
            EXPECT_NEAR (toDb (installedResponse (full, f, 44100.0)) - toDb (installedResponse (h, f, 44100.0)), c.dropDb, 1e-4)
                << "gain " << c.gain << " at " << f << " Hz";
    }

    // The first call turns 1 and -1 into exactly 0. Later calls feed those zeros back in, so the
    // loop also shows no history leaks out at gain 0.
    auto silent = configured<VaskirinGain1> (44100.0f, { 0.0f });
    double l = 1.0, r = -1.0;
    for (int n = 0; n < 100; ++n)
    {
        silent->process (&l, &r, 1);
        ASSERT_EQ (l, 0.0);
        ASSERT_EQ (r, 0.0);
    }
}

TEST (VaskirinAFG1, ResponseAt44k)
{
    const auto h = makeHandle (configured<VaskirinAFG1> (44100.0f, {}));
    for (const auto& p : { DbPoint { 20.0, -7.03 }, DbPoint { 100.0, -15.05 }, DbPoint { 1000.0, -30.63 }, DbPoint { 5000.0, -21.09 },
                           DbPoint { 10000.0, -18.20 } })
        EXPECT_NEAR (toDb (installedResponse (h, p.frequency, 44100.0)), p.db, twoDecimals) << p.frequency << " Hz";
    const auto dip = findExtremum (h, 44100.0, 300.0, 3000.0, true);
    EXPECT_NEAR (dip.db, -30.66, twoDecimals);
    EXPECT_NEAR (dip.frequency, 939.0, 5.0);
    EXPECT_GT (installedResponse (h, 20000.0, 44100.0).real(), 0.0) << "polarity kept";
}

TEST (GainVoicingCircuits, ConstantInputDecaysToZero)
{
    auto gain = configured<VaskirinGain1> (44100.0f, { 1.0f });
    auto voicing = configured<VaskirinAFG1> (44100.0f, {});
    double g = 0.0, v = 0.0;
    for (int n = 0; n < 44100; ++n)
    {
        // Each call writes its output into g and v, so both are set back to 1 to keep the input
        // constant for the full second.
        g = 1.0, v = 1.0;
        gain->processSample (g);
        voicing->processSample (v);
    }
    EXPECT_LT (std::abs (g), 1e-9);
    EXPECT_LT (std::abs (v), 1e-9);
}

// The fixed filter's coefficients belong to the rate they were computed at: a new rate without
// applyParameters keeps them; applyParameters switches at once (no glide), keeping the history.
TEST (VaskirinAFG1, CoefficientsFollowTheRateOnlyThroughApplyParameters)
{
    auto designedAt44 = makeHandle (configured<VaskirinAFG1> (44100.0f, {}));
    const auto at96 = makeHandle (configured<VaskirinAFG1> (96000.0f, {}));
    const auto coefficients44 = designedAt44.currentB();
    // Changing only the rate leaves the 44.1 kHz coefficients installed.
    designedAt44.module->setSampleRate (96000.0f);
    EXPECT_EQ (designedAt44.currentB(), coefficients44);

    double x = 1.0;
    // One impulse sample at the old coefficients leaves history behind before the switch.
    designedAt44.processMono (&x, 1);
    designedAt44.module->applyParameters();
    EXPECT_EQ (designedAt44.currentB(), at96.currentB());
    EXPECT_EQ (designedAt44.currentA(), at96.currentA());

    // Both filters get a zero sample. The untouched one has no history, while the switched one
    // still rings from the impulse, so their outputs differ.
    double fresh = 0.0, continued = 0.0;
    at96.processMono (&fresh, 1);
    designedAt44.processMono (&continued, 1);
    EXPECT_NE (continued, fresh) << "the history is kept";
}
