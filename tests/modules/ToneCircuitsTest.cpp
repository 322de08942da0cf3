// Behaviour shared by every tone circuit: the analog polynomials against worked coefficient
// lists, the running filter against the analog response of those lists at the common rates,
// DC and Nyquist gains, start-up silence, glides and their lengths, and stability while gliding
// between any two in-range settings.

#include "ToneCircuitHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace tone_test;

namespace
{
    // A circuit at a worked-example setting, with its worked-out analog polynomials (ascending
    // powers of s, ten significant digits) and the rates at which those polynomials hold.
    struct WorkedExample
    {
        const char* label;
        std::function<CircuitHandle (float)> make;
        std::vector<double> den, num;
        std::vector<float> rates;
    };

    const std::vector<float> commonRates = { 44100.0f, 48000.0f, 96000.0f, 192000.0f };

    template <typename Circuit>
    std::function<CircuitHandle (float)> circuitAt (std::vector<float> knobs)
    {
        return [knobs] (float rate) { return configuredHandle<Circuit> (rate, knobs); };
    }

    const std::vector<WorkedExample>& workedExamples()
    {
        static const std::vector<WorkedExample> examples = {
            { "Gain1 gain 0.25", circuitAt<VaskirinGain1> ({ 0.25f }),
              { 1.0, 0.0051976, 8.1448082e-6, 3.47653031e-9, 1.45939794e-13 },
              { 0.0, 0.0, 0.0, -4.26525e-8, 0.0 }, commonRates },
            { "AFG1", circuitAt<VaskirinAFG1> ({}),
              { 1.131e-6, 3.461440147e-8, 1.34871057459204e-10, 3.339511711866e-15 },
              { 0.0, 1.577895327e-8, 3.970011882804e-12, 4.64142901266e-16 }, commonRates },
            { "Contour1 0.25", circuitAt<VaskirinContour1> ({ 0.25f }),
              { 1.35405e19, 4.232457452e16, 7.271596789e12, 317681991.4, 942.4168145 },
              { 2.42913e19, 2.37806268e16, 9.950459958e12, 673213374.2, 0.0 }, commonRates },
            { "Contour2 0.25", circuitAt<VaskirinContour2> ({ 0.25f }),
              { -47000.0, -1739.141, -17.07582194, -0.02193484014, -1.496995827e-6, -1.941880479e-11, -6.046875711e-17 },
              { 47000.0, 1503.9201, 18.24304852, 0.01803642009, 1.532042111e-6, 1.189885149e-11, 0.0 }, commonRates },
            { "Contour3 0.25", circuitAt<VaskirinContour3> ({ 0.25f }),
              { 2647750000.0, 127639063.5, 495832.9015, 71.00647285 },
              { 0.0, 35721786.38, 51165.00801, 24.26735273 }, commonRates },
            { "LowHigh1 0.25 0.75", circuitAt<VaskirinLowHigh1> ({ 0.25f, 0.75f }),
              { 4.76284e11, 3.882824401e10, 26356107.89, 3465.803542, 0.06871472933 },
              { 0.0, -1.6572e10, -27341308.0, -5966.455275, 0.0 }, commonRates },
            { "LowHigh2 0.25 0.75", circuitAt<VaskirinLowHigh2> ({ 0.25f, 0.75f }),
              { 144400.0, 40388.61301, 27.90346704, 0.002622809605 },
              { 0.0, -11077.2, -29.81159462, -0.005289689205 }, commonRates },
            { "LowHigh3 0.25 0.75", circuitAt<VaskirinLowHigh3> ({ 0.25f, 0.75f }),
              { 129000.0, 9573.76573, 3.392034003, 0.0001472438587 },
              { 0.0, -4321.944, -3.658172542, -0.0002976489196 }, commonRates },
            { "LowHighBoost3 off", circuitAt<VaskirinLowHighBoost3> ({ 0.0f, 0.0f }),
              { 3.418122e14, 6.461389005e13, 4.802465816e11, 754687029.7 },
              { -4.592652e14, -9.043524157e13, -5.525403777e11, -792760277.4 }, commonRates },
            { "LowHighBoost3 both on", circuitAt<VaskirinLowHighBoost3> ({ 1.0f, 1.0f }),
              { 3.418122e14, 1.207726946e12, 5725283751.0, 115271.7034 },
              { -4.592652e14, -5.241546972e12, -6381075041.0, -458651.4085 }, commonRates },
            { "MidLow level 0.25 frequency 1", circuitAt<VaskirinMidLow> ({ 0.25f, 1.0f }),
              { 54000.0, 1054.921788, 0.5110145874, 3.077016107e-5, 3.120545617e-11 },
              { 0.0, -1034.0, -0.2601027, -2.998690992e-5, 0.0 }, commonRates },
            // Its series resistor is 4400 ohms only below 68100 Hz.
            { "MidHigh level 0.25 frequency 1", circuitAt<VaskirinMidHigh> ({ 0.25f, 1.0f }),
              { 54000.0, 1039.363308, 0.1101749513, 1.466342012e-6, 1.387411667e-12 },
              { 0.0, -1034.0, -0.06351862, -1.306508632e-6, 0.0 }, { 44100.0f, 48000.0f } },
        };
        return examples;
    }

    void expectCoefficientsNear (const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
    {
        ASSERT_EQ (actual.size(), expected.size()) << what;
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR (actual[k], expected[k], 1e-9 * std::abs (expected[k])) << what << "[" << k << "]";
    }

    std::vector<double> whiteNoise (size_t n, unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<double> u (-1.0, 1.0);
        std::vector<double> x (n);
        for (auto& v : x) v = u (rng);
        return x;
    }
}

TEST (ToneCircuits, AnalogPolynomialsMatchWorkedExamples)
{
    for (const auto& example : workedExamples())
    {
        SCOPED_TRACE (example.label);
        const auto h = example.make (44100.0f);
        expectCoefficientsNear (h.analogDenominator(), example.den, "den");
        expectCoefficientsNear (h.analogNumerator(), example.num, "num");
    }
}

// The bilinear transform maps the analog response at W = 2 fs tan(pi f / fs) onto f. The block
// operations run with a cosine on the left and a sine on the right until every natural mode of the
// worked-out denominator has died away, so the running filter is measured, not only its coefficients.
TEST (ToneCircuits, RunningFilterMatchesAnalogResponseOfWorkedExamples)
{
    const double probes[] = { 20.0, 100.0, 500.0, 1000.0, 5000.0, 10000.0, 15000.0 };
    for (const auto& example : workedExamples())
        for (float rate : example.rates)
        {
            const double fs = rate;
            const double toleranceDb = fs < 50000.0 ? 1e-5 : 1e-3;
            auto h = example.make (rate);
            const int settle = settlingSamples (example.den, fs);
            for (double f : probes)
            {
                const auto expected = h.outputGain * analogResponse (example.num, example.den, bilinearOmega (f, fs));
                h.module->reset();
                h.module->applyParameters();
                const auto measured = measureResponse (h, f, fs, settle, 2000);
                EXPECT_NEAR (toDb (measured), toDb (expected), toleranceDb) << example.label << " at " << f << " Hz, fs " << fs;
                EXPECT_NEAR (std::arg (measured / expected), 0.0, toleranceDb * 0.12) << example.label << " at " << f << " Hz, fs " << fs;
            }
        }
}

// With the bilinear transform, 0 Hz maps onto s = 0 and the Nyquist frequency onto s = infinity.
// Poles close to z = 1 make the gain at 0 Hz sensitive to the rounding of the coefficients, more
// so at high rates: the tolerance there is that of the response test (1e-4 dB is about 1.2e-5).
TEST (ToneCircuits, DcAndNyquistGainsAreThoseOfThePolynomialEnds)
{
    for (const auto& example : workedExamples())
        for (float rate : example.rates)
        {
            const double dcTolerance = rate < 50000.0f ? 1e-5 : 1e-4;
            const auto h = example.make (rate);
            const size_t n = example.den.size() - 1;
            const double dc = h.outputGain * example.num[0] / example.den[0];
            const double nyquist = h.outputGain * example.num[n] / example.den[n];
            const auto dcDigital = installedResponse (h, 0.0, rate);
            const auto nyquistDigital = installedResponse (h, 0.5 * rate, rate);
            EXPECT_NEAR (dcDigital.real(), dc, dcTolerance * (1.0 + std::abs (dc))) << example.label << ", fs " << rate;
            EXPECT_NEAR (nyquistDigital.real(), nyquist, 1e-6 * (1e-3 + std::abs (nyquist))) << example.label << ", fs " << rate;
        }
}

// Typed over every circuit ---------------------------------------------------------------------

template <typename Circuit>
class EveryToneCircuit : public ::testing::Test
{
protected:
    static std::vector<float> knobsAt (float v) { return std::vector<float> (static_cast<size_t> (Knobs<Circuit>::count), v); }
};

using AllCircuits = ::testing::Types<VaskirinGain1, VaskirinAFG1, VaskirinContour1, VaskirinContour2, VaskirinContour3,
                                     VaskirinLowHigh1, VaskirinLowHigh2, VaskirinLowHigh3, VaskirinLowHighBoost3,
                                     VaskirinMidLow, VaskirinMidHigh>;
TYPED_TEST_SUITE (EveryToneCircuit, AllCircuits);

TYPED_TEST (EveryToneCircuit, SilentUntilFirstApplyAndAgainAfterReset)
{
    auto c = std::make_shared<TypeParam>();
    auto h = makeHandle (c);
    auto l = whiteNoise (256, 1), r = whiteNoise (256, 2);
    h.processStereo (l.data(), r.data(), 256);
    for (size_t i = 0; i < 256; ++i)
        ASSERT_TRUE (l[i] == 0.0 && r[i] == 0.0) << i;

    Knobs<TypeParam>::set (*c, this->knobsAt (0.7f).data());
    c->applyParameters();
    const auto installedA = h.currentA(), installedB = h.currentB();
    l = whiteNoise (256, 1);
    h.processMono (l.data(), 256);
    EXPECT_EQ (h.currentA(), installedA) << "the first change installs at once";
    EXPECT_EQ (h.currentB(), installedB);
    EXPECT_NE (l[100], 0.0);

    c->reset();
    l = whiteNoise (256, 3);
    h.processMono (l.data(), 256);
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ (l[i], 0.0) << i;
}

// Mono continues the first channel; the stereo channels are independent; the float forms are the
// double forms narrowed; splitting a block changes nothing.
TYPED_TEST (EveryToneCircuit, ProcessFormsAgree)
{
    const size_t n = 6000;
    const auto x = whiteNoise (n, 7);
    auto stereo = configuredHandle<TypeParam> (48000.0f, this->knobsAt (0.0f));
    auto mono = configuredHandle<TypeParam> (48000.0f, this->knobsAt (0.0f));
    auto chunked = configuredHandle<TypeParam> (48000.0f, this->knobsAt (0.0f));
    auto floats = configuredHandle<TypeParam> (48000.0f, this->knobsAt (0.0f));
    for (auto* h : { &stereo, &mono, &chunked, &floats })
    {
        Knobs<TypeParam>::set (*std::static_pointer_cast<TypeParam> (h->module), this->knobsAt (0.9f).data());
        h->module->applyParameters(); // glide while processing
    }

    auto l = x, r = x, m = x, chunk = x, chunkRight = x;
    std::vector<float> lf (x.begin(), x.end()), rf (n, 0.0f);
    stereo.processStereo (l.data(), r.data(), static_cast<int> (n));
    mono.processMono (m.data(), static_cast<int> (n));
    floats.processStereoFloat (lf.data(), rf.data(), static_cast<int> (n));
    size_t done = 0;
    for (int size : { 1, 7, 128, 4096, 1, 7, 128, 4096 })
    {
        const int count = static_cast<int> (std::min<size_t> (static_cast<size_t> (size), n - done));
        chunked.processStereo (chunk.data() + done, chunkRight.data() + done, count);
        done += static_cast<size_t> (count);
    }
    chunked.processStereo (chunk.data() + done, chunkRight.data() + done, static_cast<int> (n - done));

    for (size_t i = 0; i < n; ++i)
    {
        ASSERT_EQ (l[i], m[i]) << i;
        ASSERT_EQ (r[i], l[i]) << i;
        ASSERT_EQ (chunk[i], l[i]) << i;
        ASSERT_EQ (rf[i], 0.0f) << i;
        ASSERT_NEAR (lf[i], l[i], 1e-6 * (1.0 + std::abs (l[i]))) << i;
    }
}

// Circuits with knobs glide between settings ----------------------------------------------------

template <typename Circuit>
class GlidingToneCircuit : public EveryToneCircuit<Circuit>
{
protected:
    // The corners of the knob range, its centre and a few settings inside.
    static std::vector<std::vector<float>> inRangeSettings()
    {
        const int k = Knobs<Circuit>::count;
        std::vector<std::vector<float>> settings;
        for (int corner = 0; corner < (1 << k); ++corner)
        {
            std::vector<float> s;
            for (int i = 0; i < k; ++i)
                s.push_back ((corner >> i) & 1 ? 1.0f : 0.0f);
            settings.push_back (s);
        }
        settings.push_back (std::vector<float> (static_cast<size_t> (k), 0.5f));
        std::mt19937 rng (99);
        std::uniform_real_distribution<float> u (0.0f, 1.0f);
        for (int j = 0; j < 3; ++j)
        {
            std::vector<float> s;
            for (int i = 0; i < k; ++i) s.push_back (u (rng));
            settings.push_back (s);
        }
        return settings;
    }
};

using CircuitsWithKnobs = ::testing::Types<VaskirinGain1, VaskirinContour1, VaskirinContour2, VaskirinContour3,
                                           VaskirinLowHigh1, VaskirinLowHigh2, VaskirinLowHigh3, VaskirinLowHighBoost3,
                                           VaskirinMidLow, VaskirinMidHigh>;
TYPED_TEST_SUITE (GlidingToneCircuit, CircuitsWithKnobs);

// A later change glides linearly over the band's ramp length, one step per processed sample (a
// stereo pair counts once), and lands on the coefficients a fresh circuit installs at once.
TYPED_TEST (GlidingToneCircuit, GlideTakesTheBandsRampLengthWithoutSteps)
{
    const struct { float rate; int length; } bands[] = { { 32000.0f, 1024 }, { 44100.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } };
    const auto coefficients = [] (const CircuitHandle& h) {
        auto all = h.currentA();
        const auto b = h.currentB();
        all.insert (all.end(), b.begin(), b.end());
        return all;
    };
    for (const auto band : bands)
    {
        SCOPED_TRACE (band.rate);
        auto c = configured<TypeParam> (band.rate, this->knobsAt (0.0f));
        auto h = makeHandle (c);
        const auto start = coefficients (h);
        const auto target = coefficients (configuredHandle<TypeParam> (band.rate, this->knobsAt (0.8f)));
        Knobs<TypeParam>::set (*c, this->knobsAt (0.8f).data());
        c->applyParameters();
        EXPECT_EQ (coefficients (h), start) << "no jump on a later change";

        double l = 0.0, r = 0.0, offLine = 0.0, leftToGo = 0.0;
        for (int step = 1; step <= band.length; ++step)
        {
            if (step % 2 == 0) h.processStereo (&l, &r, 1);
            else               h.processMono (&l, 1);
            const auto now = coefficients (h);
            const double fraction = static_cast<double> (step) / band.length;
            for (size_t k = 0; k < now.size(); ++k)
            {
                const double line = start[k] + fraction * (target[k] - start[k]);
                offLine = std::max (offLine, std::abs (now[k] - line) / (std::abs (start[k]) + std::abs (target[k]) + 1e-300));
                if (step == band.length - 1)
                    leftToGo = std::max (leftToGo, std::abs (target[k] - now[k]));
            }
        }
        EXPECT_GT (leftToGo, 0.0) << "still gliding one step before the end";
        EXPECT_LT (offLine, 1e-10) << "the glide follows a straight line";
        const auto landed = coefficients (h);
        for (size_t k = 0; k < target.size(); ++k)
            EXPECT_NEAR (landed[k], target[k], 1e-12 * (1.0 + std::abs (target[k])));
        h.processMono (&l, 1);
        EXPECT_EQ (coefficients (h), landed) << "the glide has ended";
    }
}

// Each circuit is stable for knob values in 0..1 (outside it some settings put a pole in the right
// half plane; the processor clamps every parameter). Linear glides between two stable digital
// filters are not stable by construction, so every pair of in-range settings is glided both ways
// with full-scale noise at every rate band.
TYPED_TEST (GlidingToneCircuit, GlidingBetweenInRangeSettingsStaysBounded)
{
    const auto settings = this->inRangeSettings();
    for (float rate : commonRates)
        for (size_t from = 0; from < settings.size(); ++from)
            for (size_t to = 0; to < settings.size(); ++to)
            {
                if (from == to) continue;
                auto c = configured<TypeParam> (rate, settings[from]);
                auto h = makeHandle (c);
                Knobs<TypeParam>::set (*c, settings[to].data());
                c->applyParameters();
                const int length = RateBands::rampLength (rate);
                auto l = whiteNoise (static_cast<size_t> (3 * length), static_cast<unsigned> (from * 31 + to));
                auto r = l;
                h.processStereo (l.data(), r.data(), 3 * length);
                double peak = 0.0;
                for (double v : l) peak = std::max (peak, std::abs (v));
                ASSERT_TRUE (std::isfinite (peak) && peak < 1000.0)
                    << "fs " << rate << ", setting " << from << " -> " << to << ", peak " << peak;
            }
}
