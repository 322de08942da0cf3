// What a hostile host can throw at the processor between and inside blocks: rates no audio
// device runs at, non-finite or absurdly large input samples, the double-rate switch in the
// middle of an amplifier crossfade, a chain whose state went non-finite, and stereo changes
// that must not let the limiter's output past full scale.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

using namespace processor_test;

namespace
{
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    bool allFinite (const std::vector<std::vector<float>>& channels)
    {
        for (const auto& channel : channels)
            for (float x : channel)
                if (! std::isfinite (x))
                    return false;
        return true;
    }

    void append (std::vector<std::vector<float>>& to, const std::vector<std::vector<float>>& piece)
    {
        to.resize (piece.size());
        for (size_t c = 0; c < piece.size(); ++c)
            to[c].insert (to[c].end(), piece[c].begin(), piece[c].end());
    }
}

// Rates outside 8 kHz .. 768 kHz, and rates that are not finite, are processed as 44.1 kHz
// (the fall-back of a rate of 0): the output is sample for sample that of a processor prepared
// at 44.1 kHz. The edges of the range are kept.
TEST (HostRates, UnsupportedRatesAreProcessedAs44100)
{
    for (const bool hiq : { false, true })
    {
        SCOPED_TRACE (hiq ? "double rate" : "base rate");
        const auto render = [hiq] (double rate, double& prepared) {
            Harness h (2, 2);
            h->setParameter (P::hiq, hiq ? 1.0f : 0.0f);
            h->setParameter (P::ampGain, 0.9f);
            h->setParameter (P::limOn, 0.0f);
            h.prepare (rate, 256);
            prepared = h->getPreparedSampleRate();
            std::vector<std::vector<float>> out;
            for (int b = 0; b < 40; ++b)
            {
                const auto x = bassTone (256, 44100.0, 0.9f, b * 256 / 44100.0);
                append (out, h.run ({ x, x }, 256));
            }
            return out;
        };

        double prepared = 0.0;
        const auto reference = render (44100.0, prepared);
        ASSERT_TRUE (allFinite (reference));
        for (double rate : { 0.0, -48000.0, 1.0, 50.0, 800.0, 7999.0, 768001.0, 1e9,
                             static_cast<double> (inf), -static_cast<double> (inf), static_cast<double> (notANumber) })
        {
            EXPECT_TRUE (render (rate, prepared) == reference) << rate;
            EXPECT_EQ (prepared, 44100.0) << rate;
        }
        for (double rate : { 8000.0, 768000.0 })
        {
            EXPECT_TRUE (allFinite (render (rate, prepared))) << rate;
            EXPECT_EQ (prepared, rate);
        }
    }
}
