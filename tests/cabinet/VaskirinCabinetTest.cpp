// The cabinet: decoding of its choices, selection and polarity, the band steps from the stored
// rate to every host rate, the stereo and mono mixes, which channels take part, the rebuild
// request, and the response the convolution finally plays.

#include "cabinet/StoredImpulses.h"
#include "cabinet/VaskirinCabinet.h"
#include "dsp/ChebyFilter.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

using namespace testing_support;
using M = VaskirinCabinet::Member;

namespace
{
    constexpr int n = StoredImpulseLayout::tableLength;

    // The factory settings of the 24 members.
    void setFactoryDefaults (VaskirinCabinet& c)
    {
        const float values[25] = { 0.0f, 0.0f, 1.0f, 2.0f / 3.0f, 0.2f, 0.0f, 0.0f, 0.1094f, 0.2343f, 0.5f, 0.4374f, 0.0f, 0.0f,
                                   1.0f, 2.0f / 3.0f, 0.4f, 0.0f, 0.0f, 0.85155f, 0.2811f, 0.5f, 0.6562f, 0.0f, 0.0f, 0.60004f };
        for (int m = 1; m < 25; ++m)
            c.setMember (m, values[m]);
    }

    // A cabinet prepared for a rate, with the factory settings.
    struct Cabinet
    {
        VaskirinCabinet c;

        explicit Cabinet (float rate)
        {
            c.setSampleRate (rate);
            c.reset();
            setFactoryDefaults (c);
        }

        std::vector<double> left() { return { c.getStagedLeft(), c.getStagedLeft() + n }; }
        std::vector<double> right() { return { c.getStagedRight(), c.getStagedRight() + n }; }
        std::vector<double> selectedA() const { return { c.getSelectedResponseA(), c.getSelectedResponseA() + n }; }
        std::vector<double> selectedB() const { return { c.getSelectedResponseB(), c.getSelectedResponseB() + n }; }
    };

    std::vector<double> table (int index) { return { StoredImpulses::table (index).samples, StoredImpulses::table (index).samples + n }; }

    // Frequency response of a sequence taken as sampled at `rate`, by direct summation.
    std::complex<double> responseAt (const std::vector<double>& h, double rate, double f)
    {
        std::complex<double> sum (0.0, 0.0);
        for (size_t i = 0; i < h.size(); ++i)
            sum += h[i] * std::polar (1.0, -2.0 * pi * f * static_cast<double> (i) / rate);
        return sum;
    }

    double levelDb (const std::vector<double>& h, double rate)
    {
        double sum = 0.0;
        int count = 0;
        for (double f = 60.0; f <= 5000.0; f *= std::pow (2.0, 1.0 / 6.0), ++count)
            sum += std::norm (responseAt (h, rate, f));
        return 10.0 * std::log10 (sum / count);
    }

    bool allZero (const std::vector<double>& v, size_t from = 0)
    {
        return std::all_of (v.begin() + static_cast<long> (from), v.end(), [] (double x) { return x == 0.0; });
    }
}

TEST (VaskirinCabinet, ConstructedSilentWithNameAndEmptyParameters)
{
    VaskirinCabinet c;
    EXPECT_STREQ (c.getName(), "Vaskirin Cabinet");
    ASSERT_EQ (c.getNumParameters(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (c.getParameter (i), 0.0f);

    std::vector<float> l (300, 1.0f), r (300, -1.0f);
    c.process (l.data(), r.data(), 300);
    EXPECT_TRUE (std::all_of (l.begin(), l.end(), [] (float x) { return x == 0.0f; }));
    EXPECT_TRUE (std::all_of (r.begin(), r.end(), [] (float x) { return x == 0.0f; }));

    // The double forms do nothing.
    std::vector<double> d (16, 0.5);
    c.process (d.data(), d.data(), 16);
    c.process (d.data(), 16);
    EXPECT_TRUE (std::all_of (d.begin(), d.end(), [] (double x) { return x == 0.5; }));
}

TEST (VaskirinCabinet, ParameterArrayAndMembersAreSeparateStores)
{
    // A member setter reaches the member only (host threads call it at once; the plain array
    // would be a race), setParameter the array only; the build reads the members.
    VaskirinCabinet c;
    c.setMember (M::cabTypeA, 1.0f);
    EXPECT_EQ (c.getMember (M::cabTypeA), 1.0f);
    EXPECT_EQ (c.getParameter (M::cabTypeA), 0.0f);

    c.setParameter (M::cabTypeA, 0.5f);
    EXPECT_EQ (c.getParameter (M::cabTypeA), 0.5f);
    EXPECT_EQ (c.getMember (M::cabTypeA), 1.0f);

    // Indices outside the array are ignored and read as 0.
    c.setParameter (-1, 3.0f);
    c.setParameter (25, 3.0f);
    c.setMember (0, 3.0f);
    c.setMember (25, 3.0f);
    EXPECT_EQ (c.getParameter (-1), 0.0f);
    EXPECT_EQ (c.getParameter (25), 0.0f);
    EXPECT_EQ (c.getParameter (0), 0.0f);
}

TEST (VaskirinCabinet, ChoicesDecodeInSinglePrecision)
{
    // In double precision 3 x (2/3) + 1 and 5 x 0.2 + 1 round up past the integer, and the
    // factory cabinet and microphones would shift by one; so would 2/3 rounded by a host.
    struct Case { float cabType, micType, angle; int16_t key; };
    const Case cases[] = {
        { 2.0f / 3.0f, 0.2f, 0.0f, 321 }, { 2.0f / 3.0f, 0.4f, 0.0f, 331 }, { 1.0f / 3.0f, 0.6f, 0.0f, 241 },
        { 1.0f, 0.8f, 1.0f, 452 },        { 1.0f, 1.0f, 0.0f, 461 },        { 1.0f / 3.0f, 0.0f, 0.5f, 212 },
        // Thirds as a host keeps them in text (six significant digits) read as the same items;
        // a value clearly between two items still selects the upper one.
        { 0.666667f, 0.2f, 0.0f, 321 },   { 0.333333f, 0.6f, 0.0f, 241 },   { 0.67f, 0.2f, 0.0f, 421 },
        { 1.5f, 0.2f, 0.0f, 211 }, // cabinet 6 is not in the table: key 211's tables
        { std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.0f, 211 },
    };
    for (const Case& k : cases)
    {
        Cabinet cab (44100.0f);
        cab.c.setCabTypeA (k.cabType);
        cab.c.setMicTypeA (k.micType);
        cab.c.setMicAngleA (k.angle);
        cab.c.setMicAxisA (0.5f);      // the cap column
        cab.c.setMicDistanceA (0.0f);  // the near row
        cab.c.applyParameters();
        const int expected = StoredImpulses::tablesForKey (k.key, StoredImpulses::Family::rate88200)[0];
        EXPECT_EQ (cab.selectedA(), table (expected)) << "expected key " << k.key;
    }
}

TEST (VaskirinCabinet, PositionAndDistanceSelectColumnsAndRows)
{
    Cabinet cab (48000.0f); // 96 kHz family; factory channel A is key 321
    const auto t = StoredImpulses::tablesForKey (321, StoredImpulses::Family::rate96000);
    auto selectedFor = [&] (float axis, float distance) {
        cab.c.setMicAxisA (axis);
        cab.c.setMicDistanceA (distance);
        cab.c.applyParameters();
        return cab.selectedA();
    };
    EXPECT_EQ (selectedFor (0.5f, 0.0f), table (t[0]));  // cap, near
    EXPECT_EQ (selectedFor (0.0f, 0.0f), table (t[2]));  // edge
    EXPECT_EQ (selectedFor (1.0f, 1.0f), table (t[5]));  // edge, far
    EXPECT_EQ (selectedFor (0.25f, 0.3f), selectedFor (0.75f, 0.3f)); // both half way
    EXPECT_EQ (selectedFor (0.25f, 1.0f), table (t[4]));
}

TEST (VaskirinCabinet, DirectInjectionIgnoresMicrophoneControls)
{
    Cabinet cab (44100.0f);
    cab.c.setCabTypeA (0.0f);
    cab.c.setDiToneA (0.5f);
    cab.c.setDiCharacterA (1.0f);
    cab.c.applyParameters();
    const auto di = cab.selectedA();
    EXPECT_EQ (di, table (4)); // coloured, neutral

    cab.c.setMicTypeA (1.0f);
    cab.c.setMicAngleA (1.0f);
    cab.c.setMicAxisA (0.1f);
    cab.c.setMicDistanceA (0.9f);
    cab.c.applyParameters();
    EXPECT_EQ (cab.selectedA(), di);
}

TEST (VaskirinCabinet, PolarityInversionNegatesAfterTheBlend)
{
    Cabinet cab (96000.0f);
    cab.c.setCabIrType (0.0f);
    cab.c.setMicRatio (0.5f);
    cab.c.applyParameters();
    const auto a = cab.selectedA(), b = cab.selectedB();

    cab.c.setMicPhaseOnA (1.0f);
    cab.c.applyParameters();
    const auto inverted = cab.selectedA();
    for (int i = 0; i < n; ++i)
        ASSERT_EQ (inverted[static_cast<size_t> (i)], -a[static_cast<size_t> (i)]) << i;

    // Both channels take part: only A's contribution changes sign.
    const auto left = cab.left();
    for (int i = 0; i < n; i += 7)
        ASSERT_DOUBLE_EQ (left[static_cast<size_t> (i)], 0.25 * (b[static_cast<size_t> (i)] - a[static_cast<size_t> (i)])) << i;
}

// For every host-rate band: the converted response follows the band's rule (the stored mix
// through two Butterworth low-passes running at the stored rate, decimated or zero-stuffed),
// keeps the stored response's gain at 1 kHz (the stored sequence taken at host rate x band
// factor), holds the band's number of taps, keeps the direct sound within the filters' delay of
// where it was, and leaves the unused right channel silent.
TEST (VaskirinCabinet, BandStepsConvertToEveryHostRate)
{
    struct Case { float rate; int factorX2; int taps; float filterMode; double maxDelayMs; };
    const Case cases[] = {
        { 22050.0f, 8, 2048, 0.0f, 0.15 }, { 32000.0f, 8, 2048, 0.0f, 0.15 }, { 44100.0f, 4, 4096, 1.0f, 0.08 }, { 48000.0f, 4, 4096, 1.0f, 0.08 },
        { 88200.0f, 2, 8192, 1.0f, 0.0 },  { 96000.0f, 2, 8192, 1.0f, 0.0 },  { 176400.0f, 1, 8192, 1.0f, 0.04 }, { 192000.0f, 1, 8192, 1.0f, 0.04 },
        // The band edges: each limit belongs to the band above it.
        { 34049.996f, 8, 2048, 0.0f, 0.15 }, { 34050.0f, 4, 4096, 1.0f, 0.08 }, { 67999.99f, 4, 4096, 1.0f, 0.08 },
        { 68000.0f, 2, 8192, 1.0f, 0.0 },    { 135999.98f, 2, 8192, 1.0f, 0.0 }, { 136000.0f, 1, 8192, 1.0f, 0.04 },
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE (k.rate);
        const double factor = k.factorX2 / 2.0;
        Cabinet cab (k.rate);
        cab.c.setCabIrType (1.0f); // stereo
        cab.c.setCabOnB (0.0f);
        cab.c.setMicPanA (0.0f);
        cab.c.setMicVolA (1.0f);
        cab.c.applyParameters();
        const auto stored = cab.selectedA();
        const auto left = cab.left();

        // The rule, with filters of our own: y = second (first (x)) at rate factor x host rate.
        ChebyFilter first, second;
        for (ChebyFilter* f : { &first, &second })
        {
            f->setSampleRate (static_cast<float> (factor) * k.rate);
            f->setMode (k.filterMode);
            f->applyParameters();
        }
        std::vector<double> expected (n, 0.0);
        for (int i = 0; i < n; ++i)
        {
            const auto u = static_cast<size_t> (i);
            if (factor == 1.0)
                expected[u] = stored[u];
            else if (factor > 1.0)
                expected[static_cast<size_t> (i / static_cast<int> (factor))] = second.processMono (first.processMono (factor * stored[u]));
            else
                expected[u] = second.processMono (first.processMono (i % 2 == 0 ? stored[u / 2] : 0.0));
        }
        EXPECT_EQ (left, expected);

        EXPECT_TRUE (allZero (cab.right()));
        EXPECT_TRUE (allZero (left, static_cast<size_t> (k.taps)));

        const double storedGain = std::abs (responseAt (stored, k.rate * factor, 1000.0));
        EXPECT_NEAR (toDb (std::abs (responseAt (left, k.rate, 1000.0)) / storedGain), 0.0, 0.05);

        auto peakOf = [] (const std::vector<double>& v) {
            return static_cast<double> (std::max_element (v.begin(), v.end(), [] (double x, double y) { return std::fabs (x) < std::fabs (y); }) - v.begin());
        };
        const double storedPeak = peakOf (stored) / factor;
        EXPECT_GE (peakOf (left), storedPeak - 1.0);
        EXPECT_LE (peakOf (left), storedPeak + 1.0 + k.maxDelayMs * 0.001 * k.rate);
    }
}

TEST (VaskirinCabinet, StereoMixPansAndLevelsEachChannel)
{
    Cabinet cab (96000.0f);
    cab.c.setCabIrType (1.0f);
    cab.c.setMicPanA (0.25f);
    cab.c.setMicVolA (0.5f);
    cab.c.setMicPanB (0.75f);
    cab.c.setMicVolB (1.0f);
    cab.c.setMicRatio (0.1f);
    cab.c.applyParameters();
    const auto a = cab.selectedA(), b = cab.selectedB(), left = cab.left(), right = cab.right();
    for (size_t i = 0; i < n; i += 5)
    {
        ASSERT_EQ (left[i], 0.375 * a[i] + 0.25 * b[i]) << i;
        ASSERT_EQ (right[i], 0.125 * a[i] + 0.75 * b[i]) << i;
    }

    // The ratio is a mono control.
    cab.c.setMicRatio (0.9f);
    cab.c.applyParameters();
    EXPECT_EQ (cab.left(), left);
    EXPECT_EQ (cab.right(), right);
}

TEST (VaskirinCabinet, MonoMixUsesTheRatioHalvedOnBothSides)
{
    Cabinet cab (96000.0f);
    cab.c.setMicRatio (0.5f);
    cab.c.applyParameters();
    const auto a = cab.selectedA(), b = cab.selectedB(), left = cab.left();
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ (left[i], 0.25 * (a[i] + b[i])) << i;
    EXPECT_EQ (cab.right(), left);

    // Levels and pans are stereo controls.
    cab.c.setMicVolA (0.1f);
    cab.c.setMicPanA (1.0f);
    cab.c.setMicVolB (0.9f);
    cab.c.setMicPanB (0.0f);
    cab.c.applyParameters();
    EXPECT_EQ (cab.left(), left);
}

// The mix weights 1 - ratio and 1 - pan are single-precision values (1 - 0.1f is 0.9f, which
// differs from 1 - 0.1f worked in double); products and sums are double.
TEST (VaskirinCabinet, MixWeightsAreSinglePrecisionValues)
{
    const double oneMinusTenth = static_cast<double> (1.0f - 0.1f), tenth = static_cast<double> (0.1f);
    ASSERT_NE (oneMinusTenth, 1.0 - tenth);

    Cabinet cab (96000.0f);
    cab.c.setMicRatio (0.1f);
    cab.c.applyParameters();
    const auto a = cab.selectedA(), b = cab.selectedB();
    auto left = cab.left();
    for (size_t i = 0; i < n; i += 3)
        ASSERT_EQ (left[i], (oneMinusTenth * a[i] + tenth * b[i]) * 0.5) << "mono, " << i;

    cab.c.setCabIrType (1.0f);
    cab.c.setMicPanA (0.1f);
    cab.c.setMicVolA (1.0f);
    cab.c.setMicPanB (0.1f);
    cab.c.setMicVolB (1.0f);
    cab.c.applyParameters();
    left = cab.left();
    const auto right = cab.right();
    for (size_t i = 0; i < n; i += 3)
    {
        ASSERT_EQ (left[i], oneMinusTenth * a[i] + oneMinusTenth * b[i]) << "stereo left, " << i;
        ASSERT_EQ (right[i], tenth * a[i] + tenth * b[i]) << "stereo right, " << i;
    }
}

TEST (VaskirinCabinet, ChannelsTakePartWhenOnOrWhenNeitherIs)
{
    Cabinet cab (96000.0f);
    cab.c.setMicRatio (0.3f);
    cab.c.applyParameters();
    const auto both = cab.left();
    const auto a = cab.selectedA(), b = cab.selectedB();

    cab.c.setCabOnA (0.0f);
    cab.c.applyParameters();
    for (size_t i = 0; i < n; i += 3)
        ASSERT_EQ (cab.left()[i], 0.5 * b[i]) << "B alone, " << i;

    cab.c.setCabOnB (0.0f);
    cab.c.applyParameters();
    EXPECT_EQ (cab.left(), both); // neither on: both are mixed
    EXPECT_EQ (cab.selectedA(), a);

    // Stereo, A alone, panned hard left then hard right.
    cab.c.setCabIrType (1.0f);
    cab.c.setCabOnA (1.0f);
    cab.c.setMicPanA (0.0f);
    cab.c.setMicVolA (1.0f);
    cab.c.setMicVolB (1.0f);
    cab.c.applyParameters();
    EXPECT_EQ (cab.left(), a);
    EXPECT_TRUE (allZero (cab.right()));
    cab.c.setMicPanA (1.0f);
    cab.c.applyParameters();
    EXPECT_TRUE (allZero (cab.left()));
    EXPECT_EQ (cab.right(), a);
}

TEST (VaskirinCabinet, RebuildRequestIsTakenBeforeTheBuild)
{
    VaskirinCabinet c;
    c.setSampleRate (48000.0f);
    EXPECT_FALSE (c.isRebuildRequested());
    c.setMicDistanceB (0.4f);
    EXPECT_TRUE (c.isRebuildRequested());
    c.applyParameters();
    EXPECT_FALSE (c.isRebuildRequested());

    c.setParameter (M::micDistanceB, 0.7f); // the parameter array alone asks for nothing
    EXPECT_FALSE (c.isRebuildRequested());

    c.setMicPanA (0.2f);
    EXPECT_TRUE (c.takeRebuildRequest());
    EXPECT_FALSE (c.takeRebuildRequest());
}

TEST (VaskirinCabinet, ConvolutionPlaysTheStagedResponse)
{
    for (float rate : { 44100.0f, 68000.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        Cabinet cab (rate);
        cab.c.setCabIrType (1.0f);
        cab.c.setMicPanA (0.2f);
        cab.c.applyParameters();
        const auto left = cab.left(), right = cab.right();

        const int taps = rate < 68000.0f ? 4096 : 8192;
        std::vector<float> l (static_cast<size_t> (taps + 500), 0.0f), r (l.size(), 0.0f);
        l[0] = r[0] = 1.0f;
        cab.c.process (l.data(), r.data(), static_cast<int> (l.size()));
        for (size_t i = 0; i < l.size(); ++i)
        {
            const double expectedL = i < static_cast<size_t> (taps) ? 0.2 * left[i] : 0.0;
            const double expectedR = i < static_cast<size_t> (taps) ? 0.2 * right[i] : 0.0;
            // Relative: the stored tails fall far below 1e-6, and a response cut at 4096 taps
            // where 8192 belong must still show.
            ASSERT_NEAR (l[i], expectedL, 1e-6 * std::fabs (expectedL) + 1e-12) << i;
            ASSERT_NEAR (r[i], expectedR, 1e-6 * std::fabs (expectedR) + 1e-12) << i;
        }
    }
}

TEST (VaskirinCabinet, FactorySettingsPlayAtAboutUnityGain)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        Cabinet cab (rate);
        cab.c.applyParameters();
        std::vector<double> played = cab.left();
        for (double& x : played)
            x *= 0.2; // the convolution's output scale
        EXPECT_NEAR (levelDb (played, rate), 0.0, 1.0) << rate;
    }
}
