// The power amps: their curves and slopes against an independent long-double evaluation, the
// exact-equality points, the feedback operating point, the output filter and the volume ramp.

#include "modules/VaskirinPowerAmp1.h"
#include "modules/VaskirinPowerAmp2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
    // v / (1 - exp(-v)) with its limit 1 at v = 0, through expm1 (no cancellation near 0).
    long double ratio (long double v) { return v == 0.0L ? 1.0L : v / -std::expm1 (-v); }

    // y = 1 - exp(-(ratio(u - c) + B)), B = -ratio(-c): zero at u = 0.
    long double exponentialCurve (long double u, long double c) { return -std::expm1 (-(ratio (u - c) - ratio (-c))); }

    long double singleEnded (long double u) { return exponentialCurve (u, 0.62L); }
    long double pushPull (long double u) { return exponentialCurve (u, 3.0L) - exponentialCurve (-u, 3.0L); }

    // d/dv of v / (1 - exp(-v)).
    double ratioSlope (double v)
    {
        const double e = std::exp (-v);
        return (1.0 - e - v * e) / ((1.0 - e) * (1.0 - e));
    }

    double amp1Curve (double u) { return VaskirinPowerAmp1::curve (u, VaskirinPowerAmp1::curveConstant()); }
    double amp2Curve (double u) { return VaskirinPowerAmp2::curve (u, VaskirinPowerAmp2::curveConstant()); }

    // The input x for which (x - 0) * scale is exactly u in double precision.
    double inputHitting (double u, double scale)
    {
        double x = u / scale;
        for (int i = 0; i < 8 && x * scale != u; ++i)
            x = std::nextafter (x, x * scale < u ? 1e9 : -1e9);
        return x;
    }

    template <typename Amp>
    void prepare (Amp& amp, float rate, float volume)
    {
        amp.setSampleRate (rate);
        amp.reset();
        amp.setParameter (0, volume);
        amp.applyParameters();
    }
}

TEST (PowerAmpCurve, ValuesMatchAnIndependentEvaluation)
{
    for (double u : { -50.0, -3.0, -1.0, -0.2, 0.0, 0.3, 0.62, 1.0, 2.5, 10.0, 50.0 })
        EXPECT_NEAR (amp1Curve (u), static_cast<double> (singleEnded (u)), 1e-13) << u;
    for (double u : { -50.0, -3.0, -1.0, 0.0, 0.5, 3.0, 10.0, 50.0 })
        EXPECT_NEAR (amp2Curve (u), static_cast<double> (pushPull (u)), 1e-13) << u;

    // Next to the 0/0 points 1 - exp(-v) cancels: about 1e-16 / |v| of relative error, and
    // nothing worse (no jump at the special point itself).
    for (double v : { 1e-7, -1e-7, 1e-10, -1e-10 })
    {
        EXPECT_NEAR (amp1Curve (0.62 + v), static_cast<double> (singleEnded (0.62L + v)), 1e-15 / std::abs (v)) << v;
        EXPECT_NEAR (amp2Curve (3.0 + v), static_cast<double> (pushPull (3.0L + v)), 1e-15 / std::abs (v)) << v;
    }

    EXPECT_EQ (amp1Curve (0.0), 0.0);
    EXPECT_EQ (amp2Curve (0.0), 0.0);
    EXPECT_NEAR (amp1Curve (60.0), 1.0, 1e-12);
    EXPECT_NEAR (amp1Curve (-60.0), -1.0582, 5e-5);
    EXPECT_NEAR (amp2Curve (60.0), 1.1702, 5e-5);
    EXPECT_NEAR (amp2Curve (-60.0), -1.1702, 5e-5);
    for (double u : { 0.1, 1.0, 3.0, 7.0 })
        EXPECT_EQ (amp2Curve (-u), -amp2Curve (u)) << "push-pull is odd";
}

TEST (PowerAmpCurve, SlopesAtChosenPointsAndAcrossTheExactEqualityPoints)
{
    struct Case { double (*curve) (double); double u, slope; const char* what; };
    const double b1 = VaskirinPowerAmp1::curveConstant(), b2 = VaskirinPowerAmp2::curveConstant();
    const Case cases[] = {
        { amp1Curve, 0.0, ratioSlope (-0.62), "single-ended at 0 (about 0.398)" },
        { amp1Curve, 0.62, 0.5 * std::exp (-(1.0 + b1)), "single-ended at its 0/0 point" },
        { amp1Curve, -2.0, ratioSlope (-2.62) * std::exp (-(static_cast<double> (ratio (-2.62L)) + b1)), "single-ended at -2" },
        { amp2Curve, 0.0, 2.0 * ratioSlope (-3.0), "push-pull at 0 (about 0.226)" },
        { amp2Curve, 3.0, 0.5 * std::exp (-(1.0 + b2)) + ratioSlope (-6.0) * std::exp (-(static_cast<double> (ratio (-6.0L)) + b2)), "push-pull at its 0/0 point" },
    };
    const double h = 1e-4;
    for (const Case& c : cases)
        EXPECT_NEAR ((c.curve (c.u + h) - c.curve (c.u - h)) / (2.0 * h), c.slope, 1e-7) << c.what;
    EXPECT_NEAR (ratioSlope (-0.62), 0.398, 5e-4);
    EXPECT_NEAR (2.0 * ratioSlope (-3.0), 0.226, 5e-4);
}

template <typename Amp>
class PowerAmp : public ::testing::Test
{
public:
    static double curve (double u) { return std::is_same_v<Amp, VaskirinPowerAmp1> ? amp1Curve (u) : amp2Curve (u); }
    static constexpr double inputScale = std::is_same_v<Amp, VaskirinPowerAmp1> ? 2.5 : 2.2;
    // Slope of the curve at u = 0: ratio'(-C) for the single-ended curve, twice ratio'(-3) for
    // the push-pull pair.
    static double slopeAtZero() { return std::is_same_v<Amp, VaskirinPowerAmp1> ? ratioSlope (-0.62) : 2.0 * ratioSlope (-3.0); }
};
using PowerAmps = ::testing::Types<VaskirinPowerAmp1, VaskirinPowerAmp2>;
TYPED_TEST_SUITE (PowerAmp, PowerAmps);

TYPED_TEST (PowerAmp, SilenceGivesExactZero)
{
    TypeParam amp;
    prepare (amp, 44100.0f, 1.0f);
    std::vector<double> x (1000, 0.0);
    amp.process (x.data(), 1000);
    for (double v : x)
        ASSERT_EQ (v, 0.0);
}

TYPED_TEST (PowerAmp, ConstantInputSettlesAtTheFeedbackOperatingPointAndTheOutputLosesIt)
{
    // Bisection on y = curve((x - 0.5 y) k): the right side falls as y rises.
    for (double x : { -0.7, 0.05, 0.3, 1.5 })
    {
        double lo = -2.0, hi = 2.0;
        for (int i = 0; i < 200; ++i)
        {
            const double mid = 0.5 * (lo + hi);
            (TestFixture::curve ((x - 0.5 * mid) * TestFixture::inputScale) > mid ? lo : hi) = mid;
        }
        TypeParam amp;
        prepare (amp, 44100.0f, 1.0f);
        std::vector<double> block (44100, x);
        amp.process (block.data(), 44100);
        EXPECT_NEAR (amp.getFeedbackState (0), 0.5 * (lo + hi), 1e-9) << x;
        EXPECT_NEAR (block.back(), 0.0, 1e-9) << "the 80 Hz high-pass removes the constant";
    }
}

TYPED_TEST (PowerAmp, SmallSignalResponseIsTheFeedbackLoopOfItsFilters)
{
    // Linearised at rest: y = s k (x - 0.5 z^-1 L(z) y) with s the curve's slope, k the input
    // scale and L the 100 Hz feedback low-pass whose output the next sample uses; the output is
    // 2 volume (1 - L80(z)) y. L is the trapezoidal one-pole g (1 + z^-1) / ((1 + g) - (1 - g) z^-1),
    // g = tan(pi fc / fs).
    using Complex = std::complex<double>;
    const auto onePoleLowPass = [] (double fc, double f, double fs) {
        const double g = std::tan (3.141592653589793 * fc / fs);
        const Complex zInv = std::polar (1.0, -2.0 * 3.141592653589793 * f / fs);
        return g * (1.0 + zInv) / ((1.0 + g) - (1.0 - g) * zInv);
    };
    const double sk = TestFixture::slopeAtZero() * TestFixture::inputScale, volume = static_cast<double> (0.7f);
    for (double fs : { 44100.0, 96000.0 })
        for (double f : { 20.0, 100.0, 300.0, 2000.0 })
        {
            const Complex zInv = std::polar (1.0, -2.0 * 3.141592653589793 * f / fs);
            const Complex y = sk / (1.0 + 0.5 * sk * zInv * onePoleLowPass (100.0, f, fs));
            const Complex expected = 2.0 * volume * (1.0 - onePoleLowPass (80.0, f, fs)) * y;

            // A cosine/sine pair small enough for the curve to be linear to 1e-8.
            TypeParam amp;
            prepare (amp, static_cast<float> (fs), 0.7f);
            const double amplitude = 1e-4, w = 2.0 * 3.141592653589793 * f / fs;
            const int settle = static_cast<int> (fs), measure = static_cast<int> (fs);
            Complex sum = 0.0;
            for (int n = 0; n < settle + measure; ++n)
            {
                double l = amplitude * std::cos (w * n), r = amplitude * std::sin (w * n);
                amp.process (&l, &r, 1);
                if (n >= settle)
                    sum += Complex (l, r) * std::polar (1.0, -w * n);
            }
            const Complex measured = sum / (measure * amplitude);
            EXPECT_LT (std::abs (measured / expected - 1.0), 1e-6) << f << " Hz at " << fs;
        }
}

TYPED_TEST (PowerAmp, VolumeActsAtOnceAfterResetThenGlides)
{
    TypeParam amp;
    prepare (amp, 44100.0f, 1.0f);
    const double x0 = 0.2;
    double first = x0;
    amp.process (&first, 1);
    // First output: twice the curve output through the 80 Hz high-pass from rest, y - y g / (1 + g).
    const double g = std::tan (3.141592653589793 * 80.0 / 44100.0);
    const double y0 = TestFixture::curve (x0 * TestFixture::inputScale);
    EXPECT_NEAR (first, 2.0 * y0 / (1.0 + g), 1e-14);

    amp.setParameter (0, 0.5f);
    amp.applyParameters();
    std::vector<double> x (2047, 0.1);
    amp.process (x.data(), 2047);
    EXPECT_GT (amp.getLevelRamp().getCurrentGain(), 0.5 + 0.1 / 2048.0);
    amp.process (x.data(), 1);
    EXPECT_NEAR (amp.getLevelRamp().getCurrentGain(), 0.5, 1e-12);
}

TYPED_TEST (PowerAmp, ExactEqualityPointsGiveTheCurvesLimitThroughProcess)
{
    const double special = std::is_same_v<TypeParam, VaskirinPowerAmp1> ? 0.62 : 3.0;
    for (double u : { special, -special })
    {
        const double x = inputHitting (u, TestFixture::inputScale);
        ASSERT_EQ (x * TestFixture::inputScale, u);
        TypeParam amp;
        prepare (amp, 44100.0f, 1.0f);
        double sample = x;
        amp.process (&sample, 1);
        const double g = std::tan (3.141592653589793 * 80.0 / 44100.0);
        const double limit = std::is_same_v<TypeParam, VaskirinPowerAmp1> ? static_cast<double> (singleEnded (u))
                                                                           : static_cast<double> (pushPull (u));
        EXPECT_TRUE (std::isfinite (sample)) << u;
        EXPECT_NEAR (sample, 2.0 * limit / (1.0 + g), 1e-12) << u;
    }
}

TYPED_TEST (PowerAmp, MonoEqualsStereoLeftAndFloatFollowsDouble)
{
    std::vector<double> l (3000), r (3000);
    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] = 0.9 * std::sin (0.013 * static_cast<double> (i)) + 0.2;
        r[i] = 0.4 * std::cos (0.05 * static_cast<double> (i));
    }
    auto mono = l;
    std::vector<float> lf (l.begin(), l.end()), rf (r.begin(), r.end());

    TypeParam a, b, c;
    prepare (a, 48000.0f, 0.8f);
    prepare (b, 48000.0f, 0.8f);
    prepare (c, 48000.0f, 0.8f);
    a.process (l.data(), r.data(), 3000);
    b.process (mono.data(), 3000);
    c.process (lf.data(), rf.data(), 3000);
    EXPECT_EQ (mono, l);
    for (size_t i = 0; i < l.size(); ++i)
        ASSERT_NEAR (lf[i], l[i], 1e-6) << i;
}

TYPED_TEST (PowerAmp, ParameterArrayIsNeverWritten)
{
    TypeParam amp;
    amp.setParameter (0, 0.7f);
    amp.setParameter (1, 0.2f);
    amp.setParameter (-1, 0.2f);
    EXPECT_EQ (amp.getParameter (0), 0.0f);
    EXPECT_EQ (amp.getLevel(), 0.7f);
    EXPECT_EQ (amp.getLevelRamp().getTargetGain(), static_cast<double> (0.7f));
    EXPECT_STREQ (amp.getName(), (std::is_same_v<TypeParam, VaskirinPowerAmp1>) ? "Vaskirin Power Amp 1" : "Vaskirin Power Amp 2");
}
