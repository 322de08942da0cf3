// Hosts that keep parameters as decimal text (a session file, a project) set them again, rounded,
// when the session reopens: 2/3 comes back as 0.666667. Every reader of a choice (display text,
// signal chain, cabinet, patch file) must still find the item that was saved; values that lie
// clearly between items keep the ceiling rule.

#include "ProcessorHarness.h"

#include "processor/ParameterTable.h"
#include "processor/PatchEncoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace processor_test;

namespace
{
    // printf formats hosts write parameter values with.
    const char* const hostFormats[] = { "%.6g", "%f", "%.4f", "%.7g" };

    float asHostKeepsIt (float value, const char* format)
    {
        char text[64];
        std::snprintf (text, sizeof (text), format, static_cast<double> (value));
        return std::strtof (text, nullptr);
    }

    struct Choice
    {
        int index;
        int items;
    };

    const Choice choices[] = {
        { P::inChannel, 4 }, { P::ampType, 3 }, { P::cabTypeA, 4 }, { P::micTypeA, 6 }, { P::cabTypeB, 4 }, { P::micTypeB, 6 },
    };

    // Item k as the window writes it: k / (n - 1) in single precision.
    float exactValue (const Choice& c, int item)
    {
        return static_cast<float> (item) / static_cast<float> (c.items - 1);
    }

    // Two seconds of two different tones, so that every input choice sounds different, through a
    // prepared processor with one choice set (and the cabinet rebuilt, as the timer would).
    std::vector<std::vector<float>> outputWith (int index, float value)
    {
        Harness h (2, 2);
        h.prepare (44100.0, 512);
        h->setParameter (index, value);
        h->timerCallback();
        const int n = 8192;
        auto left = bassTone (n, 44100.0);
        auto right = bassTone (n, 44100.0, 0.3f, 0.37);
        return h.runSplit ({ left, right }, { 512 });
    }
}

TEST (HostRoundedValues, EveryChoiceItemReadsBackAsSavedInTextAndPatch)
{
    for (const auto& c : choices)
        for (int item = 0; item < c.items; ++item)
            for (const char* format : hostFormats)
            {
                const float exact = exactValue (c, item);
                const float rounded = asHostKeepsIt (exact, format);
                SCOPED_TRACE (std::string (ParameterTable::name (c.index)) + " item " + std::to_string (item) + " " + format);

                EXPECT_EQ (ParameterTable::displayText (c.index, rounded), ParameterTable::displayText (c.index, exact));
                EXPECT_EQ (PatchEncoding::encode (c.index, rounded), std::to_string (item));
                EXPECT_EQ (PatchEncoding::comparableValue (c.index, rounded), static_cast<float> (item));
                if (c.index != P::ampType)   // read with the floor by the chain
                {
                    EXPECT_EQ (ParameterTable::ceilChoice (rounded, c.items - 1), item);
                }
            }
    EXPECT_EQ (ParameterTable::displayText (P::cabTypeA, 0.666667f), "California (4 x 10)");
    EXPECT_EQ (ParameterTable::displayText (P::inChannel, 0.666667f), "Sum L + R");
}

TEST (HostRoundedValues, ValuesBetweenItemsKeepTheCeiling)
{
    struct Case { int index; float value; const char* text; };
    const Case cases[] = {
        { P::inChannel, 0.0005f, "Input L" },                  // within a host's rounding of 0
        { P::inChannel, 0.001f, "Input R" },                   // 0.003 of a step above 0
        { P::inChannel, 0.34f, "Sum L + R" },                  // 1.02 steps
        { P::inChannel, 0.6674f, "Stereo" },                   // 2.0022 steps
        { P::cabTypeA, 0.667f, "California (4 x 10)" },        // 2.001: three decimals of 2/3
        { P::cabTypeA, 0.67f, "Classic USA (8 x 10)" },        // 2.01
        { P::cabTypeB, 0.3334f, "German (1 x 12)" },           // 1.0002
        { P::cabTypeB, 0.34f, "California (4 x 10)" },         // 1.02
        { P::micTypeA, 0.2003f, "Dynamic 112" },               // 1.0015
        { P::micTypeA, 0.201f, "Dynamic 421" },                // 1.005
        { P::micTypeB, 0.99f, "Ribbon" },
        { P::ampType, 0.3f, "Fet" },
        { P::ampType, 0.5005f, "Fet" },                        // 1.001
        { P::ampType, 0.51f, "Drive" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ParameterTable::displayText (c.index, c.value), c.text) << ParameterTable::name (c.index) << " at " << c.value;
}

TEST (HostRoundedValues, EveryChoiceItemSoundsAsSaved)
{
    for (const auto& c : choices)
        for (int item = 0; item < c.items; ++item)
        {
            const float exact = exactValue (c, item);
            const auto expected = outputWith (c.index, exact);
            for (const char* format : hostFormats)
            {
                const float rounded = asHostKeepsIt (exact, format);
                if (rounded == exact)
                    continue;
                SCOPED_TRACE (std::string (ParameterTable::name (c.index)) + " item " + std::to_string (item) + " " + format);
                EXPECT_TRUE (outputWith (c.index, rounded) == expected);
            }
        }
}

TEST (HostRoundedValues, ItemsAboveTheAllowanceSoundAsTheNextItem)
{
    // The chain's own reading of a value between items, heard: cabinet A and the input choice
    // just past the allowance sound like the next item.
    EXPECT_TRUE (outputWith (P::cabTypeA, 0.67f) == outputWith (P::cabTypeA, 1.0f));
    EXPECT_FALSE (outputWith (P::cabTypeA, 0.67f) == outputWith (P::cabTypeA, 2.0f / 3.0f));
    EXPECT_TRUE (outputWith (P::inChannel, 0.34f) == outputWith (P::inChannel, 2.0f / 3.0f));
}
