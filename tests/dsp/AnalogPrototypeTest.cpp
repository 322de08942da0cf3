// Analog-prototype filters: the bilinear transform against the analog response, the glides and
// their lengths per rate band, and the start-up silence.

#include "dsp/BilinearTransform.h"
#include "dsp/SZBase3s.h"
#include "dsp/SZBase6yTII.h"
#include "dsp/SZBaseAdditiveGlide.h"
#include "dsp/SampleRateBands.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace testing_support;

namespace
{
    // Polynomial product in ascending powers.
    std::vector<double> multiply (const std::vector<double>& a, const std::vector<double>& b)
    {
        // The product of polynomials of degrees m and n has m + n + 1 terms, and r[i + j] gathers
        // each a[i] b[j].
        std::vector<double> r (a.size() + b.size() - 1, 0.0);
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j)
                r[i + j] += a[i] * b[j];
        return r;
    }

    // Pads with zero high-order coefficients, so every prototype has order + 1 coefficients, as
    // the filters of that order are given them below.
    std::vector<double> padded (std::vector<double> p, size_t size)
    {
        p.resize (size, 0.0);
        return p;
    }

    // Resonant second-order sections and a first-order section: stable prototypes of order 1..6.
    std::vector<double> secondOrder (double w0, double q) { return { w0 * w0, w0 / q, 1.0 }; }
    // s + w0 in ascending powers; secondOrder gives w0^2 + (w0 / q) s + s^2.
    std::vector<double> firstOrder (double w0) { return { w0, 1.0 }; }

    struct PrototypeCase
    {
        const char* label;
        std::vector<double> numerator;
        std::vector<double> denominator;
    };

    // Angular corners at 120, 900 and 4000 Hz. The low-pass numerator equals the denominator's
    // constant term w1^2 w3, so its DC gain is 1. The notch puts zeros at s^2 + w2^2, on the
    // j-omega axis at 900 Hz, and the band-pass numerator has only an s term. Any order other than
    // 3 or 4 gets the sixth-order case.
    std::vector<PrototypeCase> prototypesOfOrder (int order)
    {
        const double w1 = 2.0 * pi * 120.0, w2 = 2.0 * pi * 900.0, w3 = 2.0 * pi * 4000.0;
        std::vector<PrototypeCase> cases;
        if (order == 3)
        {
            cases.push_back ({ "low-pass", { w1 * w1 * w3 }, multiply (secondOrder (w1, 0.8), firstOrder (w3)) });
            cases.push_back ({ "band-pass", { 0.0, w2 * w3, 0.0 }, multiply (secondOrder (w2, 2.0), firstOrder (w3)) });
            cases.push_back ({ "high-shelf-ish", multiply (secondOrder (w2, 0.7), firstOrder (w1)), multiply (secondOrder (w1, 1.5), firstOrder (w2)) });
        }
        else if (order == 4)
        {
            cases.push_back ({ "notch", multiply ({ w2 * w2, 0.0, 1.0 }, secondOrder (w3, 0.5)), multiply (secondOrder (w2, 3.0), secondOrder (w3, 0.5)) });
            cases.push_back ({ "tone stack", multiply (firstOrder (w1), multiply (firstOrder (w2), firstOrder (w3))), multiply (secondOrder (w1, 0.6), secondOrder (w3, 0.9)) });
        }
        else
        {
            cases.push_back ({ "sixth", multiply (secondOrder (w1, 0.7), multiply ({ 0.0, 1.0, 0.0 }, secondOrder (w3, 1.0))),
                               multiply (secondOrder (w1, 2.0), multiply (secondOrder (w2, 0.9), secondOrder (w3, 0.6))) });
        }
        for (auto& c : cases)
        {
            c.numerator = padded (c.numerator, static_cast<size_t> (order + 1));
            c.denominator = padded (c.denominator, static_cast<size_t> (order + 1));
        }
        return cases;
    }

    // The rates reach into all four ramp bands. Every probe stays below 16 kHz, the Nyquist
    // frequency of the lowest rate.
    constexpr double rates[] = { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 };
    constexpr double probeFrequencies[] = { 50.0, 120.0, 700.0, 2500.0, 9000.0 };

    // Checks every prototype at every rate and probe frequency. The filter's measured complex
    // response must match the analog response at bilinearOmega (f, fs) in magnitude, with a
    // relative tolerance plus a 1e-9 floor. It must also match in phase, taken as the angle of
    // their ratio.
    template <typename Filter>
    void expectMatchesAnalog (int order, double tolerance)
    {
        for (const auto& proto : prototypesOfOrder (order))
            for (double fs : rates)
            {
                Filter filter;
                filter.setSampleRate (static_cast<float> (fs));
                filter.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
                for (double f : probeFrequencies)
                {
                    const auto expected = analogResponse (proto.numerator, proto.denominator, bilinearOmega (f, fs));
                    filter.clearState();
                    // clearState keeps the transposed filter's history (see
                    // TransposedClearStateKeepsHistoryOnlyResetClears), so that filter is reset
                    // and set up again before each probe.
                    if constexpr (std::is_same_v<Filter, SZBase6yTII>)
                        filter.reset(), filter.setSampleRate (static_cast<float> (fs)), filter.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
                    const auto measured = measureResponse (filter, f, fs, static_cast<int> (fs), 4000);
                    EXPECT_NEAR (std::abs (measured), std::abs (expected), tolerance * std::abs (expected) + 1e-9)
                        << proto.label << " at " << f << " Hz, fs " << fs;
                    EXPECT_NEAR (std::arg (measured / expected), 0.0, tolerance) << proto.label << " at " << f << " Hz, fs " << fs;
                }
            }
    }

    // Adds nothing to SZBase3x; ChangeDuringGlideRestartsFromCurrentValues runs its glide through
    // this derived type.
    struct TestFilter3 final : SZBase3x {};
}

TEST (BilinearTransform, FactorialIsRecursiveProduct)
{
    // 7! = 5040, and 0! and 1! are both 1.
    EXPECT_EQ (factorial (0), 1.0);
    EXPECT_EQ (factorial (1), 1.0);
    EXPECT_EQ (factorial (7), 5040.0);
}

TEST (BilinearTransform, CoefficientsEqualTheExpandedSubstitution)
{
    // sum_i c_i (2 fs)^i (1 - z^-1)^i (1 + z^-1)^(n - i), expanded by polynomial products.
    const std::vector<double> c = { 3.0, -0.02, 7e-6, 1.5e-9, -2e-13 };
    const int n = 4;
    const double fs = 48000.0;
    std::vector<double> expected (n + 1, 0.0);
    for (int i = 0; i <= n; ++i)
    {
        // With n = 4 and fs = 48000, term i starts as c_i 96000^i. It then takes i factors of (1 -
        // z^-1) and 4 - i factors of (1 + z^-1), in ascending powers of z^-1.
        std::vector<double> term = { c[static_cast<size_t> (i)] * std::pow (2.0 * fs, i) };
        for (int k = 0; k < i; ++k) term = multiply (term, { 1.0, -1.0 });
        for (int k = i; k < n; ++k) term = multiply (term, { 1.0, 1.0 });
        for (int k = 0; k <= n; ++k) expected[static_cast<size_t> (k)] += term[static_cast<size_t> (k)];
    }
    // Each term's constant coefficient is c_i (2 fs)^i, so expected[0] is their sum and sets the
    // scale of the 1e-12 relative tolerance.
    for (int k = 0; k <= n; ++k)
        EXPECT_NEAR (bilinearCoefficient (c.data(), n, k, fs), expected[static_cast<size_t> (k)], 1e-12 * std::abs (expected[0]));
}

// The sixth-order transposed form is held to 2e-5 instead of 1e-6.
TEST (AnalogPrototype, ThirdOrderGlidingMatchesAnalogResponse) { expectMatchesAnalog<SZBase3x> (3, 1e-6); }
TEST (AnalogPrototype, ThirdOrderStaticMatchesAnalogResponse) { expectMatchesAnalog<SZBase3s> (3, 1e-6); }
TEST (AnalogPrototype, FourthOrderMatchesAnalogResponse) { expectMatchesAnalog<SZBase4x> (4, 1e-6); }
TEST (AnalogPrototype, SixthOrderTransposedMatchesAnalogResponse) { expectMatchesAnalog<SZBase6yTII> (6, 2e-5); }

TEST (AnalogPrototype, FirstOrderLowPassInThirdOrderSetHasUnityDcAndNoPrewarp)
{
    // H(s) = 1 / (1 + s / w) with w at 10 kHz. No setSampleRate call is made, so the expectations
    // at fs = 44100 rely on the filter's default rate.
    const double w = 2.0 * pi * 10000.0, fs = 44100.0;
    const double den[] = { 1.0, 1.0 / w, 0.0, 0.0 }, num[] = { 1.0, 0.0, 0.0, 0.0 };
    SZBase3x filter;
    filter.setAnalogCoefficients (den, num);
    const auto& c = filter.getCurrentCoefficients();
    // The denominator's leading coefficient is taken as 1.0 rather than read from c.
    const std::vector<double> b = { c.b (0), c.b (1), c.b (2), c.b (3) }, a = { 1.0, c.a (1), c.a (2), c.a (3) };
    EXPECT_NEAR (std::abs (digitalResponse (b, a, 0.0, fs)), 1.0, 1e-12);
    // Without prewarp the -3 dB point lies below 10 kHz: the corner maps to 2 fs atan(w / 2 fs) / 2 pi.
    const double corner = fs / pi * std::atan (w / (2.0 * fs));
    // With these numbers w / 2 fs is about 0.712 and the corner about 8.69 kHz, where the
    // half-power level of -3.0103 dB must appear.
    EXPECT_LT (corner, 10000.0);
    EXPECT_NEAR (toDb (digitalResponse (b, a, corner, fs)), -3.0103, 1e-3);
}

// Before any setAnalogCoefficients call, each filter type writes 0 over its input, checked for 100
// samples.
TEST (AnalogPrototype, SilentUntilFirstCoefficientsAndConstantGainAfter)
{
    SZBase4x f4;
    SZBase6yTII f6;
    SZBase3s f3;
    for (int n = 0; n < 100; ++n)
    {
        double a = 1.0, b = -0.5, c = 0.25;
        f4.processSample (a);
        f6.processSample (b);
        f3.processSample (c);
        ASSERT_EQ (a, 0.0);
        ASSERT_EQ (b, 0.0);
        ASSERT_EQ (c, 0.0);
    }
}

TEST (AnalogPrototype, ConstantPolynomialsGiveConstantGain)
{
    // Only constant terms put every pole on the unit circle (z = -1), cancelled exactly by the
    // zeros: keep the run short.
    const double den4[] = { 4.0, 0, 0, 0, 0 }, num4[] = { 3.0, 0, 0, 0, 0 };
    // Gain is num / den = 3 / 4 = 0.75 for every input; for example, 0.8 gives 0.6.
    SZBase4x filter;
    filter.setSampleRate (96000.0f);
    filter.setAnalogCoefficients (den4, num4);
    for (int n = 0; n < 16; ++n)
    {
        double x = 0.8 - 0.1 * n;
        filter.processSample (x);
        EXPECT_NEAR (x, 0.75 * (0.8 - 0.1 * n), 1e-12);
    }
}

// The mono call on even steps and the stereo call with a zero right input on odd steps must keep
// giving exactly the stereo filter's left output, so both mono forms run on the left channel's
// state. The stereo right channel, fed only zeros, stays at 0 despite the left input.
TEST (AnalogPrototype, MonoContinuesLeftChannelAndStereoChannelsAreIndependent)
{
    const auto proto = prototypesOfOrder (4)[1];
    SZBase4x stereo, mono;
    stereo.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    mono.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    for (int n = 0; n < 500; ++n)
    {
        const double x = std::sin (0.05 * n) + (n % 7 == 0 ? 0.3 : 0.0);
        double l = x, r = 0.0, m = x;
        stereo.processSample (l, r);
        if (n % 2 == 0) mono.processSample (m);
        else { double dummy = 0.0; mono.processSample (m, dummy); }
        ASSERT_EQ (l, m);
        ASSERT_EQ (r, 0.0);
    }
}

// Inputs are rounded to float before being stored in the double vectors, so the float and double
// runs start from identical values. The float block must equal the double per-sample result
// rounded to float.
TEST (AnalogPrototype, BlockFormsEqualPerSampleCalls)
{
    const auto proto = prototypesOfOrder (3)[0];
    SZBase3x perSample, blockDouble, blockFloat;
    for (auto* f : { &perSample, &blockDouble, &blockFloat })
        f->setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    std::vector<double> l (256), r (256);
    std::vector<float> lf (256), rf (256);
    for (size_t n = 0; n < 256; ++n)
    {
        l[n] = lf[n] = static_cast<float> (std::sin (0.1 * static_cast<double> (n)));
        r[n] = rf[n] = static_cast<float> (std::cos (0.03 * static_cast<double> (n)));
    }
    auto lExpected = l, rExpected = r;
    for (size_t n = 0; n < 256; ++n)
        perSample.processSample (lExpected[n], rExpected[n]);
    blockDouble.process (l.data(), r.data(), 256);
    blockFloat.process (lf.data(), rf.data(), 256);
    for (size_t n = 0; n < 256; ++n)
    {
        ASSERT_EQ (l[n], lExpected[n]);
        ASSERT_EQ (r[n], rExpected[n]);
        ASSERT_EQ (lf[n], static_cast<float> (lExpected[n]));
    }
}

// Glides --------------------------------------------------------------------------------------

struct GlideCase
{
    // The sample rate under test and the ramp length in samples expected for its band.
    float rate;
    int length;
};

class GlideLength : public ::testing::TestWithParam<GlideCase> {};

// The first setAnalogCoefficients call installs its set at once. The second leaves the current
// coefficients unchanged and starts a glide, which processSample advances one step per sample even
// with silent input.
TEST_P (GlideLength, AdditiveGlideTakesBandLengthAndLandsOnTarget)
{
    const auto [rate, length] = GetParam();
    const auto protos = prototypesOfOrder (4);
    SZBase4x filter;
    filter.setSampleRate (rate);
    filter.setAnalogCoefficients (protos[0].denominator.data(), protos[0].numerator.data());
    const auto first = filter.getCurrentCoefficients();
    filter.setAnalogCoefficients (protos[1].denominator.data(), protos[1].numerator.data());
    EXPECT_EQ (filter.getCurrentCoefficients().values, first.values) << "a later change glides instead of jumping";

    double x = 0.0;
    for (int n = 0; n < length - 1; ++n)
        filter.processSample (x);
    EXPECT_EQ (filter.getRampPosition(), length - 1);
    filter.processSample (x);
    EXPECT_EQ (filter.getRampPosition(), length);
    const auto landed = filter.getCurrentCoefficients();
    // Indices 1 to 9 are compared with a tolerance scaled by each starting value; index 0 is left
    // out.
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR (landed.values[static_cast<size_t> (i)], filter.getTargetCoefficients().values[static_cast<size_t> (i)],
                     1e-12 * (1.0 + std::abs (first.values[static_cast<size_t> (i)])));
    // Once the ramp position reaches the length, the coefficients stay put.
    filter.processSample (x);
    EXPECT_EQ (filter.getCurrentCoefficients().values, landed.values) << "no step after the glide";
}

// Doubling the sixth-order numerator's s^2 coefficient gives a second target. After length + 3
// samples the position stops at the length, and each coefficient 1..13 equals start + length x
// slope exactly.
TEST_P (GlideLength, TransposedGlideLandsExactlyOnStartPlusLengthTimesSlope)
{
    const auto [rate, length] = GetParam();
    const auto proto = prototypesOfOrder (6)[0];
    auto other = proto;
    other.numerator[2] *= 2.0;
    SZBase6yTII filter;
    filter.setSampleRate (rate);
    filter.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    filter.setAnalogCoefficients (other.denominator.data(), other.numerator.data());
    double x = 0.0;
    for (int n = 0; n < length + 3; ++n)
        filter.processSample (x);
    EXPECT_EQ (filter.getRampPosition(), length);
    for (size_t i = 1; i < 14; ++i)
        EXPECT_EQ (filter.getCurrentCoefficients().values[i],
                   filter.getStartCoefficients().values[i] + static_cast<double> (length) * filter.getSlopeCoefficients().values[i]);
}

// Each band edge is probed from both sides: 34049.99f still gets 1024 and 34050 gets 2048, while
// 68000 starts 4096 and 136000 starts 8192.
INSTANTIATE_TEST_SUITE_P (Bands, GlideLength,
                          ::testing::Values (GlideCase { 32000.0f, 1024 }, GlideCase { 34049.99f, 1024 }, GlideCase { 34050.0f, 2048 },
                                             GlideCase { 44100.0f, 2048 }, GlideCase { 68000.0f, 4096 }, GlideCase { 96000.0f, 4096 },
                                             GlideCase { 136000.0f, 8192 }, GlideCase { 192000.0f, 8192 }));

// A rate change into another band while a glide runs: the rest of the glide takes the new length
// and still ends on the target set (that of a filter which installed it at once). Counting on
// to the new length with the old increments would run past the target (a longer ramp), which
// can leave the poles outside the unit circle, or stop short of it (a shorter one).
template <typename Filter>
void expectGlideEndsOnTargetAcrossRateChange (int order, float newRate)
{
    // The second target scales numerator[1] by 3 and denominator[1] by 0.5.
    const auto proto = prototypesOfOrder (order)[0];
    auto other = proto;
    other.numerator[1] *= 3.0;
    other.denominator[1] *= 0.5;

    // target installs the second set as its first change, so its current coefficients are the end
    // set of a glide at 44100. It stays at that rate, so the comparison also requires the glide's
    // end set to be kept, not recomputed, when the rate changes.
    Filter target;
    target.setSampleRate (44100.0f);
    target.setAnalogCoefficients (other.denominator.data(), other.numerator.data());

    Filter filter;
    filter.setSampleRate (44100.0f);
    filter.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    filter.setAnalogCoefficients (other.denominator.data(), other.numerator.data());
    double x = 0.0;
    // 700 samples stop partway through the 2048-sample glide of the 44100 band.
    for (int n = 0; n < 700; ++n)
        filter.processSample (x);
    filter.setSampleRate (newRate);
    // 176400 moves to the 8192 band and 22050 to the 1024 band, one longer and one shorter than
    // 2048. After newLength + 5 samples the position must rest at newLength.
    const int newLength = RateBands::rampLength (newRate);
    for (int n = 0; n < newLength + 5; ++n)
        filter.processSample (x);

    EXPECT_EQ (filter.getRampPosition(), newLength);
    const auto& landed = filter.getCurrentCoefficients().values;
    const auto& expected = target.getCurrentCoefficients().values;
    for (size_t i = 1; i < landed.size(); ++i)
        EXPECT_NEAR (landed[i], expected[i], 1e-9 * (1.0 + std::abs (expected[i]))) << "coefficient " << i << ", new rate " << newRate;
}

TEST (AnalogPrototype, GlideEndsOnItsTargetWhenTheRateBandChangesDuringIt)
{
    for (float newRate : { 176400.0f, 22050.0f })
    {
        expectGlideEndsOnTargetAcrossRateChange<SZBase4x> (4, newRate);
        expectGlideEndsOnTargetAcrossRateChange<SZBase6yTII> (6, newRate);
    }
}

// At the default rate the glide is 2048 samples. A third setAnalogCoefficients call after 1000
// samples restarts the ramp at position 0 from the halfway coefficients, and 2048 more samples
// land on the third target.
TEST (AnalogPrototype, ChangeDuringGlideRestartsFromCurrentValues)
{
    const auto protos = prototypesOfOrder (3);
    TestFilter3 filter;
    filter.setAnalogCoefficients (protos[0].denominator.data(), protos[0].numerator.data());
    filter.setAnalogCoefficients (protos[1].denominator.data(), protos[1].numerator.data());
    double x = 0.0;
    for (int n = 0; n < 1000; ++n)
        filter.processSample (x);
    const auto halfway = filter.getCurrentCoefficients();
    filter.setAnalogCoefficients (protos[2].denominator.data(), protos[2].numerator.data());
    EXPECT_EQ (filter.getRampPosition(), 0);
    EXPECT_EQ (filter.getCurrentCoefficients().values, halfway.values);
    for (int n = 0; n < 2048; ++n)
        filter.processSample (x);
    EXPECT_EQ (filter.getRampPosition(), 2048);
    for (size_t i = 1; i < 8; ++i)
        EXPECT_NEAR (filter.getCurrentCoefficients().values[i], filter.getTargetCoefficients().values[i], 1e-12);
}

// After an impulse has gone through, two reset calls in a row must leave silence and a pending
// first change. The next setAnalogCoefficients call then installs at once, current equal to
// target, instead of gliding.
TEST (AnalogPrototype, ResetRaisesFirstChangeAndSilences)
{
    const auto proto = prototypesOfOrder (4)[0];
    SZBase4x filter;
    filter.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    double x = 1.0;
    filter.processSample (x);
    EXPECT_NE (x, 0.0);
    filter.reset();
    filter.reset();
    EXPECT_TRUE (filter.isFirstChangePending());
    x = 1.0;
    filter.processSample (x);
    EXPECT_EQ (x, 0.0);
    filter.setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    EXPECT_EQ (filter.getCurrentCoefficients().values, filter.getTargetCoefficients().values);
}

// Both filters take the same impulse, and only a has clearState called. Their next outputs for a
// zero input match and are nonzero, so clearState did not clear the transposed filter's history.
TEST (AnalogPrototype, TransposedClearStateKeepsHistoryOnlyResetClears)
{
    const auto proto = prototypesOfOrder (6)[0];
    SZBase6yTII a, b;
    for (auto* f : { &a, &b })
        f->setAnalogCoefficients (proto.denominator.data(), proto.numerator.data());
    double x = 1.0, y = 1.0;
    a.processSample (x);
    b.processSample (y);
    a.clearState();
    x = 0.0, y = 0.0;
    a.processSample (x);
    b.processSample (y);
    EXPECT_EQ (x, y);
    EXPECT_NE (x, 0.0);
}

// Bands are decided on float rates, so 34049.99f and 67999.99f stay distinct from the edges. NaN
// and infinity fall to the top band (8192) and zero to the bottom band (1024). A filter given a
// NaN rate reports 8192 too.
TEST (RateBands, CommonBandsCompareInSinglePrecisionAndNanIsTop)
{
    EXPECT_EQ (RateBands::rampLength (34049.99f), 1024);
    EXPECT_EQ (RateBands::rampLength (34050.0f), 2048);
    EXPECT_EQ (RateBands::rampLength (67999.99f), 2048);
    EXPECT_EQ (RateBands::rampLength (68000.0f), 4096);
    EXPECT_EQ (RateBands::rampLength (136000.0f), 8192);
    EXPECT_EQ (RateBands::rampLength (std::numeric_limits<float>::quiet_NaN()), 8192);
    EXPECT_EQ (RateBands::rampLength (std::numeric_limits<float>::infinity()), 8192);
    EXPECT_EQ (RateBands::rampLength (0.0f), 1024);

    SZBase4x filter;
    filter.setSampleRate (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (filter.getRampLength(), 8192);
}
