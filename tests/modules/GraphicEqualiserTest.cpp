// Graphic equaliser: band responses against the analog prototypes of the cookbook designs,
// transparency at 0 dB, glide lengths per rate band, and what a commit and a band update do.

#include "modules/VaskirinGeq7Band6.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using namespace testing_support;

namespace
{
    void switchOn (VaskirinGeq7Band6& eq, float rate, const std::vector<float>& gains)
    {
        eq.setSampleRate (rate);
        eq.setParameter (0, 1.0f);
        for (int band = 0; band < 7; ++band)
            eq.setParameter (band + 1, gains[static_cast<size_t> (band)]);
        eq.applyParameters();
    }

    std::vector<float> flatExcept (int band, float gain)
    {
        std::vector<float> gains (7, 0.5f);
        gains[static_cast<size_t> (band)] = gain;
        return gains;
    }

    // Steady-state response at f: a cosine left and a sine right make left + j right = H e^(jwn).
    std::complex<double> measure (VaskirinGeq7Band6& eq, double f, double fs)
    {
        const int settle = static_cast<int> (fs * 0.4), length = 4096;
        const double w = 2.0 * pi * f / fs;
        std::vector<double> l (static_cast<size_t> (settle + length)), r (l.size());
        for (size_t n = 0; n < l.size(); ++n)
        {
            l[n] = std::cos (w * static_cast<double> (n));
            r[n] = std::sin (w * static_cast<double> (n));
        }
        for (size_t i = 0; i < l.size(); i += 512)
            eq.process (&l[i], &r[i], static_cast<int> (std::min<size_t> (512, l.size() - i)));
        std::complex<double> sum = 0.0;
        for (size_t n = static_cast<size_t> (settle); n < l.size(); ++n)
            sum += std::complex<double> (l[n], r[n]) * std::polar (1.0, -w * static_cast<double> (n));
        return sum / static_cast<double> (length);
    }

    // The analog prototypes in powers of s (s^2, s, 1), s normalised to the band frequency.
    struct Prototype
    {
        double n2, n1, n0, d2, d1, d0;
    };

    Prototype prototype (bool shelf, double gainDb, double q)
    {
        const double a = std::pow (10.0, gainDb / 40.0);
        if (shelf) // H(s) = A (A s^2 + s sqrt(A) / Q + 1) / (s^2 + s sqrt(A) / Q + A)
            return { a * a, a * std::sqrt (a) / q, a, 1.0, std::sqrt (a) / q, a };
        return { 1.0, a / q, 1.0, 1.0, 1.0 / (a * q), 1.0 }; // (s^2 + s A / Q + 1) / (s^2 + s / (A Q) + 1)
    }

    // Bilinear transform prewarped at f0: s = K (1 - z^-1) / (1 + z^-1), K = 1 / tan(pi f0 / fs).
    // Returns b0, b1, b2, a1, a2 with a0 = 1.
    BiquadPeak::Coefficients bilinear (const Prototype& p, double f0, double fs)
    {
        const double k = 1.0 / std::tan (pi * f0 / fs), k2 = k * k;
        const double a0 = p.d2 * k2 + p.d1 * k + p.d0;
        return { (p.n2 * k2 + p.n1 * k + p.n0) / a0, 2.0 * (p.n0 - p.n2 * k2) / a0, (p.n2 * k2 - p.n1 * k + p.n0) / a0,
                 2.0 * (p.d0 - p.d2 * k2) / a0, (p.d2 * k2 - p.d1 * k + p.d0) / a0 };
    }

    // Response of the seven bands in series from their coefficients in use.
    std::complex<double> chainResponse (const VaskirinGeq7Band6& eq, double f, double fs)
    {
        std::complex<double> h = 1.0;
        for (int band = 0; band < 7; ++band)
        {
            const auto& c = eq.getBand (band).getCurrentCoefficients();
            h *= digitalResponse ({ c[0], c[1], c[2] }, { 1.0, c[3], c[4] }, f, fs);
        }
        return h;
    }
}

// Each band alone (the others at 0 dB): its single-precision coefficients against the
// prewarped bilinear transform of its analog prototype, the running equaliser against the
// response of those coefficients, and the gain at a peaking band's centre, which the design
// makes exactly 30 g - 15 dB (single-precision coefficients drift most at 192 kHz).
TEST (GraphicEqualiser, EachBandFollowsItsPrototype)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        const double centreTolerance = rate > 100000.0f ? 0.05 : 0.01;
        for (int band = 0; band < 7; ++band)
        {
            const auto& setting = VaskirinGeq7Band6::bandTable[band];
            const bool shelf = band == 6;
            for (float gain : { 0.0f, 0.2f, 0.75f, 1.0f })
            {
                VaskirinGeq7Band6 eq;
                switchOn (eq, rate, flatExcept (band, gain));
                const double gainDb = 30.0 * gain - 15.0;

                const auto expected = bilinear (prototype (shelf, gainDb, setting.q), setting.frequency, rate);
                const auto& actual = eq.getBand (band).getCurrentCoefficients();
                for (size_t i = 0; i < 5; ++i)
                {
                    EXPECT_NEAR (actual[i], expected[i], 2e-6) << "rate " << rate << " band " << band << " gain " << gain << " coefficient " << i;
                    EXPECT_EQ (actual[i], static_cast<double> (static_cast<float> (actual[i]))) << "a single-precision design, coefficient " << i;
                }

                for (double ratio : { 0.25, 0.7, 1.0, 1.5, 4.0 })
                {
                    const double f = setting.frequency * ratio;
                    const double measured = toDb (measure (eq, f, rate));
                    EXPECT_NEAR (measured, toDb (chainResponse (eq, f, rate)), 1e-4) << "rate " << rate << " band " << band << " gain " << gain << " f " << f;
                    if (! shelf && ratio == 1.0)
                    {
                        EXPECT_NEAR (measured, gainDb, centreTolerance) << "centre, rate " << rate << " band " << band;
                    }
                }
            }
        }
    }
}

TEST (GraphicEqualiser, ShelfAtGainZeroCutsTheTopByFifteenDecibels)
{
    VaskirinGeq7Band6 eq;
    switchOn (eq, 44100.0f, flatExcept (6, 0.0f));
    EXPECT_NEAR (toDb (measure (eq, 20000.0, 44100.0)), -15.0, 0.05);
    EXPECT_NEAR (toDb (measure (eq, 100.0, 44100.0)), 0.0, 0.01);
}

// At 0 dB every band is exactly the identity (b0 = 1, b1 = a1, b2 = a2), in every form.
TEST (GraphicEqualiser, AllGainsAtHalfAreTransparent)
{
    VaskirinGeq7Band6 eq;
    switchOn (eq, 48000.0f, std::vector<float> (7, 0.5f));
    for (int band = 0; band < 7; ++band)
    {
        const auto& c = eq.getBand (band).getCurrentCoefficients();
        EXPECT_EQ (c[0], 1.0) << band;
        EXPECT_EQ (c[1], c[3]) << band;
        EXPECT_EQ (c[2], c[4]) << band;
    }
    std::vector<double> left (5000), right (5000);
    std::vector<float> mono (5000);
    for (size_t n = 0; n < left.size(); ++n)
    {
        left[n] = std::sin (0.013 * static_cast<double> (n)) + 0.3 * std::sin (0.9 * static_cast<double> (n));
        right[n] = -0.5 * left[n];
        mono[n] = static_cast<float> (left[n]);
    }
    auto l = left, r = right;
    auto m = mono;
    eq.process (l.data(), r.data(), 5000);
    eq.process (m.data(), 5000);
    for (size_t n = 0; n < left.size(); ++n)
    {
        ASSERT_NEAR (l[n], left[n], 1e-12) << n;
        ASSERT_NEAR (r[n], right[n], 1e-12) << n;
        ASSERT_NEAR (m[n], mono[n], 1e-6f) << n;
    }
}

// The first computation after a reset installs at once; later ones glide over the band's ramp
// length: 1024 samples below 34050 Hz, 2048 below 68000, 4096 below 136000, else 8192.
TEST (GraphicEqualiser, BandUpdateGlidesOverTheRampLengthOfTheRateBand)
{
    const struct { float rate; int length; } cases[] = {
        { 32000.0f, 1024 }, { 34050.0f, 2048 }, { 44100.0f, 2048 }, { 48000.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 },
    };
    for (const auto& c : cases)
    {
        for (int band : { 0, 6 })
        {
            VaskirinGeq7Band6 eq;
            switchOn (eq, c.rate, std::vector<float> (7, 0.5f));
            const auto start = eq.getBand (band).getCurrentCoefficients();

            eq.setParameter (band + 1, 0.9f);
            EXPECT_EQ (eq.getBand (band).getTargetCoefficients(), start) << "setParameter alone recomputes nothing";
            eq.applyBand (band);
            const auto target = eq.getBand (band).getTargetCoefficients();
            ASSERT_NE (target, start);
            EXPECT_EQ (eq.getBand (band).getCurrentCoefficients(), start);

            std::vector<double> x (static_cast<size_t> (c.length - 1), 0.0);
            eq.process (x.data(), c.length - 1);
            const auto almost = eq.getBand (band).getCurrentCoefficients();
            eq.process (x.data(), 1);
            const auto arrived = eq.getBand (band).getCurrentCoefficients();
            eq.process (x.data(), 100);
            for (size_t i = 0; i < 5; ++i)
            {
                const double step = (target[i] - start[i]) / c.length;
                if (step == 0.0)
                    continue;
                EXPECT_NEAR (almost[i], target[i] - step, std::abs (step) * 1e-3) << c.rate << " band " << band << " coefficient " << i;
                EXPECT_NEAR (arrived[i], target[i], std::abs (step) * 1e-3) << c.rate << " band " << band << " coefficient " << i;
                EXPECT_EQ (eq.getBand (band).getCurrentCoefficients()[i], arrived[i]) << "the glide stops";
            }
        }
    }
}

// A commit with the switch on clears every band's history and installs the pending gains at
// once: afterwards the equaliser answers an impulse exactly as a new one does.
TEST (GraphicEqualiser, CommitWhileOnClearsTheHistoriesAndInstallsAtOnce)
{
    const std::vector<float> gains { 0.9f, 0.1f, 0.7f, 0.3f, 1.0f, 0.0f, 0.8f };
    VaskirinGeq7Band6 used, fresh;
    switchOn (used, 44100.0f, std::vector<float> (7, 0.2f));
    switchOn (fresh, 44100.0f, gains);

    std::vector<double> noise (3000);
    for (size_t n = 0; n < noise.size(); ++n)
        noise[n] = std::sin (0.37 * static_cast<double> (n * n % 1013));
    auto right = noise;
    used.process (noise.data(), right.data(), 3000);

    for (int band = 0; band < 7; ++band)
        used.setParameter (band + 1, gains[static_cast<size_t> (band)]);
    used.commitParameters();

    std::vector<double> a (400, 0.0), b (400, 0.0), ar (400, 0.0), br (400, 0.0);
    a[0] = b[0] = ar[0] = br[0] = 1.0;
    used.process (a.data(), ar.data(), 400);
    fresh.process (b.data(), br.data(), 400);
    EXPECT_EQ (a, b);
    EXPECT_EQ (ar, br);
}

// A band outputs silence between a coefficient reset and its next computation.
TEST (GraphicEqualiser, BandIsSilentUntilItsFirstComputation)
{
    BiquadPeak band;
    BiquadHighShelf shelf;
    EXPECT_STREQ (band.getName(), "BiquadPeak");
    EXPECT_STREQ (shelf.getName(), "BiquadHighShelf");
    double l = 1.0, r = -1.0, m = 0.5;
    band.processSample (l, r);
    shelf.processSample (m);
    EXPECT_EQ (l, 0.0);
    EXPECT_EQ (r, 0.0);
    EXPECT_EQ (m, 0.0);
}

// Indices beyond the eight parameters are ignored before anything is stored.
TEST (GraphicEqualiser, OutOfRangeParameterIndicesAreIgnored)
{
    VaskirinGeq7Band6 eq;
    eq.setParameter (8, 0.9f);
    eq.setParameter (-1, 0.9f);
    eq.setParameter (1000, 0.9f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (eq.getParameters()[i], 0.0f) << i;
    EXPECT_EQ (eq.getParameter (8), 0.0f);
    EXPECT_EQ (eq.getParameter (-1), 0.0f);
    eq.setParameter (3, 0.25f);
    EXPECT_EQ (eq.getParameter (3), 0.25f);
    EXPECT_EQ (eq.getBand (2).getGain(), 0.25f);
    EXPECT_STREQ (eq.getName(), "Vaskirin Geq 7 Band 6");
}
