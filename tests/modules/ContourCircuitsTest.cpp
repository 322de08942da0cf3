// The three contour circuits: their worked responses at 44.1 kHz across the knob, gains at 0 Hz,
// and the third circuit's output gain applied outside its history.

#include "ToneCircuitHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tone_test;

namespace
{
    struct ContourRow
    {
        const char* label;
        std::function<CircuitHandle()> make;
        double db[9];                 // at the frequencies below, including the output gain
        double deepestDb, deepestHz;  // 0 Hz: flat, no deepest point
        double deepestTolerance;
    };

    const double rowFrequencies[9] = { 20.0, 100.0, 200.0, 300.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0 };

    template <typename Circuit>
    std::function<CircuitHandle()> at44k (float knob)
    {
        return [knob] { return configuredHandle<Circuit> (44100.0f, { knob }); };
    }
}

TEST (ContourCircuits, ResponsesAt44kAcrossTheKnob)
{
    const ContourRow rows[] = {
        { "Contour1 0", at44k<VaskirinContour1> (0.0f), { 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, -0.01, -0.05, -0.25 }, 0, 0, 0 },
        { "Contour1 0.5", at44k<VaskirinContour1> (0.5f), { 5.32, -0.95, -6.45, -7.37, -3.82, 1.68, 5.35, 7.40, 7.63 }, -7.5, 270, 0.05 },
        { "Contour1 1", at44k<VaskirinContour1> (1.0f), { 7.31, -0.06, -9.38, -15.70, -5.20, 2.80, 8.18, 12.17, 13.01 }, -16.2, 280, 0.05 },
        { "Contour2 0", at44k<VaskirinContour2> (0.0f), { 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, -0.02, -0.10, -0.52 }, 0, 0, 0 },
        { "Contour2 0.5", at44k<VaskirinContour2> (0.5f), { 0.23, 0.07, -2.02, -3.11, -3.75, -3.03, -0.87, 1.34, 0.69 }, -3.8, 540, 0.05 },
        { "Contour2 1", at44k<VaskirinContour2> (1.0f), { 0.76, 0.58, -3.45, -6.87, -10.47, -6.28, -0.78, 2.68, 1.80 }, -10.5, 530, 0.05 },
        { "Contour3 0", at44k<VaskirinContour3> (0.0f), { 3.89, -2.17, -3.78, -2.89, -0.43, 3.11, 5.20, 6.07, 6.21 }, -3.8, 190, 0.05 },
        { "Contour3 0.5", at44k<VaskirinContour3> (0.5f), { 9.13, 2.16, -0.14, 0.95, 3.90, 7.75, 9.92, 10.80, 10.94 }, -0.15, 195, 0.005 },
        { "Contour3 1", at44k<VaskirinContour3> (1.0f), { 9.83, 0.62, -11.07, -5.63, 1.65, 7.10, 9.70, 10.73, 10.89 }, -11.5, 215, 0.05 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        const auto h = row.make();
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR (toDb (installedResponse (h, rowFrequencies[i], 44100.0)), row.db[i], twoDecimals) << rowFrequencies[i] << " Hz";
        if (row.deepestHz > 0.0)
        {
            const auto deepest = findExtremum (h, 44100.0, 100.0, 1000.0, true);
            EXPECT_NEAR (deepest.db, row.deepestDb, row.deepestTolerance);
            EXPECT_NEAR (deepest.frequency, row.deepestHz, 0.03 * row.deepestHz);
        }
    }
}

// Within the rounding of the coefficients (poles near z = 1 magnify it to about 1e-8).
TEST (ContourCircuits, GainsAtZeroHertz)
{
    for (float knob : { 0.0f, 0.5f, 1.0f })
    {
        EXPECT_NEAR (installedResponse (configuredHandle<VaskirinContour2> (44100.0f, { knob }), 0.0, 44100.0).real(), -1.0, 1e-6)
            << "Contour2 inverts at every setting, knob " << knob;
        EXPECT_NEAR (installedResponse (configuredHandle<VaskirinContour3> (44100.0f, { knob }), 0.0, 44100.0).real(), 0.0, 1e-6)
            << "Contour3 blocks direct current, knob " << knob;
    }
    EXPECT_NEAR (installedResponse (configuredHandle<VaskirinContour1> (44100.0f, { 0.0f }), 0.0, 44100.0).real(), 1.0, 1e-6);
    EXPECT_NEAR (installedResponse (configuredHandle<VaskirinContour1> (44100.0f, { 1.0f }), 0.0, 44100.0).real(), 2.5111, 5e-5);

    auto blocking = configured<VaskirinContour3> (44100.0f, { 0.3f });
    std::vector<double> ones (44100, 1.0);
    blocking->process (ones.data(), 44100);
    EXPECT_LT (std::abs (ones.back()), 1e-6);
}

// The history holds the network's output y, the buffer receives 9 y: in the double forms 9 y in
// double precision, in the float forms y narrowed first, then times 9 in single precision. The
// base's per-sample form (the network alone) serves as reference.
TEST (VaskirinContour3, OutputGainOfNineIsOutsideTheHistory)
{
    auto reference = configured<VaskirinContour3> (44100.0f, { 0.6f });
    auto doubles = configured<VaskirinContour3> (44100.0f, { 0.6f });
    auto floats = configured<VaskirinContour3> (44100.0f, { 0.6f });
    for (auto* c : { reference.get(), doubles.get(), floats.get() })
    {
        c->setContour (0.1f);
        c->applyParameters();
    }
    for (int n = 0; n < 3000; ++n)
    {
        const float x = static_cast<float> (std::sin (0.01 * n) + 0.25 * std::cos (0.37 * n));
        double yl = x, yr = -x;
        reference->processSample (yl, yr);
        double dl = x, dr = -x;
        doubles->process (&dl, &dr, 1);
        float fl = x, fr = -x;
        floats->process (&fl, &fr, 1);
        ASSERT_EQ (dl, yl * 9.0) << n;
        ASSERT_EQ (dr, yr * 9.0) << n;
        ASSERT_EQ (fl, static_cast<float> (yl) * 9.0f) << n;
        ASSERT_EQ (fr, static_cast<float> (yr) * 9.0f) << n;
    }
}
