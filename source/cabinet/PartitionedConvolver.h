#pragma once

#include "AlignedBuffer.h"
#include "RealFft.h"

#include <cstdint>

// Complex product of two half-complex spectra of length N (real parts at 0 .. N/2, imaginary
// part of bin k at N/2 + k), stored into out, which must not overlap a or b.
template <int N>
inline void multiplySpectra (const double* __restrict a, const double* __restrict b, double* __restrict out) noexcept
{
    constexpr int half = N / 2;
    out[0] = a[0] * b[0];
    out[half] = a[half] * b[half];
    const double* __restrict ar = a;
    const double* __restrict ai = a + half;
    const double* __restrict br = b;
    const double* __restrict bi = b + half;
    double* __restrict outRe = out;
    double* __restrict outIm = out + half;
    for (int k = 1; k < half; ++k)
    {
        outRe[k] = ar[k] * br[k] - ai[k] * bi[k];
        outIm[k] = ai[k] * br[k] + ar[k] * bi[k];
    }
}

// The base-2 logarithm of n rounded up (the number of bits of n - 1), for n >= 1.
constexpr int ceilLog2 (int n) noexcept
{
    int bits = 0;
    for (auto v = static_cast<uint32_t> (n - 1); v != 0; v >>= 1)
        ++bits;
    return bits;
}

// One uniformly partitioned stage of the zero-latency convolution: FFT size N, block B = N/2,
// seven partitions covering taps B to 8B - 1 of a response. Every call of processSample takes one
// input sample and returns, with no added latency, that sample's share of those taps.
//
// Partition p's spectrum times the block's spectrum is written, once per block, into a 32-slot
// delay line at offset p + p(p+1)/2 and read exactly once, p blocks later, at offset p(p+1)/2;
// the block's accumulator is the sum of seven slots. So a new response takes over each
// partition's products gradually, within eight blocks, with no gap.
//
// Threads: loadPartitions and clearPartitions (staging side) touch only the time-domain
// partitions, the staged spectra and the staging transform; processSample, commitPartitions and
// clearAudioState (audio side) only the rest. The owner keeps the two sides apart. All memory is
// allocated by the constructor.
template <int N>
class PartitionedConvolver final
{
public:
    static_assert (N == 128 || N == 256 || N == 1024 || N == 2048, "FFT sizes of the two stages");

    static constexpr int fftSize = N;
    static constexpr int blockSize = N / 2;
    static constexpr int numPartitions = 7;
    static constexpr int numSlots = 32;
    static constexpr int firstTap = blockSize;
    static constexpr int endTap = 8 * blockSize;

    // Allocates everything, all zero, counters 0.
    PartitionedConvolver();

    PartitionedConvolver (const PartitionedConvolver&) = delete;
    PartitionedConvolver& operator= (const PartitionedConvolver&) = delete;

    double processSample (double x) noexcept
    {
        if (readIndex > N - 1)
            readIndex = 0;
        if (inputCount > blockSize - 1)
            processBlock();
        inputBlock[static_cast<std::size_t> (inputCount)] = x;
        ++inputCount;
        return outputRing[static_cast<std::size_t> (readIndex++)];
    }

    // Staging side: transforms taps B .. 8B - 1 of response (at least 8B values) into the
    // staged spectra.
    void loadPartitions (const double* response) noexcept;
    // Staging side: zeroes the time-domain partitions and the staged spectra.
    void clearPartitions() noexcept;

    // Audio side: the staged spectra become the live ones.
    void commitPartitions() noexcept;
    // Audio side: zeroes the input block, spectrum, output ring, accumulator and delay line; the
    // live spectra and the counters (so the block phase) are kept.
    void clearSignalState() noexcept;
    // Audio side: clearSignalState, and the live spectra zeroed as well.
    void clearAudioState() noexcept;

    // Both sides at once: only when no other thread uses the object.
    void clear() noexcept;

    const double* getLivePartition (int p) const noexcept { return partitionLive.data() + p * N; }
    const double* getStagedPartition (int p) const noexcept { return partitionStaged.data() + p * N; }

private:
    void processBlock() noexcept;

    AlignedBuffer inputBlock { N };
    AlignedBuffer spectrum { N };
    AlignedBuffer outputRing { N };
    AlignedBuffer partitionTime { numPartitions * N };
    AlignedBuffer partitionStaged { numPartitions * N };
    AlignedBuffer partitionLive { numPartitions * N };
    AlignedBuffer accumulator { N };
    AlignedBuffer delayLine { numSlots * N };
    RealFft processTransform { N };
    RealFft stagingTransform { N };
    int32_t inputCount = 0;
    int32_t readIndex = 0;
    int32_t slotIndex = 0;
};

extern template class PartitionedConvolver<128>;
extern template class PartitionedConvolver<256>;
extern template class PartitionedConvolver<1024>;
extern template class PartitionedConvolver<2048>;
