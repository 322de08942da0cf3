// The embedded cabinet responses as rendered at build time: their shape, timing and decay, the
// agreement of the two rate families, and the way position, distance, angle and D.I. controls
// change the sound. Properties, not hashes: the acoustic model may be refined.

#include "cabinet/StoredImpulses.h"

#include "FrequencyResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

using namespace testing_support;
namespace Layout = StoredImpulseLayout;
using Family = Layout::Family;

namespace
{
    // Number of stored samples in every table.
    constexpr int length = Layout::tableLength;

    // The family's enum value indexes familyRates.
    double rateOf (Family family) { return Layout::familyRates[static_cast<int> (family)]; }

    // Every table with the rate of its family.
    struct TableRef
    {
        int index;
        double rate;
    };

    // Cabinet 1 has one microphone and one angle, so it adds only rows times columns tables per
    // family; the other cabinets add every microphone and angle. Indices come from tableIndex, so
    // nothing here relies on their order.
    std::vector<TableRef> allTables()
    {
        std::vector<TableRef> tables;
        for (Family family : { Family::rate88200, Family::rate96000 })
            for (int cabinet = 1; cabinet <= Layout::numCabinets; ++cabinet)
                for (int mic = 1; mic <= (cabinet == 1 ? 1 : Layout::numMicrophones); ++mic)
                    for (int angle = 1; angle <= (cabinet == 1 ? 1 : Layout::numAngles); ++angle)
                        for (int row = 0; row < Layout::numRows; ++row)
                            for (int column = 0; column < Layout::numColumns; ++column)
                                tables.push_back ({ Layout::tableIndex (cabinet, mic, angle, row, column, family), rateOf (family) });
        return tables;
    }

    // Points straight into the embedded block, with no copy.
    const double* samples (int index) { return StoredImpulses::table (index).samples; }

    // The table's frequency response at f by direct summation.
    std::complex<double> response (const double* h, double rate, double f)
    {
        // The phase turned per sample at frequency f; rotation accumulates it, so sample i is
        // weighted by e^(-j 2 pi f i / rate).
        const std::complex<double> step = std::polar (1.0, -2.0 * pi * f / rate);
        std::complex<double> rotation (1.0, 0.0), sum (0.0, 0.0);
        for (int i = 0; i < length; ++i)
        {
            sum += h[i] * rotation;
            rotation *= step;
            // Repeated multiplication lets rounding drift in rotation's length and angle. Every
            // 1024 samples the rotation is set again from the exact angle for sample i + 1, so the
            // drift never builds up over the whole table.
            if ((i & 1023) == 1023)
                rotation = std::polar (1.0, -2.0 * pi * f * (i + 1) / rate);
        }
        return sum;
    }

    double magnitudeDb (const double* h, double rate, double f) { return toDb (response (h, rate, f)); }

    // Mean power gain over [low, high] on a logarithmic frequency scale (sixth-octave points), in dB.
    double bandDb (const double* h, double rate, double low, double high)
    {
        double sum = 0.0;
        int count = 0;
        // Sixth-octave steps from low, with a small margin above high. From 500 to 2000 Hz, 12
        // steps land on 2000 up to rounding, and the margin keeps that end point; from 60 to 5000
        // Hz the last point is 60 times 2^(38/6), about 4838 Hz, so 39 points.
        for (double f = low; f <= high * 1.0001; f *= std::pow (2.0, 1.0 / 6.0), ++count)
            sum += std::norm (response (h, rate, f));
        // Power is averaged before the logarithm, so the loudest frequencies weigh most.
        return 10.0 * std::log10 (sum / count);
    }

    // Overall level over the band the tone tests use.
    double levelDb (const double* h, double rate) { return bandDb (h, rate, 60.0, 5000.0); }
    // Treble against the middle: larger is brighter.
    double brightnessDb (const double* h, double rate) { return bandDb (h, rate, 2000.0, 5000.0) - bandDb (h, rate, 200.0, 1000.0); }
    // Bass against the middle: larger is fuller.
    double fullnessDb (const double* h, double rate) { return bandDb (h, rate, 60.0, 200.0) - bandDb (h, rate, 500.0, 2000.0); }

    // Defaults to the 88.2 kHz family, the one every tone test below reads.
    const double* at (int cabinet, int mic, int angle, int row, int column, Family family = Family::rate88200)
    {
        return samples (Layout::tableIndex (cabinet, mic, angle, row, column, family));
    }
}

TEST (StoredImpulseData, EmbeddedBlockHasTheStoredShape)
{
    // The block holds exactly numTables tables of length doubles each, with no header or padding.
    EXPECT_EQ (StoredImpulses::embeddedBytes(), static_cast<std::size_t> (Layout::numTables) * length * sizeof (double));
    // Aligned for double, so the tables can be read in place.
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (samples (0)) % alignof (double), 0u);
    // Tables follow one another back to back: table 443 starts 443 times length samples after
    // table 0.
    EXPECT_EQ (samples (443) - samples (0), 443 * length);
}

TEST (StoredImpulseData, EveryTableIsFiniteAudibleAndFadesToExactZero)
{
    for (const TableRef& t : allTables())
    {
        const double* h = samples (t.index);
        double peak = 0.0;
        for (int i = 0; i < length; ++i)
        {
            ASSERT_TRUE (std::isfinite (h[i])) << "table " << t.index << " sample " << i;
            peak = std::max (peak, std::fabs (h[i]));
        }
        // A peak above 0.01 rules out an empty or nearly silent table.
        EXPECT_GT (peak, 0.01) << "table " << t.index;
        // Checked for exact equality, not nearness to zero.
        EXPECT_EQ (h[length - 1], 0.0) << "table " << t.index;
    }
}

TEST (StoredImpulseData, DirectSoundPeaksPositiveAtTheSameTimeInEveryTable)
{
    // 0.3 ms: the latency of the dry path, so dry and cabinet sound line up in a dry/wet mix.
    for (const TableRef& t : allTables())
    {
        const double* h = samples (t.index);
        // Index of the largest magnitude; max_element gives the first of equal magnitudes.
        const int peak = static_cast<int> (std::max_element (h, h + length, [] (double a, double b) { return std::fabs (a) < std::fabs (b); }) - h);
        // The direct sound must be a positive peak in every table, so no table has inverted
        // polarity.
        EXPECT_GT (h[peak], 0.0) << "table " << t.index;
        // 0.3 ms is 26.46 samples at 88.2 kHz and 28.8 at 96 kHz; one sample of tolerance covers
        // rounding to a whole index.
        EXPECT_NEAR (peak, 0.0003 * t.rate, 1.0) << "table " << t.index;
    }
}

TEST (StoredImpulseData, DecayBelow60dBBy32MsAnd80dBFromSample4096)
{
    // Hosts at 176.4 and 192 kHz hear only the first 4096 stored samples.
    for (const TableRef& t : allTables())
    {
        const double* h = samples (t.index);
        double peak = 0.0, after32ms = 0.0, after4096 = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const double a = std::fabs (h[i]);
            peak = std::max (peak, a);
            // 32 ms starts at sample 2823 at 88.2 kHz (2822.4 rounded up) and at sample 3072 at 96
            // kHz.
            if (i >= 0.032 * t.rate) after32ms = std::max (after32ms, a);
            if (i >= 4096) after4096 = std::max (after4096, a);
        }
        EXPECT_LT (toDb (after32ms / peak), -60.0) << "table " << t.index;
        // The same sample index for both families, since the hosts that use the first 4096 samples
        // do not see a time.
        EXPECT_LT (toDb (after4096 / peak), -80.0) << "table " << t.index;
    }
}

TEST (StoredImpulseData, BothFamiliesSoundAlike)
{
    // The same walk as allTables, without the family loop, so each table can be compared with its
    // twin in the other family.
    for (int cabinet = 1; cabinet <= Layout::numCabinets; ++cabinet)
        for (int mic = 1; mic <= (cabinet == 1 ? 1 : Layout::numMicrophones); ++mic)
            for (int angle = 1; angle <= (cabinet == 1 ? 1 : Layout::numAngles); ++angle)
                for (int row = 0; row < Layout::numRows; ++row)
                    for (int column = 0; column < Layout::numColumns; ++column)
                    {
                        const double* a = at (cabinet, mic, angle, row, column, Family::rate88200);
                        const double* b = at (cabinet, mic, angle, row, column, Family::rate96000);
                        // Each table is measured at its own rate, so the comparison is at the same
                        // frequency in hertz. The two families must agree within 0.5 dB at 100 Hz,
                        // 1 kHz and 4 kHz.
                        for (double f : { 100.0, 1000.0, 4000.0 })
                            EXPECT_NEAR (magnitudeDb (a, 88200.0, f), magnitudeDb (b, 96000.0, f), 0.5)
                                << "cabinet " << cabinet << " mic " << mic << " angle " << angle << " row " << row << " column " << column << " at " << f << " Hz";
                    }
}

TEST (StoredImpulseData, PositionAngleAndDistanceShapeTheTone)
{
    for (int cabinet = 2; cabinet <= Layout::numCabinets; ++cabinet)
        for (int mic = 1; mic <= Layout::numMicrophones; ++mic)
        {
            SCOPED_TRACE (testing::Message() << "cabinet " << cabinet << " mic " << mic);
            // Only angles 1 and 2 and rows 0 and 1 are compared here.
            for (int angle = 1; angle <= 2; ++angle)
                for (int row = 0; row < 2; ++row)
                {
                    const double cap = brightnessDb (at (cabinet, mic, angle, row, 0), 88200.0);
                    const double half = brightnessDb (at (cabinet, mic, angle, row, 1), 88200.0);
                    const double edge = brightnessDb (at (cabinet, mic, angle, row, 2), 88200.0);
                    // Brightness must fall strictly from column 0 to column 1 to column 2.
                    EXPECT_GT (cap, half) << "angle " << angle << " row " << row;
                    EXPECT_GT (half, edge) << "angle " << angle << " row " << row;
                }
            // Angle 1 must be more than 0.5 dB brighter than angle 2 at every position.
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 3; ++column)
                    EXPECT_GT (brightnessDb (at (cabinet, mic, 1, row, column), 88200.0), brightnessDb (at (cabinet, mic, 2, row, column), 88200.0) + 0.5)
                        << "straight against angled, row " << row << " column " << column;
            // Row 0 must have more than 1 dB more bass, relative to the middle, than row 1 in
            // every column.
            for (int angle = 1; angle <= 2; ++angle)
                for (int column = 0; column < 3; ++column)
                    EXPECT_GT (fullnessDb (at (cabinet, mic, angle, 0, column), 88200.0), fullnessDb (at (cabinet, mic, angle, 1, column), 88200.0) + 1.0)
                        << "near against far, angle " << angle << " column " << column;
        }
}

TEST (StoredImpulseData, RelativeLevelsArePlausible)
{
    for (int cabinet = 2; cabinet <= Layout::numCabinets; ++cabinet)
        for (int mic = 1; mic <= Layout::numMicrophones; ++mic)
            for (int angle = 1; angle <= 2; ++angle)
            {
                SCOPED_TRACE (testing::Message() << "cabinet " << cabinet << " mic " << mic << " angle " << angle);
                for (int column = 0; column < 3; ++column)
                {
                    const double farBelowNear = levelDb (at (cabinet, mic, angle, 0, column), 88200.0) - levelDb (at (cabinet, mic, angle, 1, column), 88200.0);
                    // Level falls by between 3 and 6 dB from row 0 to row 1.
                    EXPECT_GE (farBelowNear, 3.0) << "column " << column;
                    EXPECT_LE (farBelowNear, 6.0) << "column " << column;
                }
                for (int row = 0; row < 2; ++row)
                {
                    const double edgeBelowCap = levelDb (at (cabinet, mic, angle, row, 0), 88200.0) - levelDb (at (cabinet, mic, angle, row, 2), 88200.0);
                    // Level falls by between 1 and 3 dB from column 0 to column 2.
                    EXPECT_GE (edgeBelowCap, 1.0) << "row " << row;
                    EXPECT_LE (edgeBelowCap, 3.0) << "row " << row;
                }
            }
}

TEST (StoredImpulseData, DirectInjectionTonesAndCharacters)
{
    // On cabinet 1 the columns step brighter, each by more than 3 dB over the one before.
    for (int row = 0; row < 2; ++row)
    {
        const double dark = brightnessDb (at (1, 1, 1, row, 0), 88200.0);
        const double neutral = brightnessDb (at (1, 1, 1, row, 1), 88200.0);
        const double bright = brightnessDb (at (1, 1, 1, row, 2), 88200.0);
        EXPECT_GT (neutral, dark + 3.0) << "row " << row;
        EXPECT_GT (bright, neutral + 3.0) << "row " << row;
    }
    // Clean is flat through the middle; coloured is not.
    const double* clean = at (1, 1, 1, 0, 1);
    const double* coloured = at (1, 1, 1, 1, 1);
    // 110 Hz and 650 Hz are compared on a single table, so the table's overall level cancels out.
    EXPECT_NEAR (magnitudeDb (clean, 88200.0, 110.0) - magnitudeDb (clean, 88200.0, 650.0), 0.0, 0.5);
    // The coloured table must lift 110 Hz at least 4 dB above 650 Hz.
    EXPECT_GT (magnitudeDb (coloured, 88200.0, 110.0) - magnitudeDb (coloured, 88200.0, 650.0), 4.0);
}
