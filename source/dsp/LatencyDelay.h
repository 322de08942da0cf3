#pragma once

#include <cstdint>
#include <vector>

// Delays the dry signal by the band's latency (7, 14, 20 or 80 samples) so that it lines up with
// the processed signal; setEnabled chooses between that latency and 0. Writes and reads keep
// separate positions in two float rings. The rings hold 16384 samples; an owner that writes a
// whole block before reading it announces its largest block with setMaximumBlockSize (off the
// audio thread) so that the rings grow to a power of two of at least block + 80.
struct LatencyDelay
{
    LatencyDelay();

    void setMaximumBlockSize (int samples);

    void writeStereo (float left, float right) noexcept
    {
        const int32_t w = writeIndex & mask;
        ringLeft[static_cast<std::size_t> (w)] = left;
        ringRight[static_cast<std::size_t> (w)] = right;
        writeIndex = w + 1;
    }

    void writeMono (float x) noexcept { writeStereo (x, x); }

    void readStereo (float* left, float* right) noexcept
    {
        const int32_t r = readIndex & mask;
        const auto p = static_cast<std::size_t> ((r - delay) & mask);
        *left = ringLeft[p];
        *right = ringRight[p];
        readIndex = r + 1;
    }

    void readMono (float* x) noexcept
    {
        const int32_t r = readIndex & mask;
        *x = ringLeft[static_cast<std::size_t> ((r - delay) & mask)];
        readIndex = r + 1;
    }

    void setEnabled (bool on) noexcept { delay = on ? latency : 0; }
    void setSampleRate (float rate) noexcept;
    void updateLatency() noexcept;
    void clear() noexcept;
    void reset() noexcept;

    static int32_t latencyFor (float rate) noexcept;
    int32_t ringSize() const noexcept { return mask + 1; }

    float sampleRate = 44100.0f;
    int32_t latency = 14;
    int32_t delay = 0;
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    std::vector<float> ringLeft;
    std::vector<float> ringRight;

private:
    static constexpr int32_t minimumRingSize = 16384;
    static constexpr int32_t largestLatency = 80;
    int32_t mask = minimumRingSize - 1;
};
