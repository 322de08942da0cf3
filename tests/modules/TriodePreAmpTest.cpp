// The triode stage: limiter knee, cube root and the closed-form plate solution against
// independent oracles, the operating point, the small-signal response of the linearised circuit,
// grid conduction, the input noise's spread and repeatability, and block-size independence.

#include "modules/NoiseSource15.h"
#include "modules/TriodeCircuit.h"
#include "modules/VaskirinPreAmp1.h"
#include "modules/VaskirinPreAmp41.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

using namespace testing_support;

namespace
{
    constexpr double mu = 10.046435;

    double plateLawFactor (double gridToCathode) { return 2.276e-12 * std::exp (1.7949425 * gridToCathode) + 2.263e-15; }

    // Root of g(A) (A + mu x)^3 - B (C - x) by bisection: the left side rises monotonically in x.
    double bisectPlateVoltage (double a, double b, double c)
    {
        const double g = plateLawFactor (a);
        double lo = -1e4, hi = 1e4;
        for (int i = 0; i < 200; ++i)
        {
            const double mid = 0.5 * (lo + hi);
            const double t = a + mu * mid;
            (g * t * t * t - b * (c - mid) > 0.0 ? hi : lo) = mid;
        }
        return 0.5 * (lo + hi);
    }

    std::vector<double> sine (int n, double amplitude, double frequency, double rate)
    {
        std::vector<double> x (static_cast<size_t> (n));
        for (int i = 0; i < n; ++i)
            x[static_cast<size_t> (i)] = amplitude * std::sin (2.0 * pi * frequency * i / rate);
        return x;
    }

    double peak (const std::vector<double>& x, size_t from)
    {
        double m = 0.0;
        for (size_t i = from; i < x.size(); ++i)
            m = std::max (m, std::abs (x[i]));
        return m;
    }

    // As the amplifier prepares its preamp: rate, reset, gain, apply (the gain jumps).
    template <typename PreAmp>
    void prepare (PreAmp& p, float rate, float gain)
    {
        p.setSampleRate (rate);
        p.reset();
        p.setParameter (0, gain);
        p.applyParameters();
    }

    // Small-signal gain at 1 kHz in the state that `history` leaves: two identical preamps run
    // the same history, then one gets silence and the other a small sine; their difference is
    // the linear response alone (transients and noise cancel).
    template <typename PreAmp>
    double smallSignalGainAfter (const std::vector<double>& history)
    {
        PreAmp quiet, probed;
        prepare (quiet, 44100.0f, 1.0f);
        prepare (probed, 44100.0f, 1.0f);
        auto h1 = history, h2 = history;
        quiet.process (h1.data(), static_cast<int> (h1.size()));
        probed.process (h2.data(), static_cast<int> (h2.size()));

        std::vector<double> silence (882, 0.0);
        auto probe = sine (882, 1e-4, 1000.0, 44100.0);
        quiet.process (silence.data(), 882);
        probed.process (probe.data(), 882);
        double inPhase = 0.0, quadrature = 0.0;
        for (int n = 441; n < 882; ++n)
        {
            const double d = probe[static_cast<size_t> (n)] - silence[static_cast<size_t> (n)];
            inPhase += d * std::sin (2.0 * pi * 1000.0 * n / 44100.0);
            quadrature += d * std::cos (2.0 * pi * 1000.0 * n / 44100.0);
        }
        return std::hypot (inPhase, quadrature) * 2.0 / 441.0 / 1e-4;
    }

    // Small-signal response from the limiter's output v to the output network's state, from the
    // circuit's difference equations linearised at the rest point and taken to the z-domain:
    //   input network   Vg = T fs 2 R2 C1 S (1 - z^-1) / (1 - (1 - 2 T S) z^-1) v,  S = 1 / (2 C1 (R1 + R2))
    //   plate           dIp = gm (Vg - Vk) + gp Vpk = -B (Vk + Vpk)
    //   cathode         Vk = kc z^-2 / (1 - (1 - kc) z^-1) Rk dIp,  kc = T / (Rk Ck): the low-pass takes
    //                   the previous sample's target and its output is used one sample later
    //   output network  (1 - z^-1) / (1 - (1 - kd) z^-1) Vp,  kd = T / (R4 C2),  Vp = Vpk + Vk
    // `cathodeDelay` is the power of z^-1 in the cathode path.
    std::complex<double> linearisedStageResponse (double f, double fs, int cathodeDelay = 2)
    {
        const double b = 1.0 / 100000.0, vb = 300.0, rk = 1500.0, r1 = 100000.0, r2 = 1000000.0, r4 = 1000000.0;
        const double c1 = static_cast<double> (1e-8f), c2 = static_cast<double> (1e-8f), ck = static_cast<double> (6e-5f);

        // Rest point: the grid at 0 V, the cathode where Rk times the plate current puts it.
        double lo = 0.0, hi = 5.0;
        for (int i = 0; i < 200; ++i)
        {
            const double vk = 0.5 * (lo + hi);
            (vk - rk * b * (vb - vk - bisectPlateVoltage (-vk, b, vb - vk)) > 0.0 ? hi : lo) = vk;
        }
        const double vk = 0.5 * (lo + hi), a = -vk;
        const double t = a + mu * bisectPlateVoltage (a, b, vb - vk);
        const double g = plateLawFactor (a);
        const double gm = 1.7949425 * 2.276e-12 * std::exp (1.7949425 * a) * t * t * t + 3.0 * g * t * t;
        const double gp = 3.0 * mu * g * t * t;

        using Complex = std::complex<double>;
        const double period = static_cast<double> (1.0f / static_cast<float> (fs));
        const Complex zInv = std::polar (1.0, -2.0 * pi * f / fs);
        const double s = 1.0 / (2.0 * c1 * (r1 + r2));
        const Complex grid = period * fs * 2.0 * r2 * c1 * s * (1.0 - zInv) / (1.0 - (1.0 - 2.0 * period * s) * zInv);
        const double kc = period / (rk * ck), kd = period / (r4 * c2);
        const Complex cathodeLowPass = kc * std::pow (zInv, cathodeDelay) / (1.0 - (1.0 - kc) * zInv);
        const Complex cathode = cathodeLowPass * rk * b * gm / (gp + b) / (1.0 + cathodeLowPass * rk * b * (gp + gm) / (gp + b));
        const Complex plate = ((gm + gp) * cathode - gm) / (gp + b);
        return grid * plate * (1.0 - zInv) / (1.0 - (1.0 - kd) * zInv);
    }

    // Response of a preamp to a small cosine/sine pair once settled, measured against a twin that
    // runs silence: the noise and the start-up transient cancel in the difference.
    template <typename PreAmp>
    std::complex<double> measuredSmallSignalResponse (double f, float rate, float gain, double amplitude)
    {
        PreAmp quiet, probed;
        prepare (quiet, rate, gain);
        prepare (probed, rate, gain);
        const double fs = rate, w = 2.0 * pi * f / fs;
        const int rest = static_cast<int> (rate), settle = 2 * static_cast<int> (rate), measure = static_cast<int> (rate);
        std::complex<double> sum = 0.0;
        for (int n = -rest; n < settle + measure; ++n)
        {
            double l = n < 0 ? 0.0 : amplitude * std::cos (w * n), r = n < 0 ? 0.0 : amplitude * std::sin (w * n);
            double ql = 0.0, qr = 0.0;
            probed.process (&l, &r, 1);
            quiet.process (&ql, &qr, 1);
            if (n >= settle)
                sum += std::complex<double> (l - ql, r - qr) * std::polar (1.0, -w * n);
        }
        return sum / (measure * amplitude);
    }
}

TEST (PreAmpNoise, FifteenBitSourceGivesUniformNoiseOfAboutOneMillionth)
{
    // Four periods' worth of draws: the integers cover 0..32767, the noise spans +-1e-6 with a
    // mean of 0 (a uniform spread of 2e-6 has a standard deviation of 5.8e-7).
    NoiseSource15 integers, noise;
    int lowest = 32767, highest = 0;
    double smallest = 1.0, largest = -1.0, sum = 0.0, sumOfSquares = 0.0;
    const int draws = 4 * 32768;
    for (int i = 0; i < draws; ++i)
    {
        const int r = integers.next();
        lowest = std::min (lowest, r);
        highest = std::max (highest, r);
        const double n = noise.nextInputNoise();
        smallest = std::min (smallest, n);
        largest = std::max (largest, n);
        sum += n;
        sumOfSquares += n * n;
    }
    EXPECT_EQ (lowest, 0);
    EXPECT_EQ (highest, 32767);
    EXPECT_NEAR (smallest, -1e-6, 1e-9);
    EXPECT_NEAR (largest, 1e-6, 1e-9);
    EXPECT_NEAR (sum / draws, 0.0, 1e-8);
    EXPECT_NEAR (std::sqrt (sumOfSquares / draws), 1e-6 / std::sqrt (3.0), 1e-8);

    // Each preamp owns its source: a fresh one repeats the sequence, and restart rewinds it.
    NoiseSource15 again;
    const double first = again.nextInputNoise();
    again.nextInputNoise();
    again.restart();
    EXPECT_EQ (again.nextInputNoise(), first);
}

TEST (TriodeMath, SoftLimitIsLinearThenAQuadraticKneeInDecibelsThenHeldAtFifty)
{
    EXPECT_EQ (softLimit (44.56256103515625), 44.56256103515625);
    EXPECT_EQ (softLimit (-10.0), -10.0);
    EXPECT_NEAR (softLimit (56.1009368896484), 50.0, 1e-12);
    EXPECT_NEAR (softLimit (-100.0), -50.0, 1e-12);
    EXPECT_NEAR (softLimit (1e6), 50.0, 1e-9);

    // Across the knee the output level in dB is d - (d - (L - 1))^2 / 4, L = 20 log10 50:
    // slope 1 at the knee's start, 0 at its end.
    const double limitDb = toDb (50.0);
    double previous = softLimit (44.5);
    for (double a = 44.5; a <= 56.2; a += 0.001)
    {
        const double y = softLimit (a);
        ASSERT_LT (std::abs (y - previous), 0.002) << "continuous at " << a;
        // The single-precision knee bounds let the knee overshoot 50 by 3e-6 just before its end.
        ASSERT_GE (y, previous * (1.0 - 1e-7)) << "monotonic at " << a;
        ASSERT_EQ (softLimit (-a), -y) << "odd at " << a;
        const double d = toDb (a);
        if (d > limitDb - 1.0 && d < limitDb + 1.0)
        {
            ASSERT_NEAR (toDb (y), d - (d - limitDb + 1.0) * (d - limitDb + 1.0) / 4.0, 1e-6) << a;
        }
        previous = y;
    }
}

TEST (TriodeMath, CubeRootKeepsTheSign)
{
    struct Case { double x, root; };
    for (const Case c : { Case { -8.0, -2.0 }, Case { 0.0, 0.0 }, Case { 27.0, 3.0 }, Case { 1e-9, 1e-3 }, Case { -0.125, -0.5 } })
        EXPECT_NEAR (cubeRoot (c.x), c.root, 1e-14 * std::max (1.0, std::abs (c.root))) << c.x;
}

TEST (TriodeMath, ClosedFormSolutionAgreesWithBisectionOverTheGridRange)
{
    // Cut-off to the operating region (grid negative) to strong grid conduction. With the grid
    // far positive the plate-law factor grows like exp(1.79 A) and the closed form keeps about
    // five significant digits of the small plate voltage, well below anything audible.
    for (double c : { 150.0, 250.0, 298.43836, 300.0 })
        for (double a = -60.0; a <= 50.0; a += 0.0625)
        {
            const double expected = bisectPlateVoltage (a, 1e-5, c);
            const double got = solveTriodeCurrent (a, 1e-5, c, mu, mu * mu, mu * mu * mu);
            const double tolerance = a <= 0.0 ? 1e-12 * std::max (1.0, std::abs (expected)) : 1e-4;
            ASSERT_NEAR (got, expected, tolerance) << "A " << a << " C " << c;
        }
}

TEST (TriodeMath, OperatingPointReproducesItself)
{
    const double vk = 1.56164;
    const double vpk = solveTriodeCurrent (-vk, 1.0 / 100000.0, 300.0 - vk, mu, mu * mu, mu * mu * mu);
    EXPECT_NEAR (vpk, 194.33, 0.005);
    EXPECT_NEAR (vpk + vk, 195.891, 0.001);
    EXPECT_NEAR ((300.0 - vk - vpk) / 100000.0 * 1500.0, 1.5616, 0.0001);
}

template <typename PreAmp>
class TriodePreAmp : public ::testing::Test {};
using TriodePreAmps = ::testing::Types<VaskirinPreAmp1, VaskirinPreAmp41>;
TYPED_TEST_SUITE (TriodePreAmp, TriodePreAmps);

TYPED_TEST (TriodePreAmp, SilenceRestsAtTheOperatingPointWithOnlyNoiseOut)
{
    TypeParam p;
    prepare (p, 44100.0f, 1.0f);
    std::vector<double> x (88200, 0.0);
    p.process (x.data(), static_cast<int> (x.size()));

    const auto& s = p.getCircuit().channel1;
    EXPECT_NEAR (s.cathodeVoltage, 1.5616, 2e-4);
    EXPECT_NEAR (s.previousPlateVoltage, 195.891, 2e-3);
    // After the start-up transient only the amplified +-1e-6 input noise is left.
    EXPECT_LT (peak (x, 22050), 1e-5);
    EXPECT_GT (peak (x, 22050), 1e-7) << "the noise is there";
}

TYPED_TEST (TriodePreAmp, SmallSignalGainEqualsTheLinearisedCircuit)
{
    // Linearise the plate law at the operating point: transconductance gm = dIp/dVgk, plate
    // conductance dIp/dVpk, voltage gain -gm (Rp || rp); the input network passes R2 / (R1 + R2)
    // and at 1 kHz the cathode is fully bypassed and both couplings are transparent.
    const double vk = 1.5616, a = -vk, b = 1e-5;
    const double x = bisectPlateVoltage (a, b, 300.0 - vk);
    const double t = a + mu * x;
    const double g = plateLawFactor (a);
    const double gm = 1.7949425 * 2.276e-12 * std::exp (1.7949425 * a) * t * t * t + 3.0 * g * t * t;
    const double plateConductance = 3.0 * mu * g * t * t;
    const double stageGain = -gm / (b + plateConductance) * (1000000.0 / 1100000.0);

    const bool valve = std::is_same_v<TypeParam, VaskirinPreAmp1>;
    const double expected = valve ? 3.125 * 0.5 * stageGain * -0.0268 : 5.0 * stageGain * -0.01;

    TypeParam p;
    prepare (p, 44100.0f, 0.5f);
    const double amplitude = 1e-3;
    auto y = sine (44100, amplitude, 1000.0, 44100.0);
    p.process (y.data(), static_cast<int> (y.size()));

    // Correlate with the input: the gain and its polarity (two inversions: in phase).
    double inPhase = 0.0, quadrature = 0.0;
    for (int n = 22050; n < 44100; ++n)
    {
        inPhase += y[static_cast<size_t> (n)] * std::sin (2.0 * pi * 1000.0 * n / 44100.0);
        quadrature += y[static_cast<size_t> (n)] * std::cos (2.0 * pi * 1000.0 * n / 44100.0);
    }
    const double measured = std::hypot (inPhase, quadrature) * 2.0 / 22050.0 / amplitude;
    EXPECT_GT (expected, 0.0);
    EXPECT_NEAR (measured, expected, 0.01 * expected);
    EXPECT_GT (inPhase, 0.0);
}

TYPED_TEST (TriodePreAmp, LowFrequencyResponseIsTheLinearisedCircuitWithTheCathodeOneSampleLate)
{
    // The coupling networks and the cathode's feedback shape the low end. A cathode fed back in
    // the same sample would be 2e-4 off at these frequencies, a wrong time constant far more.
    const bool valve = std::is_same_v<TypeParam, VaskirinPreAmp1>;
    const double drive = valve ? 3.125 * static_cast<double> (0.8f) : 5.0, scale = valve ? -0.0268 : -0.01;
    for (double f : { 5.0, 20.0, 200.0 })
    {
        const auto expected = drive * scale * linearisedStageResponse (f, 44100.0);
        const auto measured = measuredSmallSignalResponse<TypeParam> (f, 44100.0f, 0.8f, 1e-3);
        EXPECT_LT (std::abs (measured / expected - 1.0), 2e-5) << f << " Hz";
        EXPECT_GT (std::abs (linearisedStageResponse (f, 44100.0, 1) / linearisedStageResponse (f, 44100.0) - 1.0), 1e-4)
            << "the oracle tells the cathode's delay apart at " << f << " Hz";
    }
}

TYPED_TEST (TriodePreAmp, GridConductionRaisesTheCathodeAndLowersTheGain)
{
    // Half a second of heavy drive against half a second of silence.
    TypeParam driven;
    prepare (driven, 44100.0f, 1.0f);
    auto x = sine (22050, 20.0, 100.0, 44100.0);
    driven.process (x.data(), 22050);
    for (double v : x)
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_GT (driven.getCircuit().channel1.cathodeVoltage, 2.0);

    const double afterDrive = smallSignalGainAfter<TypeParam> (sine (22050, 20.0, 100.0, 44100.0));
    const double atRest = smallSignalGainAfter<TypeParam> (std::vector<double> (22050, 0.0));
    EXPECT_LT (afterDrive, 0.8 * atRest);
}

TYPED_TEST (TriodePreAmp, OutputRepeatsAndDoesNotDependOnBlockSize)
{
    auto render = [] (int blockSize, bool resetFirst) {
        TypeParam p;
        prepare (p, 48000.0f, 0.7f);
        auto l = sine (4800, 3.0, 110.0, 48000.0), r = sine (4800, 1.0, 330.0, 48000.0);
        if (resetFirst)
        {
            p.process (r.data(), 100);
            p.reset();
            p.applyParameters();
            r = sine (4800, 1.0, 330.0, 48000.0);
        }
        for (int start = 0; start < 4800; start += blockSize)
        {
            const int n = std::min (blockSize, 4800 - start);
            p.process (l.data() + start, r.data() + start, n);
        }
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };
    const auto reference = render (4800, false);
    for (int blockSize : { 1, 7, 128 })
        EXPECT_EQ (render (blockSize, false), reference) << blockSize;
    EXPECT_EQ (render (4800, true), reference) << "reset restarts the noise and the circuit";

    // The float form computes the same, rounded at the buffer.
    TypeParam p;
    prepare (p, 48000.0f, 0.7f);
    std::vector<float> lf (4800), rf (4800);
    const auto l = sine (4800, 3.0, 110.0, 48000.0), r = sine (4800, 1.0, 330.0, 48000.0);
    std::transform (l.begin(), l.end(), lf.begin(), [] (double v) { return static_cast<float> (v); });
    std::transform (r.begin(), r.end(), rf.begin(), [] (double v) { return static_cast<float> (v); });
    p.process (lf.data(), rf.data(), 4800);
    for (size_t i = 0; i < 4800; ++i)
        ASSERT_NEAR (lf[i], reference[i], 1e-5) << i;
}

TEST (TriodePreAmp1, GainZeroSilencesTheInputAndTheRampStartsAtOnce)
{
    auto render = [] (double amplitude, float gain) {
        VaskirinPreAmp1 p;
        prepare (p, 44100.0f, gain);
        auto x = sine (2000, amplitude, 200.0, 44100.0);
        p.process (x.data(), 2000);
        return x;
    };
    EXPECT_EQ (render (5.0, 0.0f), render (0.0, 0.0f)) << "gain 0: the input never reaches the grid";
    EXPECT_NE (render (5.0, 1.0f), render (0.0, 1.0f));

    VaskirinPreAmp1 fresh;
    fresh.setParameter (0, 1.0f);
    EXPECT_EQ (fresh.getInputGain().getCurrentGain(), 0.0) << "silent until applyParameters";
    fresh.applyParameters();
    EXPECT_EQ (fresh.getInputGain().getCurrentGain(), 1.0);
    EXPECT_EQ (fresh.getParameter (0), 1.0f);
    EXPECT_STREQ (fresh.getName(), "Vaskirin Pre Amp 1");
}

TEST (TriodePreAmp41, GainParameterIsStoredButChangesNothing)
{
    auto render = [] (float gain) {
        VaskirinPreAmp41 p;
        p.setSampleRate (44100.0f);
        p.setParameter (0, gain);
        p.setParameter (1, 0.9f);
        p.applyParameters();
        auto x = sine (1000, 2.0, 200.0, 44100.0);
        p.process (x.data(), 1000);
        return x;
    };
    EXPECT_EQ (render (0.0f), render (1.0f));
    VaskirinPreAmp41 p;
    p.setParameter (0, 0.6f);
    EXPECT_EQ (p.getParameter (0), 0.6f);
    EXPECT_EQ (p.getGain(), 0.6f);
    EXPECT_STREQ (p.getName(), "Vaskirin Pre Amp 41");
}
