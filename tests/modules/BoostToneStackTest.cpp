// The boost stack: its worked responses at 44.1 kHz in the four switch states, the switch
// threshold, and the direct-form-II block operations.

#include "ToneCircuitHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tone_test;

TEST (VaskirinLowHighBoost3, ResponsesAt44kInEverySwitchState)
{
    const double frequencies[] = { 20.0, 50.0, 100.0, 500.0, 1000.0, 5000.0, 10000.0 };
    const struct { float low, high; double db[7]; } states[] = {
        { 0.0f, 0.0f, { 2.32, 1.21, 0.67, 0.44, 0.43, 0.43, 0.43 } },
        { 1.0f, 0.0f, { 8.17, 11.59, 5.35, 0.72, 0.50, 0.43, 0.43 } },
        { 0.0f, 1.0f, { 2.30, 1.14, 0.56, 0.51, 1.11, 7.38, 10.55 } },
        { 1.0f, 1.0f, { 8.14, 11.49, 5.32, 0.94, 1.33, 7.49, 10.59 } },
    };
    for (const auto& state : states)
    {
        const auto h = configuredHandle<VaskirinLowHighBoost3> (44100.0f, { state.low, state.high });
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR (toDb (installedResponse (h, frequencies[i], 44100.0)), state.db[i], twoDecimals)
                << "low " << state.low << ", high " << state.high << " at " << frequencies[i] << " Hz";
        EXPECT_NEAR (installedResponse (h, 0.0, 44100.0).real(), -4.592652e14 / 3.418122e14, 1e-6);
    }
}

// Only the sign counts: 0 and negative values are off, any positive value is on.
TEST (VaskirinLowHighBoost3, SwitchIsOnForAnyPositiveValue)
{
    const auto off = configuredHandle<VaskirinLowHighBoost3> (48000.0f, { 0.0f, 0.0f }).currentA();
    const auto on = configuredHandle<VaskirinLowHighBoost3> (48000.0f, { 1.0f, 1.0f }).currentA();
    ASSERT_NE (off, on);
    for (float v : { -0.0f, -1e-30f, -1.0f })
        EXPECT_EQ (configuredHandle<VaskirinLowHighBoost3> (48000.0f, { v, v }).currentA(), off) << v;
    for (float v : { std::numeric_limits<float>::denorm_min(), 1e-30f, 0.5f, 7.0f })
        EXPECT_EQ (configuredHandle<VaskirinLowHighBoost3> (48000.0f, { v, v }).currentA(), on) << v;
}

// While a switch change glides the coefficients, direct forms I and II no longer agree: the block
// operations must follow direct form II with the coefficients of each step. The reference runs the
// recursion on the coefficients the circuit reports after every one-sample call.
TEST (VaskirinLowHighBoost3, BlockOperationsRunDirectFormTwo)
{
    auto circuit = configured<VaskirinLowHighBoost3> (44100.0f, { 0.0f, 0.0f });
    auto formOne = configured<VaskirinLowHighBoost3> (44100.0f, { 0.0f, 0.0f });
    for (auto* c : { circuit.get(), formOne.get() })
    {
        c->setLowBoost (1.0f);
        c->setHighBoost (1.0f);
        c->applyParameters();
    }
    double w[3] = {}, largestFormOneGap = 0.0;
    for (int n = 0; n < 2048; ++n)
    {
        const double x = std::sin (0.003 * n) + 0.5 * std::sin (0.9 * n);
        double y = x, y1 = x;
        circuit->process (&y, 1);
        formOne->processSample (y1);
        const auto& c = circuit->getCurrentCoefficients();
        const double w0 = x - c.a (1) * w[0] - c.a (2) * w[1] - c.a (3) * w[2];
        const double expected = c.b (0) * w0 + c.b (1) * w[0] + c.b (2) * w[1] + c.b (3) * w[2];
        w[2] = w[1], w[1] = w[0], w[0] = w0;
        ASSERT_NEAR (y, expected, 1e-12 * (1.0 + std::abs (expected))) << n;
        largestFormOneGap = std::max (largestFormOneGap, std::abs (y1 - y));
    }
    EXPECT_GT (largestFormOneGap, 1e-6) << "direct form I would give a different output while gliding";
}
