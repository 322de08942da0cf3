// The saturating preamps: loop values present from construction, the small-signal response
// against the product of the sub-blocks' own responses (gain circuit and voicing from their
// analog prototypes, the loop's one-pole, the cookbook dip), the loop's large-signal fixed point
// and the gain hand-over.

#include "modules/SaturatorLoop.h"
#include "modules/VaskirinPreAmp2.h"
#include "modules/VaskirinPreAmp4.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <type_traits>
#include <vector>

using namespace testing_support;

namespace
{
    using Complex = std::complex<double>;

    template <typename PreAmp>
    constexpr bool isDrive = std::is_same_v<PreAmp, VaskirinPreAmp4>;

    template <typename PreAmp>
    void prepare (PreAmp& p, float rate, float gain)
    {
        p.setSampleRate (rate);
        p.reset();
        p.setParameter (0, gain);
        p.applyParameters();
    }

    // Gain circuit H(s) as written for the circuit: the denominator does not depend on the knob,
    // the numerator is -1.7061e-7 gain s^3.
    Complex gainCircuitResponse (double gain, double f, double fs)
    {
        return analogResponse ({ 0.0, 0.0, 0.0, -1.7061e-7 * gain, 0.0 },
                               { 1.0, 0.0051976, 8.1448082e-6, 3.47653031e-9, 1.45939794e-13 }, bilinearOmega (f, fs));
    }

    Complex voicingResponse (double f, double fs)
    {
        return analogResponse ({ 0.0, 1.577895327e-8, 3.970011882804e-12, 4.64142901266e-16 },
                               { 1.131e-6, 3.461440147e-8, 1.34871057459204e-10, 3.339511711866e-15 }, bilinearOmega (f, fs));
    }

    // Peaking dip of -3 dB at 1 kHz, Q 1.44 (cookbook), in double precision.
    Complex dipResponse (double f, double fs)
    {
        const double a = std::pow (10.0, -3.0 / 40.0), w0 = 2.0 * pi * 1000.0 / fs, alpha = std::sin (w0) / (2.0 * 1.44);
        const double a0 = 1.0 + alpha / a;
        return digitalResponse ({ (1.0 + alpha * a) / a0, -2.0 * std::cos (w0) / a0, (1.0 - alpha * a) / a0 },
                                { 1.0, -2.0 * std::cos (w0) / a0, (1.0 - alpha / a) / a0 }, f, fs);
    }

    // Small-signal loop: s[n] = p s[n-1] + c d[n], z = h s, with p = exp(-2 pi fc / fs) and
    // c = (1 - p) / g.
    Complex loopResponse (double fc, double f, double fs)
    {
        const double g = 0.000100005, h = 9.55e-05, p = std::exp (-2.0 * pi * fc / fs);
        return digitalResponse ({ h * (1.0 - p) / g }, { 1.0, -p }, f, fs);
    }

    // Drives a preamp's stereo block form one pair at a time for measureResponse.
    template <typename PreAmp>
    struct PairDriver
    {
        PreAmp& preAmp;
        void processSample (double& l, double& r) { preAmp.process (&l, &r, 1); }
    };
}

template <typename PreAmp>
class SaturatingPreAmp : public ::testing::Test {};
using SaturatingPreAmps = ::testing::Types<VaskirinPreAmp4, VaskirinPreAmp2>;
TYPED_TEST_SUITE (SaturatingPreAmp, SaturatingPreAmps);

TYPED_TEST (SaturatingPreAmp, LoopValuesExistFromConstructionForFortyFourKiloHertz)
{
    TypeParam fresh;
    const double expectedStep = isDrive<TypeParam> ? 7593.95 : 9564.29;
    EXPECT_NEAR (fresh.getLoop().stepCoefficient, expectedStep, 0.01);
    EXPECT_EQ (fresh.getLoop().filterScale, 9999.50002499875);
    EXPECT_EQ (fresh.getLoop().drive, 100.00500000000001);
    EXPECT_EQ (fresh.getLoop().feedbackScale, 0.000100005);
    EXPECT_EQ (fresh.getLoop().outputScale, 9.55e-05);

    // A stage that runs before its owner sets the rate behaves as one set to 44100 Hz.
    TypeParam unset, set;
    set.setSampleRate (44100.0f);
    for (TypeParam* p : { &unset, &set })
    {
        p->setParameter (0, 0.8f);
        p->applyParameters();
    }
    std::vector<double> a (2000), b;
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = 0.5 * std::sin (0.03 * static_cast<double> (i));
    b = a;
    unset.process (a.data(), 2000);
    set.process (b.data(), 2000);
    EXPECT_EQ (a, b);
}

TYPED_TEST (SaturatingPreAmp, SmallSignalResponseIsTheProductOfItsSubBlocks)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        const double fs = rate;
        TypeParam p;
        prepare (p, rate, 0.6f);
        PairDriver<TypeParam> driver { p };
        // Amplitudes that keep both tangents within 1e-6 of linear.
        const double amplitude = isDrive<TypeParam> ? 1e-5 : 1e-3;
        for (double f : { 100.0, 940.0, 3000.0, 12000.0 })
        {
            Complex expected = gainCircuitResponse (0.6, f, fs);
            if constexpr (isDrive<TypeParam>)
                expected *= 0.005 * 100.00500000000001 * loopResponse (10000.0, f, fs) * dipResponse (f, fs) * 0.15;
            else
                expected *= 0.03125 * loopResponse (22000.0, f, fs) * voicingResponse (f, fs) * 65.0;

            // measureResponse feeds a unit cosine/sine pair; scale the input down and back up.
            struct Scaled
            {
                PairDriver<TypeParam>& inner;
                double k;
                void processSample (double& l, double& r)
                {
                    l *= k;
                    r *= k;
                    inner.processSample (l, r);
                    l /= k;
                    r /= k;
                }
            } scaled { driver, amplitude };
            const Complex measured = measureResponse (scaled, f, fs, 20000, 4000);
            EXPECT_NEAR (toDb (measured), toDb (expected), 0.01) << f << " Hz at " << fs;
            EXPECT_NEAR (std::arg (measured / expected), 0.0, 0.002) << f << " Hz at " << fs;
        }
    }
}

TYPED_TEST (SaturatingPreAmp, OutputScaleIsSinglePrecisionAndTheFloatFormsScaleTheRoundedStageOutput)
{
    // Both forms compute the stage output z alike from the same float input; the double forms
    // return z times the scale as a double (0.15 as the single-precision constant), the float
    // forms round z to float and scale it in single precision. z comes back from the double form
    // as out / scale (to within its last bit, which rounding to float absorbs).
    const float scale = isDrive<TypeParam> ? 0.15f : 65.0f;
    TypeParam doubleForm, floatForm;
    prepare (doubleForm, 44100.0f, 0.8f);
    prepare (floatForm, 44100.0f, 0.8f);
    std::vector<float> left (4000), right (4000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = static_cast<float> (30.0 * std::sin (0.02 * static_cast<double> (i)));
        right[i] = static_cast<float> (2.0 * std::cos (0.11 * static_cast<double> (i)));
    }
    std::vector<double> dl (left.begin(), left.end()), dr (right.begin(), right.end());
    doubleForm.process (dl.data(), dr.data(), 4000);
    floatForm.process (left.data(), right.data(), 4000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_EQ (left[i], static_cast<float> (dl[i] / static_cast<double> (scale)) * scale) << i;
        ASSERT_EQ (right[i], static_cast<float> (dr[i] / static_cast<double> (scale)) * scale) << i;
    }
}

TEST (SaturatorLoop, ConstantDriveSettlesAtTheInverseTangent)
{
    for (double d : { 0.5, -0.9, 0.999 })
    {
        SaturatorLoop loop (10000.0);
        double z = 0.0;
        for (int n = 0; n < 200000; ++n)
            z = loop.step (d, loop.channel1);
        EXPECT_NEAR (loop.channel1.integrator, std::atanh (d) / 0.000100005, 1e-6 * std::abs (std::atanh (d) / 0.000100005)) << d;
        EXPECT_NEAR (z, 9.55e-05 * std::atanh (d) / 0.000100005, 1e-6) << d;
    }

    // A full-scale square wave: the step per sample never exceeds 2c.
    SaturatorLoop loop (22000.0);
    double previous = 0.0, largest = 0.0;
    for (int n = 0; n < 2000; ++n)
    {
        loop.step ((n / 50) % 2 ? -1.0 : 1.0, loop.channel1);
        largest = std::max (largest, std::abs (loop.channel1.integrator - previous));
        previous = loop.channel1.integrator;
    }
    EXPECT_LE (largest, 2.0 * loop.stepCoefficient);
}

TYPED_TEST (SaturatingPreAmp, SilenceGivesZeroOrOnlyTheScaledNoise)
{
    TypeParam p;
    prepare (p, 44100.0f, 1.0f);
    std::vector<double> x (4000, 0.0);
    p.process (x.data(), 4000);
    double largest = 0.0;
    for (double v : x)
        largest = std::max (largest, std::abs (v));
    if constexpr (isDrive<TypeParam>)
        EXPECT_EQ (largest, 0.0);
    else
    {
        // +-1e-6 of noise through at most 0.03125 x 51 (gain circuit) x 0.955 x 0.45 (voicing) x 65.
        EXPECT_GT (largest, 0.0);
        EXPECT_LT (largest, 2e-5);
    }
}

TYPED_TEST (SaturatingPreAmp, GainIsHeardOnlyAfterApplyParameters)
{
    auto render = [] (bool changeGain, bool apply) {
        TypeParam p;
        prepare (p, 48000.0f, 0.3f);
        if (changeGain)
            p.setParameter (0, 0.9f);
        if (apply)
            p.applyParameters();
        std::vector<double> x (3000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = 0.2 * std::sin (0.07 * static_cast<double> (i));
        p.process (x.data(), 3000);
        return x;
    };
    EXPECT_EQ (render (true, false), render (false, false));
    EXPECT_NE (render (true, true), render (false, true));

    TypeParam p;
    p.setParameter (0, 0.9f);
    p.setParameter (1, 0.1f);
    EXPECT_EQ (p.getParameter (0), 0.9f);
    EXPECT_EQ (p.getGain(), 0.9f);
    EXPECT_DOUBLE_EQ (p.getGainCircuit().analogPrototype().numerator[3], -1.7061e-7 * static_cast<double> (0.9f));
    EXPECT_STREQ (p.getName(), isDrive<TypeParam> ? "Vaskirin Pre Amp 4" : "Vaskirin Pre Amp 2");
}
