/*
 * Implements the two sides of the engine. The staging side fills and transforms a staged response
 * under the atomic state, and the audio side installs it at the start of process and then
 * convolves sample by sample. beginStaging, publish and installPendingImpulse move the state
 * through idle, writing, ready and installing. Clear and reset requests travel as bits in
 * stagedRequests and are carried out inside the install. run adds a direct dot product over the
 * reversed head taps to two partitioned convolver stages, so rebuildHeadKernels must follow every
 * copy into the live response.
 */
#include "ConvolutionEngine.h"

#include <cassert>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
    // sum kernel[j] * window[j] over headLength values, in eight interleaved partial sums so the
    // compiler can keep them in vector registers without reassociating anything itself.
    template <int headLength>
    inline double headDot (const double* __restrict kernel, const double* __restrict window) noexcept
    {
        // Both head lengths used, 64 and 128, pass this; with any other length the eight-wide
        // inner loop would run past the taps.
        static_assert (headLength % 8 == 0);
        double acc[8] = {};
        for (int i = 0; i < headLength; i += 8)
            for (int j = 0; j < 8; ++j)
                acc[j] += kernel[i + j] * window[i + j];
        // The partial sums are combined in a fixed pairwise order, so the result depends only on
        // the inputs and not on how the loop is vectorised.
        return ((acc[0] + acc[4]) + (acc[1] + acc[5])) + ((acc[2] + acc[6]) + (acc[3] + acc[7]));
    }

    void copyValues (double* to, const double* from, int n) noexcept
    {
        std::memcpy (to, from, sizeof (double) * static_cast<std::size_t> (n));
    }
}

// The buffers are sized by their member initialisers, so construction is where their memory is
// taken.
ConvolutionEngine::ConvolutionEngine() = default;

//==============================================================================
// Staging side

void ConvolutionEngine::beginStaging() noexcept
{
    // Loops until the set is taken; compare_exchange_weak may fail spuriously, which only costs
    // another pass.
    for (int attempt = 0;; ++attempt)
    {
        auto current = state.load (std::memory_order_relaxed);
        if (current == StagingState::idle)
        {
            // Acquire pairs with the release store that ends an install, so the audio side's reads
            // of the staged set are finished before staging writes to it again.
            if (state.compare_exchange_weak (current, StagingState::writing, std::memory_order_acquire, std::memory_order_relaxed))
            {
                stagedRequests = 0; // the last set was installed with its requests
                return;
            }
        }
        else if (current == StagingState::ready)
        {
            // Not installed yet: take it back; its requests still apply to what replaces it.
            if (state.compare_exchange_weak (current, StagingState::writing, std::memory_order_acquire, std::memory_order_relaxed))
                return;
        }
        else if (attempt < 64)
        {
            // The state is writing (another staging thread) or installing. The first 64 attempts
            // only yield, since an install copy is short; after that each attempt sleeps 200
            // microseconds.
            std::this_thread::yield();
        }
        else
        {
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }
}

void ConvolutionEngine::publish() noexcept
{
    // The rate class is recorded into the set at publication, and the install switches to this
    // recorded value.
    stagedLowRate = isLowRate();
    // Release makes every write to the staged responses, spectra and requests visible to the
    // install that acquires ready.
    state.store (StagingState::ready, std::memory_order_release);
}

void ConvolutionEngine::stageImpulse() noexcept
{
    assert (state.load (std::memory_order_relaxed) == StagingState::writing); // beginStaging first
    const double* left = stagedImpulseLeft.data();
    const double* right = stagedImpulseRight.data();
    // Only the stage pair of the staging rate class is reloaded: FFT 128 and 1024 below 68000 Hz,
    // 256 and 2048 otherwise. The install commits the pair of the class that publish records.
    if (isLowRate())
    {
        // Each convolver's previous partitions are cleared before the new response is loaded into
        // it.
        convolver128Left.clearPartitions();
        convolver1024Left.clearPartitions();
        convolver128Left.loadPartitions (left);
        convolver1024Left.loadPartitions (left);
        convolver128Right.clearPartitions();
        convolver1024Right.clearPartitions();
        convolver128Right.loadPartitions (right);
        convolver1024Right.loadPartitions (right);
    }
    else
    {
        convolver256Left.clearPartitions();
        convolver2048Left.clearPartitions();
        convolver256Left.loadPartitions (left);
        convolver2048Left.loadPartitions (left);
        convolver256Right.clearPartitions();
        convolver2048Right.clearPartitions();
        convolver256Right.loadPartitions (right);
        convolver2048Right.loadPartitions (right);
    }
    publish();
}

void ConvolutionEngine::clearStagedResponse() noexcept
{
    // Zeroes the staged responses and the partitions of all eight convolvers, both rate classes,
    // so the next install commits silence whichever class it uses.
    stagedImpulseLeft.clear();
    stagedImpulseRight.clear();
    convolver128Left.clearPartitions();
    convolver1024Left.clearPartitions();
    convolver256Left.clearPartitions();
    convolver2048Left.clearPartitions();
    convolver128Right.clearPartitions();
    convolver1024Right.clearPartitions();
    convolver256Right.clearPartitions();
    convolver2048Right.clearPartitions();
}

void ConvolutionEngine::clearState() noexcept
{
    beginStaging();
    // Only a request bit is added and the staged response is published unchanged. The install
    // copies it again and clears the head rings and index.
    stagedRequests |= clearHistoryRequest;
    publish();
}

void ConvolutionEngine::resetCoefficients() noexcept
{
    beginStaging();
    // Zeroing happens while the state is writing. The install then copies the zeroed response into
    // the live set and commits the cleared partitions, so the output is silent from that block on.
    clearStagedResponse();
    publish();
}

void ConvolutionEngine::reset() noexcept
{
    beginStaging();
    clearStagedResponse();
    // Bits are ORed in, so requests of a set taken back while still ready are kept rather than
    // replaced.
    stagedRequests |= clearHistoryRequest | clearConvolversRequest;
    publish();
}

//==============================================================================
// Audio side

bool ConvolutionEngine::installPendingImpulse() noexcept
{
    auto expected = StagingState::ready;
    // The relaxed load is a cheap test for the usual case of nothing pending. The strong exchange
    // then claims the set without spurious failure, since nothing retries it, and its acquire sees
    // the writes published by release.
    if (state.load (std::memory_order_relaxed) != StagingState::ready
        || ! state.compare_exchange_strong (expected, StagingState::installing, std::memory_order_acquire, std::memory_order_relaxed))
        return false;

    // Requests run before the copy, so a clear and a new response in the same set take effect
    // together at the start of this block.
    if ((stagedRequests & clearHistoryRequest) != 0)
        clearHeadHistory();
    if ((stagedRequests & clearConvolversRequest) != 0)
    {
        convolver128Left.clearAudioState();
        convolver1024Left.clearAudioState();
        convolver256Left.clearAudioState();
        convolver2048Left.clearAudioState();
        convolver128Right.clearAudioState();
        convolver1024Right.clearAudioState();
        convolver256Right.clearAudioState();
        convolver2048Right.clearAudioState();
    }

    // The live rate class changes only here, together with the response staged for it.
    liveLowRate = stagedLowRate;
    copyValues (liveImpulseLeft.data(), stagedImpulseLeft.data(), maxResponseLength);
    copyValues (liveImpulseRight.data(), stagedImpulseRight.data(), maxResponseLength);
    if (liveLowRate)
    {
        convolver128Left.commitPartitions();
        convolver1024Left.commitPartitions();
        convolver128Right.commitPartitions();
        convolver1024Right.commitPartitions();
    }
    else
    {
        convolver256Left.commitPartitions();
        convolver2048Left.commitPartitions();
        convolver256Right.commitPartitions();
        convolver2048Right.commitPartitions();
    }
    // Must follow the copy: the head kernels are built from the live response just written.
    rebuildHeadKernels();

    // Release publishes the finished install before the staging side can take the set back to
    // writing.
    state.store (StagingState::idle, std::memory_order_release);
    return true;
}

void ConvolutionEngine::clearHeadHistory() noexcept
{
    // The index is reset with the rings, so writing restarts at slot 0 of an all-zero history.
    headIndex = 0;
    headHistory64Left.clear();
    headHistory128Left.clear();
    headHistory64Right.clear();
    headHistory128Right.clear();
}

void ConvolutionEngine::clearSignalState() noexcept
{
    // Done directly, not as a staged request, so unlike clearState it acts at once on the audio
    // thread.
    clearHeadHistory();
    convolver128Left.clearSignalState();
    convolver1024Left.clearSignalState();
    convolver256Left.clearSignalState();
    convolver2048Left.clearSignalState();
    convolver128Right.clearSignalState();
    convolver1024Right.clearSignalState();
    convolver256Right.clearSignalState();
    convolver2048Right.clearSignalState();
}

void ConvolutionEngine::rebuildHeadKernels() noexcept
{
    const int headLength = liveLowRate ? 64 : 128;
    for (int j = 0; j < headLength; ++j)
    {
        // Reverses the first headLength taps. For 64, kernel[0] takes tap 63 and kernel[63] takes
        // tap 0, so kernel[j] multiplies the sample delayed by headLength - 1 - j.
        const auto from = static_cast<std::size_t> (headLength - 1 - j);
        headKernelLeft[static_cast<std::size_t> (j)] = liveImpulseLeft[from];
        headKernelRight[static_cast<std::size_t> (j)] = liveImpulseRight[from];
    }
}

// Per sample: write the input into the head ring (twice, so that the window of the last
// headLength samples is contiguous), run both stages, add the head's dot product. Output is
// 0.2 (head + first stage + second stage).
template <bool stereo, int headLength, typename First, typename Second>
void ConvolutionEngine::run (float* left, [[maybe_unused]] float* right, int numSamples,
                             First& firstLeft, Second& secondLeft, double* historyLeft,
                             [[maybe_unused]] First& firstRight, [[maybe_unused]] Second& secondRight,
                             [[maybe_unused]] double* historyRight) noexcept
{
    // headLength is a power of two, so masking wraps the index. It also brings into range an index
    // left by the other rate class.
    constexpr int mask = headLength - 1;
    const double* kernelLeft = headKernelLeft.data();
    const double* kernelRight = headKernelRight.data();
    int h = headIndex;

    for (int i = 0; i < numSamples; ++i)
    {
        h &= mask;

        const double xL = left[i];
        historyLeft[h] = xL;
        // Writing the sample at both h and h + headLength keeps the two copies of the ring equal,
        // so the window read below never wraps.
        historyLeft[h + headLength] = xL;
        const double firstL = firstLeft.processSample (xL);
        const double secondL = secondLeft.processSample (xL);
        // The window is slots h + 1 through h + headLength, oldest first and ending with the
        // current sample. With headLength 64 and h = 5 it reads slots 6 to 69: slot 69 holds the
        // sample just written, and slot 6 the one from 63 samples ago.
        const double headL = headDot<headLength> (kernelLeft, historyLeft + h + 1);
        left[i] = static_cast<float> (0.2 * (headL + firstL + secondL));

        if constexpr (stereo)
        {
            const double xR = right[i];
            historyRight[h] = xR;
            historyRight[h + headLength] = xR;
            const double firstR = firstRight.processSample (xR);
            const double secondR = secondRight.processSample (xR);
            const double headR = headDot<headLength> (kernelRight, historyRight + h + 1);
            right[i] = static_cast<float> (0.2 * (headR + firstR + secondR));
        }

        ++h;
    }
    // Stored unmasked (it may equal headLength); the mask at the top of the next call wraps it.
    headIndex = h;
}

void ConvolutionEngine::process (float* left, float* right, int numSamples) noexcept
{
    // The install runs even for an empty block, so a published set is taken up at the first
    // process call.
    installPendingImpulse();
    if (numSamples <= 0)
        return;

    if (liveLowRate)
        run<true, 64> (left, right, numSamples,
                       convolver128Left, convolver1024Left, headHistory64Left.data(),
                       convolver128Right, convolver1024Right, headHistory64Right.data());
    else
        run<true, 128> (left, right, numSamples,
                        convolver256Left, convolver2048Left, headHistory128Left.data(),
                        convolver256Right, convolver2048Right, headHistory128Right.data());
}

void ConvolutionEngine::process (float* mono, int numSamples) noexcept
{
    installPendingImpulse();
    if (numSamples <= 0)
        return;

    // The right-channel members are passed only to fill the signature; run<false> never touches
    // them.
    if (liveLowRate)
        run<false, 64> (mono, nullptr, numSamples,
                        convolver128Left, convolver1024Left, headHistory64Left.data(),
                        convolver128Right, convolver1024Right, headHistory64Right.data());
    else
        run<false, 128> (mono, nullptr, numSamples,
                         convolver256Left, convolver2048Left, headHistory128Left.data(),
                         convolver256Right, convolver2048Right, headHistory128Right.data());
}
