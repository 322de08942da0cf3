#include "PartitionedConvolver.h"

#include <cstring>

static_assert (ceilLog2 (1) == 0 && ceilLog2 (2) == 1 && ceilLog2 (3) == 2 && ceilLog2 (1024) == 10 && ceilLog2 (1025) == 11);

namespace
{
    // Slot offsets of partition p: written at p + p(p+1)/2 (0, 2, 5, 9, 14, 20, 27) and read,
    // p blocks later, at p(p+1)/2 (0, 1, 3, 6, 10, 15, 21).
    constexpr int writeOffset (int p) noexcept { return p + p * (p + 1) / 2; }
    constexpr int readOffset (int p) noexcept { return p * (p + 1) / 2; }

    void zero (double* p, int n) noexcept { std::memset (p, 0, sizeof (double) * static_cast<std::size_t> (n)); }
}

template <int N>
PartitionedConvolver<N>::PartitionedConvolver() = default;

template <int N>
void PartitionedConvolver<N>::processBlock() noexcept
{
    constexpr int B = blockSize;
    constexpr auto slotMask = numSlots - 1;
    slotIndex &= slotMask;

    processTransform.forward (inputBlock.data(), spectrum.data());

    double* const slots = delayLine.data();
    for (int p = 0; p < numPartitions; ++p)
        multiplySpectra<N> (spectrum.data(), partitionLive.data() + p * N,
                            slots + ((slotIndex + writeOffset (p)) & slotMask) * N);

    // Sum of the seven products due now, in partition order.
    {
        const double* __restrict s0 = slots + ((slotIndex + readOffset (0)) & slotMask) * N;
        const double* __restrict s1 = slots + ((slotIndex + readOffset (1)) & slotMask) * N;
        const double* __restrict s2 = slots + ((slotIndex + readOffset (2)) & slotMask) * N;
        const double* __restrict s3 = slots + ((slotIndex + readOffset (3)) & slotMask) * N;
        const double* __restrict s4 = slots + ((slotIndex + readOffset (4)) & slotMask) * N;
        const double* __restrict s5 = slots + ((slotIndex + readOffset (5)) & slotMask) * N;
        const double* __restrict s6 = slots + ((slotIndex + readOffset (6)) & slotMask) * N;
        double* __restrict acc = accumulator.data();
        for (int i = 0; i < N; ++i)
            acc[i] = (((((s0[i] + s1[i]) + s2[i]) + s3[i]) + s4[i]) + s5[i]) + s6[i];
    }

    // The spectrum is free again: it takes the block's time-domain result y (unscaled).
    processTransform.inverse (accumulator.data(), spectrum.data());

    // y[j] / N joins the output at ring position readIndex + j; the B positions before readIndex
    // have been read and start again from zero.
    const double scale = 1.0 / N;
    const double* __restrict y = spectrum.data();
    double* __restrict ring = outputRing.data();
    const int r = readIndex;
    for (int k = 0; k < B; ++k)
        ring[(r - B + k) & (N - 1)] = 0.0;
    for (int j = 0; j < N - r; ++j)
        ring[r + j] += y[j] * scale;
    for (int j = N - r; j < N; ++j)
        ring[j - (N - r)] += y[j] * scale;

    // Positions B .. N - 1 of the input block never receive input and stay zero.
    zero (inputBlock.data(), B);

    ++slotIndex;
    inputCount = 0;
}

template <int N>
void PartitionedConvolver<N>::loadPartitions (const double* response) noexcept
{
    for (int p = 0; p < numPartitions; ++p)
    {
        double* time = partitionTime.data() + p * N;
        std::memcpy (time, response + blockSize * (p + 1), sizeof (double) * blockSize);
        stagingTransform.forward (time, partitionStaged.data() + p * N);
    }
}

template <int N>
void PartitionedConvolver<N>::clearPartitions() noexcept
{
    partitionTime.clear();
    partitionStaged.clear();
}

template <int N>
void PartitionedConvolver<N>::commitPartitions() noexcept
{
    std::memcpy (partitionLive.data(), partitionStaged.data(), sizeof (double) * numPartitions * N);
}

template <int N>
void PartitionedConvolver<N>::clearSignalState() noexcept
{
    inputBlock.clear();
    spectrum.clear();
    outputRing.clear();
    accumulator.clear();
    delayLine.clear();
}

template <int N>
void PartitionedConvolver<N>::clearAudioState() noexcept
{
    clearSignalState();
    partitionLive.clear();
}

template <int N>
void PartitionedConvolver<N>::clear() noexcept
{
    clearAudioState();
    clearPartitions();
}

template class PartitionedConvolver<128>;
template class PartitionedConvolver<256>;
template class PartitionedConvolver<1024>;
template class PartitionedConvolver<2048>;
