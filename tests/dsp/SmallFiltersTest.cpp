// One-pole filters, the peaking correction filter and the oversampling filter against their
// analog or design responses.

#include "dsp/FreqCorrection.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/OversamplingFilter.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

TEST (OnePole, LowPassIsPrewarpedFirstOrderAndHighPassItsComplement)
{
    for (double fs : { 44100.0, 96000.0 })
    {
        VaskirinLowPass lp;
        VaskirinHighPass hp;
        // Both filters are set up through the shared base.
        for (OnePoleBase* f : { static_cast<OnePoleBase*> (&lp), static_cast<OnePoleBase*> (&hp) })
        {
            f->setSampleRate (static_cast<float> (fs));
            f->setCutoff (100.0f);
        }
        for (double freq : { 10.0, 100.0, 1000.0 })
        {
            // Tangent prewarp places the corner exactly: |H|^2 = 1 / (1 + (tan(pi f / fs) / tan(pi fc / fs))^2)
            const double ratio = std::tan (pi * freq / fs) / std::tan (pi * 100.0 / fs);
            // Clearing before each tone keeps the previous measurement's state out.
            lp.clearState();
            hp.clearState();
            // At 100 Hz the ratio is 1, so both filters are 3.0103 dB down at the corner.
            EXPECT_NEAR (toDb (measureResponse (lp, freq, fs, 100000)), -10.0 * std::log10 (1.0 + ratio * ratio), 1e-6);
            EXPECT_NEAR (toDb (measureResponse (hp, freq, fs, 100000)), -10.0 * std::log10 (1.0 + 1.0 / (ratio * ratio)), 1e-6);
        }
        lp.clearState();
        hp.clearState();
        for (int n = 0; n < 300; ++n)
        {
            const double x = std::sin (0.01 * n * n);
            double a = x, b = x;
            lp.processSample (a);
            hp.processSample (b);
            // The high-pass is the input minus the low-pass, so their sum returns the chirp to
            // within rounding.
            ASSERT_NEAR (a + b, x, 1e-15);
        }
    }
}

TEST (OnePole, BeforeSetCutoffAndAtZeroHz)
{
    VaskirinLowPass lp;
    VaskirinHighPass hp;
    double a = 0.7, b = 0.7;
    lp.processSample (a);
    hp.processSample (b);
    // Before any setCutoff the low-pass outputs 0 and the high-pass passes the input unchanged.
    EXPECT_EQ (a, 0.0);
    EXPECT_EQ (b, 0.7);

    lp.setCutoff (0.0f);
    hp.setCutoff (0.0f);
    // At 0 Hz the normaliser is 1; the low-pass then blocks everything and the high-pass passes
    // everything.
    EXPECT_EQ (lp.gainNormaliser, 1.0);
    for (double x : { 1.0, -3.0, 0.5 })
    {
        double l = x, h = x;
        lp.processSample (l);
        hp.processSample (h);
        EXPECT_EQ (l, 0.0);
        EXPECT_EQ (h, x);
    }
}

TEST (FreqCorrection, ThreeDbDipAt1kAtEveryRateAndFlatEnds)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        FreqCorrection f;
        f.setSampleRate (rate);
        f.applyParameters();
        const auto& c = f.coefficients;
        // coefficients holds b0, b1, b2, a1, a2, with a0 taken as 1.
        const std::vector<double> b = { c[0], c[1], c[2] }, a = { 1.0, c[3], c[4] };
        EXPECT_NEAR (toDb (digitalResponse (b, a, 1000.0, rate)), -3.0, 1e-4) << rate;
        // Flat ends within 0.0001 dB at the common rates; single-precision coefficients drift a
        // little further at high rates, where the dip is relatively narrower.
        const double endTolerance = rate < 50000.0f ? 1e-4 : 1e-3;
        EXPECT_NEAR (toDb (digitalResponse (b, a, 0.0, rate)), 0.0, endTolerance) << rate;
        EXPECT_NEAR (toDb (digitalResponse (b, a, rate / 2.0, rate)), 0.0, endTolerance) << rate;
        // The running filter must show the same 3 dB dip that its coefficients give.
        EXPECT_NEAR (toDb (measureResponse (f, 1000.0, rate)), -3.0, 1e-4) << rate;
        for (double v : c)
            EXPECT_EQ (v, static_cast<double> (static_cast<float> (v))) << "coefficients are single-precision values";
    }
    EXPECT_STREQ (FreqCorrection().getName(), "FreqCorrection");
}

TEST (FreqCorrection, MonoContinuesLeftChannel)
{
    // s runs stereo and m mono, both left at their default rate and parameters.
    FreqCorrection s, m;
    for (int n = 0; n < 100; ++n)
    {
        const double x = std::cos (0.2 * n);
        double l = x, r = 0.0, mono = x;
        s.processSample (l, r);
        m.processSample (mono);
        ASSERT_EQ (l, mono);
        // The mono path matches the left channel exactly, and a zero right input stays 0.
        ASSERT_EQ (r, 0.0);
    }
}

namespace
{
    std::complex<double> oversamplingResponse (const OversamplingFilter& f, double fraction)
    {
        // A rate of 1.0 makes the frequency argument a fraction of the sample rate.
        std::vector<double> b (f.numerator.begin(), f.numerator.end()), a (f.denominator.begin(), f.denominator.end());
        return digitalResponse (b, a, fraction, 1.0);
    }
}

TEST (OversamplingFilter, PassbandRippleAndStopbandAttenuation)
{
    OversamplingFilter f;
    f.init();
    // Passband from 0 to 0.2287 of the rate stays between -1e-6 and 0.001 dB, the -3 dB point is
    // near 0.2327, and from 0.2491 to Nyquist attenuation exceeds 96.5 dB.
    for (double frac = 0.0; frac <= 0.2287; frac += 0.0005)
    {
        const double db = toDb (oversamplingResponse (f, frac));
        ASSERT_GT (db, -1e-6) << frac;
        ASSERT_LT (db, 0.001) << frac;
    }
    EXPECT_NEAR (toDb (oversamplingResponse (f, 0.2327)), -3.0, 0.1);
    for (double frac = 0.2491; frac <= 0.5; frac += 0.0005)
        ASSERT_LT (toDb (oversamplingResponse (f, frac)), -96.5) << frac;
}

TEST (OversamplingFilter, RunningFilterMatchesItsDesignResponse)
{
    OversamplingFilter f;
    f.init();
    // Constant input settles to 1.
    double y = 0.0;
    // 20000 samples of constant input give the recursion time to settle to DC gain.
    for (int n = 0; n < 20000; ++n)
        y = f.processLeft (1.0);
    EXPECT_NEAR (y, 1.0, 1e-9);

    // Power gain of a sine, counting only samples after the first 20000 so the start-up transient
    // is excluded.
    auto sineGainDb = [] (double fraction) {
        OversamplingFilter g;
        g.init();
        double sumSq = 0.0, inSq = 0.0;
        for (int n = 0; n < 60000; ++n)
        {
            const double x = std::sin (2.0 * pi * fraction * n);
            const double out = g.processLeft (x);
            if (n >= 20000) { sumSq += out * out; inSq += x * x; }
        }
        return 10.0 * std::log10 (sumSq / inSq);
    };
    EXPECT_NEAR (sineGainDb (0.2), 0.0, 0.001);
    // 0.26 lies in the stopband, so the running filter must also be more than 96.5 dB down there.
    EXPECT_LT (sineGainDb (0.26), -96.5);
}

// The guard adds c, the single-precision value of 1e-20 (9.999999682655225e-21), and the output
// history keeps the sum t = s + c: from silence the first output is 0 and the second is
// (-a1 c + c) - c = 2.94838710999826 c. A history of the guarded y would give 0 again, and a
// double 1e-20 would give 2.948387110e-20, off by 9e-28.
TEST (OversamplingFilter, GuardOffsetIsSinglePrecisionAndStaysInTheOutputHistory)
{
    OversamplingFilter f;
    f.init();
    EXPECT_EQ (f.processLeft (0.0), 0.0);
    EXPECT_NEAR (f.processLeft (0.0), 2.94838710999826 * 9.999999682655225e-21, 1e-34);
}

TEST (OversamplingFilter, CausalImpulseAndIndependentChannels)
{
    OversamplingFilter f;
    f.init();
    EXPECT_EQ (f.processLeft (1.0), 0.00228320314424757);
    // The right channel starts silent although the left has just taken an impulse.
    EXPECT_EQ (f.processRight (0.0), 0.0);
    const double second = f.processLeft (0.0);
    f.clear();
    // After clear, an input of 2 gives exactly twice the first impulse output, so no left history
    // remains.
    EXPECT_EQ (f.processLeft (2.0), 2.0 * 0.00228320314424757);

    OversamplingFilter g;
    g.init();
    g.processLeft (1.0);
    for (int n = 0; n < 50; ++n)
        g.processRight (std::sin (n * 0.7));
    // g interleaves 50 right-channel samples between its first and second left calls, yet its
    // second left output equals f's.
    EXPECT_EQ (g.processLeft (0.0), second) << "right-channel calls leave the left history alone";
}
