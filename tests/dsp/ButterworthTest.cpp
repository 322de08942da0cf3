// The sixth-order Butterworth low-pass: the worked design, the analog Butterworth magnitude at
// the band's design rate, the band and mode tables.

#include "dsp/ButterworthDesign.h"
#include "dsp/ChebyFilter.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testing_support;

namespace
{
    // Builds the transfer function from the filter's own coefficients: the feed-forward taps
    // become b, and each feedback term is negated into a after a leading 1, so the recursion adds
    // feedback times past outputs.
    std::complex<double> responseOf (const ChebyFilter& f, double freq, double rate)
    {
        std::vector<double> b (f.numerator.begin(), f.numerator.end());
        std::vector<double> a = { 1.0 };
        for (double r : f.feedback) a.push_back (-r);
        return digitalResponse (b, a, freq, rate);
    }

    // Bilinear Butterworth of order 6 with prewarp: |H|^2 = 1 / (1 + (tan(pi f / R) / tan(pi fc / R))^12).
    double butterworthDb (double f, double fc, double designRate)
    {
        // At f = fc the ratio is 1, so the result is -10 log10 2 = -3.0103 dB, the figure the
        // worked design expects at 10 kHz.
        const double ratio = std::tan (pi * f / designRate) / std::tan (pi * fc / designRate);
        return -10.0 * std::log10 (1.0 + std::pow (ratio, 12));
    }
}

TEST (Butterworth, WorkedDesignAt44100And10k)
{
    // A sixth-order bilinear low-pass with 10 kHz corner at 44100 Hz, checked against tabulated
    // coefficients.
    const auto d = designButterworth6 (44100.0, 10000.0);
    EXPECT_NEAR (d.numerator[0], 0.0186799, 5e-8);
    const double a[] = { -0.551768, 0.891362, -0.271871, 0.144223, -0.0188095, 0.00237451 };
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR (d.denominator[k + 1], a[k], 5e-7) << k;
    // The numerator is b0 times the binomial row 1, 6, 15, 20, 15, 6, 1, so the middle tap is
    // exactly 20 b0 and the last equals the first.
    EXPECT_NEAR (d.numerator[3], 20.0 * d.numerator[0], 1e-15);
    EXPECT_EQ (d.numerator[6], d.numerator[0]);

    ChebyFilter f;
    f.setSampleRate (44100.0f);
    // Knob 0 gives mode 1, which at 44100 Hz must reproduce the 10 kHz design checked above.
    f.setMode (0.0f);
    f.applyParameters();
    EXPECT_NEAR (toDb (responseOf (f, 0.0, 44100.0)), 0.0, 1e-12);
    EXPECT_NEAR (toDb (responseOf (f, 10000.0, 44100.0)), -3.0103, 1e-4);
    EXPECT_NEAR (toDb (responseOf (f, 15000.0, 44100.0)), -38.87, 0.01);
    // The same -3 dB point, measured by running the filter through measureResponse instead of
    // evaluating its coefficients.
    EXPECT_NEAR (toDb (measureResponse (f, 10000.0, 44100.0)), -3.0103, 1e-4);
}

// One band case: the rate given to the filter, the knob position, the design rate that rate must
// map to, and the corner expected at that design rate.
struct ChebyCase
{
    float rate;
    float modeKnob;
    double designRate;
    double cutoff;
};

class ChebyBands : public ::testing::TestWithParam<ChebyCase> {};

TEST_P (ChebyBands, ResponseIsButterworthAtTheBandsDesignRate)
{
    const auto c = GetParam();
    ChebyFilter f;
    f.setSampleRate (c.rate);
    f.setMode (c.modeKnob);
    f.applyParameters();
    // The table pins the band edges: 23024.99 stays at 22050 while 23025 moves to 24000, 34050
    // maps to 44100, 68000 to 88200, and NaN falls to 384000.
    EXPECT_EQ (ChebyFilter::designRateFor (c.rate), c.designRate);
    // For a NaN rate the response is evaluated at the design rate itself.
    const double fs = std::isnan (c.rate) ? c.designRate : static_cast<double> (c.rate);
    // The design sits at R, so at the actual rate frequencies scale by fs / R.
    for (double frac : { 0.05, 0.3, 0.9, 1.0, 1.2, 1.6 })
    {
        const double fDesign = c.cutoff * frac;
        // Points at or above 0.49 R are skipped, where tan nears its pole; with a 20 kHz corner at
        // 44100, 0.49 R is 21609, so the 1.2 and 1.6 points are dropped and 1.0 is kept.
        if (fDesign >= 0.49 * c.designRate) continue;
        // Example: rate 32000 with design rate 24000 moves the 10 kHz design point to 13333.3 Hz
        // at the actual rate.
        const double fActual = fDesign * fs / c.designRate;
        EXPECT_NEAR (toDb (responseOf (f, fActual, fs)), butterworthDb (fDesign, c.cutoff, c.designRate), 1e-6)
            << "rate " << c.rate << " f " << fActual;
    }
    // Unity gain at DC in every band.
    EXPECT_NEAR (std::abs (responseOf (f, 0.0, fs)), 1.0, 1e-9);
}

// At the 22050 and 24000 design rates these cases expect 10 kHz even with knob 1, while from 44100
// upward knob 1 expects 20 kHz and knob 0.5 or 0.25 expects 15 kHz.
INSTANTIATE_TEST_SUITE_P (RatesAndModes, ChebyBands,
    ::testing::Values (ChebyCase { 22050.0f, 1.0f, 22050.0, 10000.0 }, ChebyCase { 23024.99f, 0.5f, 22050.0, 10000.0 },
                       ChebyCase { 23025.0f, 1.0f, 24000.0, 10000.0 }, ChebyCase { 32000.0f, 1.0f, 24000.0, 10000.0 },
                       ChebyCase { 34050.0f, 0.0f, 44100.0, 10000.0 }, ChebyCase { 44100.0f, 0.25f, 44100.0, 15000.0 },
                       ChebyCase { 44100.0f, 1.0f, 44100.0, 20000.0 }, ChebyCase { 46000.0f, 0.5f, 48000.0, 15000.0 },
                       ChebyCase { 48000.0f, 0.75f, 48000.0, 20000.0 }, ChebyCase { 68000.0f, 1.0f, 88200.0, 20000.0 },
                       ChebyCase { 92000.0f, 0.0f, 96000.0, 10000.0 }, ChebyCase { 136000.0f, 1.0f, 176400.0, 20000.0 },
                       ChebyCase { 184200.0f, 0.5f, 192000.0, 15000.0 }, ChebyCase { 272400.0f, 1.0f, 384000.0, 20000.0 },
                       ChebyCase { 352800.0f, 0.0f, 384000.0, 10000.0 },
                       ChebyCase { std::numeric_limits<float>::quiet_NaN(), 1.0f, 384000.0, 20000.0 }));

TEST (Butterworth, ModeKnobMapping)
{
    ChebyFilter f;
    // 2x + 1 is rounded to single precision before the ceiling: just above 0 and just above 0.5
    // the sum rounds back to 1 and to 2 (float spacing 1.19e-7 at 1, 2.38e-7 at 2), where a
    // double sum would step up one mode.
    const std::pair<float, int> cases[] = { { 0.0f, 1 }, { 1e-8f, 1 }, { 0.01f, 2 }, { 0.25f, 2 }, { 0.5f, 2 },
                                            { std::nextafter (0.5f, 1.0f), 2 }, { 0.5001f, 3 }, { 0.75f, 3 }, { 1.0f, 3 } };
    // Example: knob 0.25 gives 2 x 0.25 + 1 = 1.5, whose ceiling is mode 2; 0.5001 gives 2.0002
    // and mode 3.
    for (auto [knob, mode] : cases)
    {
        f.setMode (knob);
        EXPECT_EQ (f.mode, mode) << knob;
    }
    // Modes outside 1 and 2 select 20 kHz.
    ChebyFilter m3, m0, m4;
    // Modes are set directly, bypassing setMode, to reach values the knob cannot produce.
    m3.mode = 3;
    m0.mode = 0;
    m4.mode = 4;
    for (auto* x : { &m3, &m0, &m4 })
        x->applyParameters();
    EXPECT_EQ (m0.numerator, m3.numerator);
    EXPECT_EQ (m4.feedback, m3.feedback);
}

TEST (Butterworth, ProcessMonoContinuesTheMonoStreamAndResetClearsOnlyHistory)
{
    ChebyFilter a, b;
    for (auto* f : { &a, &b })
    {
        f->setMode (0.0f);
        f->applyParameters();
    }
    for (int n = 0; n < 200; ++n)
    {
        const double x = std::sin (0.3 * n) + (n == 0 ? 1.0 : 0.0);
        double reference = x;
        a.processSample (reference);
        double interleaved = x;
        // Even samples go through processMono and odd ones through processSample; exact equality
        // with a shows both share one history.
        if (n % 2 == 0) interleaved = b.processMono (x);
        else            b.processSample (interleaved);
        ASSERT_EQ (interleaved, reference) << n;
    }
    // After reset a zero input must give exactly zero, so no history survives, while the mode
    // chosen by setMode stays at 1.
    a.reset();
    double y = 0.0;
    a.processSample (y);
    EXPECT_EQ (y, 0.0);
    EXPECT_EQ (a.mode, 1);
}
