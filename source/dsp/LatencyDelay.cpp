/*
 * Sizes, clears and retimes the dry-signal delay rings; the latency comes from the common rate
 * band, and the ring size is the smallest power of two from 16384 up that holds a block plus 80.
 */
#include "LatencyDelay.h"

#include "SampleRateBands.h"

#include <algorithm>



LatencyDelay::LatencyDelay()
    : ringLeft (static_cast<std::size_t> (minimumRingSize)),
      ringRight (static_cast<std::size_t> (minimumRingSize))
{
    reset();
    // delay starts at 0, so the dry path stays undelayed until setEnabled (true).
    delay = 0;
}

void LatencyDelay::setMaximumBlockSize (int samples)
{
    const int64_t needed = static_cast<int64_t> (samples) + largestLatency;
    int32_t size = minimumRingSize;
    // Example: 20000-sample blocks need 20080, so 16384 doubles once to 32768; the 2^30 cap ends
    // the loop.
    while (size < needed && size < (1 << 30))
        size <<= 1;
    // Same size as now: the rings and their contents stay.
    if (size == mask + 1)
        return;
    ringLeft.assign (static_cast<std::size_t> (size), 0.0f);
    ringRight.assign (static_cast<std::size_t> (size), 0.0f);
    mask = size - 1;
    // Both positions restart together with the emptied rings.
    writeIndex = readIndex = 0;
}

int32_t LatencyDelay::latencyFor (float rate) noexcept
{
    constexpr int32_t latencies[] = { 7, 14, 20, 80 };
    return latencies[RateBands::common (rate)];
}

void LatencyDelay::setSampleRate (float rate) noexcept
{
    sampleRate = rate;
    latency = latencyFor (rate);
}

void LatencyDelay::updateLatency() noexcept { latency = latencyFor (sampleRate); }

void LatencyDelay::clear() noexcept
{
    writeIndex = readIndex = 0;
    std::fill (ringLeft.begin(), ringLeft.end(), 0.0f);
    std::fill (ringRight.begin(), ringRight.end(), 0.0f);
}

void LatencyDelay::reset() noexcept
{
    clear();
    updateLatency();
}
