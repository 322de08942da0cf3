// The dry-path delay line: band latencies, block-wise write-then-read, wrap, long blocks.

#include "dsp/LatencyDelay.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
    // Writes `block` samples counting on from `next`, then reads them back.
    std::vector<float> writeThenRead (LatencyDelay& d, int block, float& next)
    {
        // The whole block is written before any of it is read, as a host block would be.
        for (int i = 0; i < block; ++i)
            d.writeMono (next++);
        std::vector<float> out (static_cast<size_t> (block));
        for (auto& v : out)
            d.readMono (&v);
        return out;
    }
}

TEST (LatencyDelay, LatencyByBand)
{
    // Band table: 32000 gives 7, 34050 to 67999 give 14, 68000 and 96000 give 20, 136000 and above
    // give 80, and NaN is treated as the top band.
    const std::pair<float, int> cases[] = { { 32000.0f, 7 }, { 34050.0f, 14 }, { 44100.0f, 14 }, { 67999.0f, 14 }, { 68000.0f, 20 },
                                            { 96000.0f, 20 }, { 136000.0f, 80 }, { 192000.0f, 80 },
                                            { std::numeric_limits<float>::quiet_NaN(), 80 } };
    for (auto [rate, latency] : cases)
    {
        LatencyDelay d;
        d.setSampleRate (rate);
        EXPECT_EQ (d.latency, latency) << rate;
        EXPECT_EQ (d.delay, 0) << "setSampleRate leaves the delay in use alone";
    }
    LatencyDelay fresh;
    // A fresh line already has the 14-sample latency of the 44100 band.
    EXPECT_EQ (fresh.latency, 14);
    EXPECT_EQ (fresh.delay, 0);
}

TEST (LatencyDelay, EnabledDelayReturnsZerosThenTheSignal)
{
    // Every block size must give the same stream, so the delay does not depend on how writes and
    // reads are grouped.
    for (int block : { 1, 5, 64, 512 })
    {
        LatencyDelay d;
        d.setSampleRate (44100.0f);
        d.setEnabled (true);
        float next = 1.0f;
        std::vector<float> all;
        while (all.size() < 40000)
        {
            auto out = writeThenRead (d, block, next);
            all.insert (all.end(), out.begin(), out.end());
        }
        for (size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ (all[i], i < 14 ? 0.0f : static_cast<float> (i - 13)) << "block " << block << " i " << i;
    }
}

TEST (LatencyDelay, DisabledReadsTheSampleJustWrittenAndMonoFillsBothRings)
{
    LatencyDelay d;
    // A disabled line returns the sample just written, and writeMono puts it in both channels.
    d.writeMono (0.25f);
    float l = 0, r = 0;
    d.readStereo (&l, &r);
    EXPECT_EQ (l, 0.25f);
    EXPECT_EQ (r, 0.25f);
    d.writeStereo (1.0f, -1.0f);
    d.readStereo (&l, &r);
    EXPECT_EQ (l, 1.0f);
    EXPECT_EQ (r, -1.0f);
}

TEST (LatencyDelay, BlocksLongerThanTheDefaultRingAfterAnnouncingThem)
{
    LatencyDelay d;
    d.setMaximumBlockSize (40000);
    // The ring must hold a whole announced block plus the 80-sample latency of the 192000 band,
    // hence at least 40080.
    EXPECT_GE (d.ringSize(), 40080);
    d.setSampleRate (192000.0f);
    d.setEnabled (true);
    float next = 1.0f;
    auto first = writeThenRead (d, 40000, next);
    auto second = writeThenRead (d, 40000, next);
    for (size_t i = 0; i < first.size(); ++i)
    {
        ASSERT_EQ (first[i], i < 80 ? 0.0f : static_cast<float> (i - 79)) << i;
        // The second block continues the stream: its first read is 40000 - 79 = 39921.
        ASSERT_EQ (second[i], static_cast<float> (40000 + i - 79)) << i;
    }
}

TEST (LatencyDelay, ResetEmptiesRingsAndRestoresBandLatency)
{
    LatencyDelay d;
    d.setSampleRate (96000.0f);
    d.setEnabled (true);
    float next = 5.0f;
    writeThenRead (d, 100, next);
    // reset restores the band latency (20 at 96000), rewinds the write index and leaves only zeros
    // to read.
    d.reset();
    EXPECT_EQ (d.latency, 20);
    EXPECT_EQ (d.writeIndex, 0);
    float v = -1.0f;
    for (int i = 0; i < 30; ++i)
    {
        d.readMono (&v);
        ASSERT_EQ (v, 0.0f);
    }
}
