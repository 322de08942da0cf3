#pragma once

#include "AlignedBuffer.h"
#include "PartitionedConvolver.h"

#include <atomic>
#include <cstdint>

// Zero-latency convolution of one or two channels with a response of 4096 taps (rate class
// below 68000 Hz) or 8192 taps: a direct FIR head of 64 or 128 taps and two uniformly
// partitioned stages (FFT 128 and 1024, or 256 and 2048) covering the rest. Output is 0.2 times
// the convolution, from the very sample of the input. Shared by the cabinet and the user
// impulse-response loader, which embed one each.
//
// Threads. A response is prepared on a non-audio thread (the "staging side") and installed by
// the audio thread at the start of its next process call. One atomic state guards the staged
// set (responses, partition spectra, clear requests, rate class):
//   idle -> writing      staging side takes the set (beginStaging, or any clear/reset request);
//   ready -> writing     ...also taking back a published set the audio side has not installed;
//   writing -> ready     staging side publishes it (release);
//   ready -> installing  audio side at the start of process (acquire), copies it into the live set;
//   installing -> idle   audio side, when done (release).
// So an install is never torn, staging never overwrites what is being copied, and a response
// published while an install runs waits for the next call. Only the staging side ever waits (for
// the duration of one install copy, or for another staging thread); the audio side never does.
// Clearing the signal state is never done underneath a block: reset and clearState are requests
// that travel with the staged set and are carried out by the install.
//
// All memory (eight convolvers, history rings, four 8192-value responses) is allocated by the
// constructor; nothing is allocated afterwards.
class ConvolutionEngine final
{
public:
    static constexpr int maxResponseLength = 8192;

    ConvolutionEngine();

    ConvolutionEngine (const ConvolutionEngine&) = delete;
    ConvolutionEngine& operator= (const ConvolutionEngine&) = delete;

    // ---- Staging side (message thread, or the owner's preparation) ----

    // The rate class (true below 68000 Hz) of the responses staged from now on. The audio side
    // switches class when it installs the next staged set, so the owner stages (or resets) after
    // every change of rate.
    void setLowRate (bool isLowRate) noexcept { lowRate.store (isLowRate, std::memory_order_relaxed); }
    bool isLowRate() const noexcept { return lowRate.load (std::memory_order_relaxed); }
    // Taps used at the staging side's rate class: 4096 or 8192.
    int getResponseLength() const noexcept { return isLowRate() ? 4096 : 8192; }

    // Takes the staged set for writing; waits while the audio side is installing it or another
    // thread stages. Pairs with stageImpulse; the owner then fills getStagedLeft/Right.
    void beginStaging() noexcept;
    double* getStagedLeft() noexcept { return stagedImpulseLeft.data(); }
    double* getStagedRight() noexcept { return stagedImpulseRight.data(); }
    // Transforms the staged responses into the active stage pair of both channels and publishes
    // the set: the next process call installs it.
    void stageImpulse() noexcept;

    // Requests, each publishing the staged set with the request (call outside beginStaging /
    // stageImpulse). clearState: head history and position cleared at install. resetCoefficients:
    // staged response zeroed, so the install silences the output. reset: both, and every
    // convolver's signal state and live spectra cleared.
    void clearState() noexcept;
    void resetCoefficients() noexcept;
    void reset() noexcept;

    // ---- Audio side ----

    // Installs a published set, if any; true when it did. process calls it first.
    bool installPendingImpulse() noexcept;
    // Zeroes the signal history of both channels at once, keeping the live response: the way back
    // after the signal turned non-finite.
    void clearSignalState() noexcept;
    // In place; the mono form uses and touches only the left channel's members.
    void process (float* left, float* right, int numSamples) noexcept;
    void process (float* mono, int numSamples) noexcept;

    // ---- Inspection, only while no other thread stages or processes ----
    bool isImpulsePending() const noexcept { return state.load (std::memory_order_acquire) == StagingState::ready; }
    bool isLiveLowRate() const noexcept { return liveLowRate; }
    const double* getLiveLeft() const noexcept { return liveImpulseLeft.data(); }
    const double* getLiveRight() const noexcept { return liveImpulseRight.data(); }

private:
    enum class StagingState : uint8_t { idle, writing, ready, installing };
    enum : uint8_t { clearHistoryRequest = 1, clearConvolversRequest = 2 };

    void publish() noexcept;
    void clearStagedResponse() noexcept;
    void clearHeadHistory() noexcept;
    void rebuildHeadKernels() noexcept;

    template <bool stereo, int headLength, typename First, typename Second>
    void run (float* left, float* right, int numSamples,
              First& firstLeft, Second& secondLeft, double* historyLeft,
              First& firstRight, Second& secondRight, double* historyRight) noexcept;

    // Head input history, one ring per channel and rate class, each stored twice in a row so the
    // B0 most recent samples are always contiguous.
    AlignedBuffer headHistory64Left { 2 * 64 };
    AlignedBuffer headHistory128Left { 2 * 128 };
    AlignedBuffer headHistory64Right { 2 * 64 };
    AlignedBuffer headHistory128Right { 2 * 128 };
    AlignedBuffer stagedImpulseLeft { maxResponseLength };
    AlignedBuffer stagedImpulseRight { maxResponseLength };
    AlignedBuffer liveImpulseLeft { maxResponseLength };
    AlignedBuffer liveImpulseRight { maxResponseLength };
    // The live head taps in reverse order, for a plain dot product with the history.
    AlignedBuffer headKernelLeft { 128 };
    AlignedBuffer headKernelRight { 128 };

    PartitionedConvolver<128> convolver128Left;
    PartitionedConvolver<1024> convolver1024Left;
    PartitionedConvolver<256> convolver256Left;
    PartitionedConvolver<2048> convolver2048Left;
    PartitionedConvolver<128> convolver128Right;
    PartitionedConvolver<1024> convolver1024Right;
    PartitionedConvolver<256> convolver256Right;
    PartitionedConvolver<2048> convolver2048Right;

    // Audio side.
    int32_t headIndex = 0;
    bool liveLowRate = true;

    // Staging side; the set's rate class and requests are read by the install.
    std::atomic<bool> lowRate { true };
    bool stagedLowRate = true;
    uint8_t stagedRequests = 0;

    std::atomic<StagingState> state { StagingState::idle };
};
