// The three bass-and-treble stacks: their worked responses at 44.1 kHz at the knob settings that
// show each control's range, and direct current blocked at every corner of the knobs.

#include "ToneCircuitHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tone_test;

namespace
{
    struct StackPoint
    {
        const char* label;
        std::function<CircuitHandle()> make;
        double frequency;
        double db;
    };

    template <typename Stack>
    std::function<CircuitHandle()> at44k (float low, float high)
    {
        return [low, high] { return configuredHandle<Stack> (44100.0f, { low, high }); };
    }

    // Reference gains given to one decimal.
    constexpr double oneDecimal = 0.05 + 1e-9;
}

TEST (LowHighToneStacks, ResponsesAt44k)
{
    const StackPoint points[] = {
        { "LowHigh3 (0.5, 0.5)", at44k<VaskirinLowHigh3> (0.5f, 0.5f), 100.0, -0.16 },
        { "LowHigh3 (0.5, 0.5)", at44k<VaskirinLowHigh3> (0.5f, 0.5f), 1000.0, -0.02 },
        { "LowHigh3 (1, 0.5)", at44k<VaskirinLowHigh3> (1.0f, 0.5f), 50.0, 15.1 },
        { "LowHigh3 (0, 0.5)", at44k<VaskirinLowHigh3> (0.0f, 0.5f), 50.0, -15.3 },
        { "LowHigh3 (0.5, 1)", at44k<VaskirinLowHigh3> (0.5f, 1.0f), 10000.0, 15.1 },
        { "LowHigh3 (0.5, 0)", at44k<VaskirinLowHigh3> (0.5f, 0.0f), 10000.0, -15.2 },
        { "LowHigh2 (0.5, 0.5)", at44k<VaskirinLowHigh2> (0.5f, 0.5f), 50.0, -4.3 },
        { "LowHigh2 (1, 0.5)", at44k<VaskirinLowHigh2> (1.0f, 0.5f), 50.0, 5.2 },
        { "LowHigh2 (0, 0.5)", at44k<VaskirinLowHigh2> (0.0f, 0.5f), 50.0, -14.4 },
        { "LowHigh2 (0.75, 1)", at44k<VaskirinLowHigh2> (0.75f, 1.0f), 10000.0, 16.8 },
        { "LowHigh2 (0.75, 0)", at44k<VaskirinLowHigh2> (0.75f, 0.0f), 10000.0, -16.8 },
        { "LowHigh1 (0.5, 0.5)", at44k<VaskirinLowHigh1> (0.5f, 0.5f), 50.0, -0.3 },
        { "LowHigh1 (0.5, 0.5)", at44k<VaskirinLowHigh1> (0.5f, 0.5f), 1000.0, 2.7 },
        { "LowHigh1 (0.5, 0.5)", at44k<VaskirinLowHigh1> (0.5f, 0.5f), 5000.0, 2.2 },
        { "LowHigh1 (0.5, 0.5)", at44k<VaskirinLowHigh1> (0.5f, 0.5f), 10000.0, -1.8 },
        { "LowHigh1 (1, 0.5)", at44k<VaskirinLowHigh1> (1.0f, 0.5f), 50.0, 14.2 },
        { "LowHigh1 (0, 0.5)", at44k<VaskirinLowHigh1> (0.0f, 0.5f), 50.0, -14.1 },
        { "LowHigh1 (0.5, 1)", at44k<VaskirinLowHigh1> (0.5f, 1.0f), 10000.0, 15.2 },
        { "LowHigh1 (0.5, 0)", at44k<VaskirinLowHigh1> (0.5f, 0.0f), 10000.0, -22.9 },
    };
    for (const auto& p : points)
    {
        const double tolerance = std::abs (p.db * 100.0 - std::round (p.db * 10.0) * 10.0) > 1e-6 ? twoDecimals : oneDecimal;
        EXPECT_NEAR (toDb (installedResponse (p.make(), p.frequency, 44100.0)), p.db, tolerance) << p.label << " at " << p.frequency << " Hz";
    }
}

TEST (LowHighToneStacks, FlatSettingsStayNearUnityWithInvertedPolarity)
{
    const struct { const char* label; CircuitHandle h; double withinDb; } flat[] = {
        { "LowHigh3 (0.5, 0.5)", configuredHandle<VaskirinLowHigh3> (44100.0f, { 0.5f, 0.5f }), 0.3 },
        { "LowHigh2 (0.75, 0.5)", configuredHandle<VaskirinLowHigh2> (44100.0f, { 0.75f, 0.5f }), 0.5 },
    };
    for (const auto& c : flat)
        for (double f = 20.0; f <= 10000.0; f *= 1.05)
            EXPECT_LT (std::abs (toDb (installedResponse (c.h, f, 44100.0))), c.withinDb) << c.label << " at " << f << " Hz";
    EXPECT_NEAR (std::abs (std::arg (installedResponse (flat[0].h, 1000.0, 44100.0))) * 180.0 / pi, 180.0, 5.0);

    // The high knob leaves the mid band nearly alone.
    const double mid = toDb (installedResponse (flat[0].h, 1000.0, 44100.0));
    for (float high : { 0.0f, 1.0f })
        EXPECT_LT (std::abs (toDb (installedResponse (configuredHandle<VaskirinLowHigh3> (44100.0f, { 0.5f, high }), 1000.0, 44100.0)) - mid), 2.0);
}

// Both stacks invert at every setting (all numerator coefficients are zero or negative), and
// num[0] = 0 blocks direct current: a constant input decays to zero at every corner of the knobs
// (the slowest stack has a pole below 1 Hz, hence the long run).
TEST (LowHighToneStacks, ConstantInputDecaysToZeroAtEveryCorner)
{
    const auto check = [] (auto handle, const char* label) {
        std::vector<double> ones (441000, 1.0);
        handle.processMono (ones.data(), 441000);
        EXPECT_LT (std::abs (ones.back()), 1e-6) << label;
    };
    for (float low : { 0.0f, 1.0f })
        for (float high : { 0.0f, 1.0f })
        {
            check (configuredHandle<VaskirinLowHigh1> (44100.0f, { low, high }), "LowHigh1");
            check (configuredHandle<VaskirinLowHigh2> (44100.0f, { low, high }), "LowHigh2");
            check (configuredHandle<VaskirinLowHigh3> (44100.0f, { low, high }), "LowHigh3");
        }
}
