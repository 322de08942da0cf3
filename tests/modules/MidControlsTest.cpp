// The two mid controls: the frequency taper (and its guard against positions outside the
// table), the series resistor of the high control per rate, the flat middle setting, the boost and
// cut depth, and the centre frequencies across the knob at 44.1 kHz.

#include "ToneCircuitHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tone_test;

TEST (MidControls, TaperPassesThroughTheTableAtTheKnobsNinths)
{
    EXPECT_EQ (VaskirinMidLow::frequencyTaper (0.0), 0.0f);
    EXPECT_EQ (VaskirinMidHigh::frequencyTaper (0.0), 0.0f);
    EXPECT_EQ (VaskirinMidLow::frequencyTaper (1.0), 1.0f);
    EXPECT_EQ (VaskirinMidHigh::frequencyTaper (1.0), 1.0f);
    EXPECT_NEAR (VaskirinMidLow::frequencyTaper (1.0 / 9.0), 0.565f, 1e-6f);
    EXPECT_NEAR (VaskirinMidHigh::frequencyTaper (1.0 / 9.0), 0.554f, 1e-6f);
    EXPECT_NEAR (VaskirinMidLow::frequencyTaper (0.5), 0.9153, 5e-5);
    EXPECT_NEAR (VaskirinMidHigh::frequencyTaper (0.5), 0.9094, 5e-5);
}

// The cubic runs in single precision on single-precision table entries. Golden values from an
// independent evaluation with every operation rounded to single precision; evaluating it in double
// precision and rounding the result gives 0.52809751, 0.334180146 and 0.517760992 instead.
TEST (MidControls, TaperIsEvaluatedInSinglePrecision)
{
    EXPECT_EQ (VaskirinMidLow::frequencyTaper (0.1), 0.52809757f);
    EXPECT_EQ (VaskirinMidHigh::frequencyTaper (0.05), 0.334180087f);
    EXPECT_EQ (VaskirinMidHigh::frequencyTaper (0.1), 0.517760873f);
}

// The taper reads the four table entries from floor(9 x frequency): frequencies below 0, from
// 11/9 up, or NaN would read outside the 14-entry table. They are held to the table's ends (a NaN
// to 0); positions the table covers, even above the knob's range, keep their value.
TEST (MidControls, TaperHoldsPositionsOutsideTheTableToItsEnds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct { double frequency; float taper; } cases[] = {
        { 1.3, 1.0f }, { 11.0 / 9.0, 1.0f }, { 10.0 / 9.0, 1.0f }, { 1e300, 1.0f }, { inf, 1.0f },
        { -0.01, 0.0f }, { -1e300, 0.0f }, { -inf, 0.0f }, { nan, 0.0f },
    };
    for (const auto c : cases)
    {
        EXPECT_EQ (VaskirinMidLow::frequencyTaper (c.frequency), c.taper) << c.frequency;
        EXPECT_EQ (VaskirinMidHigh::frequencyTaper (c.frequency), c.taper) << c.frequency;
    }

    // Between the knob's top and 10/9 the cubic through entries 9 to 12 (0.991, 1, 1, 1) still
    // applies: at 19/18 (t = 0.5) it overshoots 1 by (1 - 0.991) / 16 = 0.0005625.
    EXPECT_NEAR (VaskirinMidLow::frequencyTaper (19.0 / 18.0), 1.0005625, 1e-6);

    // The filter built from such a knob is the filter of the end it is held to.
    for (float outside : { 1.3f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
    {
        const float end = outside > 1.0f ? 1.0f : 0.0f;
        EXPECT_EQ (configuredHandle<VaskirinMidLow> (44100.0f, { 0.8f, outside }).currentB(),
                   configuredHandle<VaskirinMidLow> (44100.0f, { 0.8f, end }).currentB()) << outside;
    }
}

// At frequency 1 the branch is the series resistor alone. den[1] is linear in the branch
// resistance, so the two worked lists at level 0.25 (branch 24000 and 4400 ohms) give the branch
// of any analog denominator at that level.
TEST (VaskirinMidHigh, SeriesResistorIs4500OhmsFrom68100Hz)
{
    const double slope = (1054.921788 - 1039.363308) / (24000.0 - 4400.0);
    const auto branchOhms = [slope] (float rate) {
        VaskirinMidHigh mid;
        mid.setSampleRate (rate);
        mid.setLevel (0.25f);
        mid.setFrequency (1.0f);
        return 4400.0 + (mid.analogPrototype().denominator[1] - 1039.363308) / slope;
    };
    const struct { float rate; double ohms; } cases[] = {
        { 44100.0f, 4400.0 }, { 48000.0f, 4400.0 }, { 68099.99f, 4400.0 }, { 68100.0f, 4500.0 }, { 96000.0f, 4500.0 },
        { 192000.0f, 4500.0 }, { std::numeric_limits<float>::quiet_NaN(), 4500.0 },
    };
    for (const auto c : cases)
        EXPECT_NEAR (branchOhms (c.rate), c.ohms, 0.01) << c.rate;

    // The choice follows the last setSampleRate at each applyParameters: a double-rate switch
    // changes the filter beyond the bilinear transform.
    VaskirinMidHigh mid;
    mid.setLevel (0.25f);
    mid.setFrequency (1.0f);
    mid.setSampleRate (96000.0f);
    mid.applyParameters();
    const auto at96 = mid.getTargetCoefficients();
    mid.setSampleRate (48000.0f);
    mid.applyParameters();
    mid.setSampleRate (96000.0f);
    mid.applyParameters();
    EXPECT_EQ (mid.getTargetCoefficients().values, at96.values);
}

TEST (MidControls, MiddleLevelIsFlat)
{
    const struct { const char* label; std::function<CircuitHandle (float)> make; double withinDb; } controls[] = {
        { "MidLow", [] (float f) { return configuredHandle<VaskirinMidLow> (44100.0f, { 0.5f, f }); }, 0.1 },
        { "MidHigh", [] (float f) { return configuredHandle<VaskirinMidHigh> (44100.0f, { 0.5f, f }); }, 0.2 },
    };
    for (const auto& control : controls)
        for (float frequency : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            const auto h = control.make (frequency);
            EXPECT_NEAR (toDb (installedResponse (h, 20.0, 44100.0)), -0.7, 0.05) << control.label << ", frequency " << frequency;
            for (double f = 100.0; f <= 10000.0; f *= 1.02)
                ASSERT_LT (std::abs (toDb (installedResponse (h, f, 44100.0))), control.withinDb)
                    << control.label << ", frequency " << frequency << " at " << f << " Hz";
            EXPECT_LT (installedResponse (h, 1000.0, 44100.0).real(), 0.0) << "polarity inverted";
        }
}

TEST (VaskirinMidLow, FullBoostAndCutAtTheTopFrequency)
{
    EXPECT_NEAR (toDb (installedResponse (configuredHandle<VaskirinMidLow> (44100.0f, { 1.0f, 1.0f }), 970.0, 44100.0)), 14.4, 0.1);
    EXPECT_NEAR (toDb (installedResponse (configuredHandle<VaskirinMidLow> (44100.0f, { 0.0f, 1.0f }), 970.0, 44100.0)), -14.4, 0.1);
}

// Cut notch (level 0) and boost peak (level 1) against the frequency knob, near the nominal
// centres (where two are given, the peak and the notch lie slightly apart within that span):
// within 3 %, the boost peak within 6 % (at the lowest setting the roll-off below 20 Hz pulls it
// up to about 101 Hz).
TEST (MidControls, CentreFrequencyFollowsTheKnob)
{
    const struct { float knob; double lowHz, highFromHz, highToHz; } centres[] = {
        { 0.0f, 96.0, 504.0, 504.0 },     { 0.25f, 320.0, 1650.0, 1650.0 }, { 0.5f, 546.0, 2800.0, 2800.0 },
        { 0.75f, 780.0, 3900.0, 4000.0 }, { 1.0f, 970.0, 4900.0, 5200.0 },
    };
    for (const auto c : centres)
        for (float level : { 0.0f, 1.0f })
        {
            const bool cut = level == 0.0f;
            const auto low = findExtremum (configuredHandle<VaskirinMidLow> (44100.0f, { level, c.knob }), 44100.0, 50.0, 2000.0, cut);
            const auto high = findExtremum (configuredHandle<VaskirinMidHigh> (44100.0f, { level, c.knob }), 44100.0, 250.0, 10000.0, cut);
            const double within = cut ? 0.03 : 0.06;
            EXPECT_NEAR (low.frequency, c.lowHz, within * c.lowHz) << "MidLow, knob " << c.knob << ", level " << level;
            EXPECT_GE (high.frequency, (1.0 - within) * c.highFromHz) << "MidHigh, knob " << c.knob << ", level " << level;
            EXPECT_LE (high.frequency, (1.0 + within) * c.highToHz) << "MidHigh, knob " << c.knob << ", level " << level;
            EXPECT_NEAR (std::abs (low.db), 14.4, 0.6) << "MidLow, knob " << c.knob << ", level " << level;
        }
}
