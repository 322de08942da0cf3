// Choosing and blending stored responses: the key-to-table map against the published table, the
// rate families at their band edges, and blends worked by hand.

#include "cabinet/StoredImpulses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    using StoredImpulses::Family;

    // One row of the published index table: a key followed by its six table indices for the 88.2
    // kHz family.
    struct KeyRow
    {
        int16_t key;
        int tables[6]; // near cap, near half, near edge, far cap, far half, far edge (88.2 kHz family)
    };

    // The index table as published for the 88.2 kHz family, copied row by row.
    const KeyRow publishedTable[] = {
        { 211, { 204, 205, 206, 214, 207, 208 } }, { 212, { 209, 210, 211, 215, 212, 213 } },
        { 221, { 168, 169, 170, 178, 171, 172 } }, { 222, { 173, 174, 175, 179, 176, 177 } },
        { 231, { 180, 181, 182, 190, 183, 184 } }, { 232, { 185, 186, 187, 191, 188, 189 } },
        { 241, { 192, 193, 194, 202, 195, 196 } }, { 242, { 197, 198, 199, 203, 200, 201 } },
        { 251, { 156, 157, 158, 166, 159, 160 } }, { 252, { 161, 162, 163, 167, 164, 165 } },
        { 261, { 216, 217, 218, 226, 219, 220 } }, { 262, { 221, 222, 223, 227, 224, 225 } },
        { 311, { 348, 349, 350, 358, 351, 352 } }, { 312, { 353, 354, 355, 359, 356, 357 } },
        { 321, { 312, 313, 314, 322, 315, 316 } }, { 322, { 317, 318, 319, 323, 320, 321 } },
        { 331, { 324, 325, 326, 334, 327, 328 } }, { 332, { 329, 330, 331, 335, 332, 333 } },
        { 341, { 336, 337, 338, 346, 339, 340 } }, { 342, { 341, 342, 343, 347, 344, 345 } },
        { 351, { 300, 301, 302, 310, 303, 304 } }, { 352, { 305, 306, 307, 311, 308, 309 } },
        { 361, { 360, 361, 362, 370, 363, 364 } }, { 362, { 365, 366, 367, 371, 368, 369 } },
        { 411, { 60, 61, 62, 70, 63, 64 } },       { 412, { 65, 66, 67, 71, 68, 69 } },
        { 421, { 24, 25, 26, 34, 27, 28 } },       { 422, { 29, 30, 31, 35, 32, 33 } },
        { 431, { 36, 37, 38, 46, 39, 40 } },       { 432, { 41, 42, 43, 47, 44, 45 } },
        { 441, { 48, 49, 50, 58, 51, 52 } },       { 442, { 53, 54, 55, 59, 56, 57 } },
        { 451, { 12, 13, 14, 22, 15, 16 } },       { 452, { 17, 18, 19, 23, 20, 21 } },
        { 461, { 72, 73, 74, 82, 75, 76 } },       { 462, { 77, 78, 79, 83, 80, 81 } },
    };

    // Keys whose first digit is 1. They are listed apart because the test expects every one of
    // them to give tables 0 to 5 at 88.2 kHz and 6 to 11 at 96 kHz, whatever the other two digits
    // are.
    const int16_t diKeys[] = { 111, 112, 121, 122, 131, 132, 141, 142, 151, 152, 161, 162 };
}

TEST (StoredImpulseSelection, EveryKeyMapsToThePublishedTablesInBothFamilies)
{
    for (const KeyRow& row : publishedTable)
    {
        // Any failure inside the loop is tagged with the key, so a mismatch names the row as well
        // as the column.
        SCOPED_TRACE (row.key);
        const auto a = StoredImpulses::tablesForKey (row.key, Family::rate88200);
        const auto b = StoredImpulses::tablesForKey (row.key, Family::rate96000);
        for (size_t column = 0; column < 6; ++column)
        {
            EXPECT_EQ (a[column], row.tables[column]) << "column " << column;
            // The 96 kHz family is the 88.2 kHz index plus 72. For example, key 211's near cap is
            // table 204 at 88.2 kHz and table 276 at 96 kHz.
            EXPECT_EQ (b[column], row.tables[column] + 72) << "column " << column;
        }
    }
    // The D.I. ignores microphone and angle: the same six tables for all twelve keys.
    for (int16_t key : diKeys)
    {
        SCOPED_TRACE (key);
        const auto a = StoredImpulses::tablesForKey (key, Family::rate88200);
        const auto b = StoredImpulses::tablesForKey (key, Family::rate96000);
        for (int column = 0; column < 6; ++column)
        {
            EXPECT_EQ (a[static_cast<size_t> (column)], column);
            EXPECT_EQ (b[static_cast<size_t> (column)], column + 6);
        }
    }
}

TEST (StoredImpulseSelection, UnknownKeysFallBackToKey211)
{
    // The list mixes several kinds of key: near misses on either side of known keys (110, 113,
    // 213, 463), gaps between microphone groups, negatives of known keys, and the int16_t
    // extremes.
    const int16_t unknown[] = { 0, 1, 99, 100, 110, 113, 163, 170, 200, 213, 270, 463, 471, 500, 1000, -211, -1, 32767, -32768 };
    for (Family family : { Family::rate88200, Family::rate96000 })
    {
        // The expected tables come from tablesForKey itself for key 211. This test therefore
        // checks only that unknown keys fall back to 211; the first test pins 211's actual
        // indices.
        const auto expected = StoredImpulses::tablesForKey (211, family);
        for (int16_t key : unknown)
        {
            // isKnownKey must agree with the fallback and report every key in this list as
            // unknown.
            EXPECT_FALSE (StoredImpulses::isKnownKey (key)) << key;
            EXPECT_EQ (StoredImpulses::tablesForKey (key, family), expected) << key;
        }
    }
}

TEST (StoredImpulseSelection, RateFamiliesSplitAtTheirBandEdges)
{
    struct Case { float rate; Family family; };
    // Each edge is the midpoint of two neighbouring standard rates, for example (22050 + 24000) /
    // 2 = 23025 and (48000 + 88200) / 2 = 68100. A rate takes the family of its nearest standard
    // rate, and the midpoint itself goes upward. Rates below 22050, NaN and infinity are expected
    // in the families listed.
    const Case cases[] = {
        { 0.0f, Family::rate88200 },      { 22050.0f, Family::rate88200 }, { 23024.998f, Family::rate88200 },
        { 23025.0f, Family::rate96000 },  { 24000.0f, Family::rate96000 }, { 32000.0f, Family::rate96000 },
        { 34049.996f, Family::rate96000 },{ 34050.0f, Family::rate88200 }, { 44100.0f, Family::rate88200 },
        { 46049.0f, Family::rate88200 },  { 46050.0f, Family::rate96000 }, { 48000.0f, Family::rate96000 },
        { 68099.99f, Family::rate96000 }, { 68100.0f, Family::rate88200 }, { 88200.0f, Family::rate88200 },
        { 92099.99f, Family::rate88200 }, { 92100.0f, Family::rate96000 }, { 96000.0f, Family::rate96000 },
        { 136199.98f, Family::rate96000 },{ 136200.0f, Family::rate88200 },{ 176400.0f, Family::rate88200 },
        { 184199.98f, Family::rate88200 },{ 184200.0f, Family::rate96000 },{ 192000.0f, Family::rate96000 },
        { 384000.0f, Family::rate96000 },
        { std::numeric_limits<float>::quiet_NaN(), Family::rate96000 },
        { std::numeric_limits<float>::infinity(), Family::rate96000 },
    };
    for (const Case& c : cases)
        EXPECT_EQ (StoredImpulses::familyFor (c.rate), c.family) << c.rate;

    // 44.1 and 48 kHz take the same response from the two families: table t and t + 72.
    const auto at44 = StoredImpulses::tablesForKey (321, StoredImpulses::familyFor (44100.0f));
    const auto at48 = StoredImpulses::tablesForKey (321, StoredImpulses::familyFor (48000.0f));
    // For key 321 the near cap is table 312 at 44.1 kHz and table 384 at 48 kHz.
    EXPECT_EQ (at48[0], at44[0] + 72);
}

namespace
{
    // Every table and every blend output holds this many doubles.
    constexpr int n = StoredImpulseLayout::tableLength;

    // Six constant tables whose values tell the columns and rows apart in any blend.
    struct SixTables
    {
        // The values are powers of ten, one per table, so each table's share stays readable in the
        // decimal result of a blend.
        std::vector<double> near0 = std::vector<double> (n, 1.0), near1 = std::vector<double> (n, 10.0), near2 = std::vector<double> (n, 100.0);
        std::vector<double> far0 = std::vector<double> (n, 1000.0), far1 = std::vector<double> (n, 10000.0), far2 = std::vector<double> (n, 100000.0);

        std::vector<double> blend (float p, float d) const
        {
            // The output is filled with -1 first, so any sample the blend leaves unwritten shows
            // up instead of passing as zero.
            std::vector<double> out (n, -1.0);
            // The arguments go output, position, distance, then the three near tables and the
            // three far tables, each in cap, half, edge order.
            blendStoredResponses (out.data(), p, d, near0.data(), near1.data(), near2.data(), far0.data(), far1.data(), far2.data());
            return out;
        }
    };
}

TEST (StoredImpulseBlend, HandComputedPositionsAndDistances)
{
    const SixTables t;
    struct Case { float p, d; double expected; };
    // The cases imply two rules for position. Below p = 0.5 the weight w = 2p moves from cap to
    // half; from 0.5 upward w = 2p - 1 moves from half to edge. Distance then mixes the rows as
    // near times (1 - d) plus far times d. Example: p = 0.25 and d = 0.5 give w = 0.5, near = 5.5
    // and far = 5500.
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0 },          // near cap
        { 0.5f, 0.0f, 10.0 },         // near half: the second rule with w = 0
        { 1.0f, 0.0f, 100.0 },        // near edge
        { 0.0f, 1.0f, 1000.0 },       // far cap
        { 0.5f, 1.0f, 10000.0 },
        { 1.0f, 1.0f, 100000.0 },
        { 0.25f, 0.0f, 5.5 },         // w = 0.5 between cap and half
        { 0.25f, 1.0f, 5500.0 },
        { 0.25f, 0.5f, 2752.75 },     // (5500 + 5.5) / 2
        { 0.0f, 0.5f, 500.5 },
        { 0.5f, 0.5f, 5005.0 },
        { 1.0f, 0.5f, 50050.0 },
        { 0.75f, 0.5f, 27527.5 },     // half way between half and edge: (55 + 55000) / 2
    };
    for (const Case& c : cases)
    {
        const auto out = t.blend (c.p, c.d);
        EXPECT_DOUBLE_EQ (out[0], c.expected) << "p " << c.p << " d " << c.d;
        // The tables are constant, so the last sample must match the first. This shows the blend
        // covers the whole table length.
        EXPECT_DOUBLE_EQ (out[n - 1], c.expected) << "p " << c.p << " d " << c.d;
    }
}

TEST (StoredImpulseBlend, WeightsAreSinglePrecisionValues)
{
    // p = 0.1 and d = 0.1: 1 - w and 1 - d round differently in single and double precision.
    const SixTables t;
    // w, 1 - w and 1 - d are formed in float, as the blend is expected to form them. Only the
    // products and sums are carried in double.
    const float w = 2.0f * 0.1f, oneMinusW = 1.0f - w, oneMinusD = 1.0f - 0.1f;
    // The far row is weighted by d and the near row by 1 - d. Within each row, (1 - w) weights the
    // cap and w the half.
    const double expected = (oneMinusW * 1000.0 + static_cast<double> (w) * 10000.0) * static_cast<double> (0.1f)
                          + (oneMinusW * 1.0 + static_cast<double> (w) * 10.0) * static_cast<double> (oneMinusD);
    // This is the same sum, except that 1 - w and 1 - d are worked in double rather than rounded
    // to float.
    const double inDouble = (1.0 - 2.0 * static_cast<double> (0.1f)) * 1000.0 * static_cast<double> (0.1f)
                          + 2.0 * static_cast<double> (0.1f) * 10000.0 * static_cast<double> (0.1f)
                          + ((1.0 - 2.0 * static_cast<double> (0.1f)) + 2.0 * static_cast<double> (0.1f) * 10.0) * (1.0 - static_cast<double> (0.1f));
    ASSERT_NE (expected, inDouble); // the case tells the two apart
    // Sample 17 is chosen arbitrarily. The comparison is exact, so a blend whose weights are
    // worked in double fails here.
    EXPECT_EQ (t.blend (0.1f, 0.1f)[17], expected);
}
