#pragma once

#include "ConvolutionEngine.h"
#include "WaveFileReader.h"

#include "dsp/FxBase.h"

#include <atomic>
#include <cstdint>

// Convolves the signal with a response the user chose as a WAV file, without latency. Loading
// (message thread): read the file, optionally convert it to the host rate, split a stereo file
// (two or more channels, taken as two interleaved ones) or use a mono file for both channels,
// keep at most 4096 samples per channel below 68000 Hz (8192 above), shape them with a Hamming
// window centred on the strongest sample, and stage the result in the convolution engine. The
// audio thread installs it at the start of its next float process call.
//
// Threads: reset, clearState, resetCoefficients, setFilePath, setAutoResample and
// applyParameters belong to the message thread (or the owner's preparation); the float process
// forms and installPendingImpulse to the audio thread. reset never clears anything underneath a
// running block: it is carried out by the audio thread at its next call (see ConvolutionEngine).
// getChannelMode may be read from any thread.
class IRLoader2 final : public FxBase
{
public:
    // Longest path in UTF-8 bytes (not characters), the terminating zero excluded. Callers that
    // keep or check paths for the loader use this same limit.
    static constexpr int maxPathBytes = 259;

    IRLoader2();

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    // Loads the file at the current path and stages it (silence when there is none or it cannot
    // be read).
    void applyParameters() override;

    void setParameter (int index, float value) override;

    void process (double* left, double* right, int count) override;
    void process (double* mono, int count) override;
    void process (float* left, float* right, int count) override;
    void process (float* mono, int count) override;

    // Copies the path (UTF-8). A path longer than maxPathBytes is never cut short: it is refused,
    // the path becomes empty (no file) and false is returned. A null path means no file.
    [[nodiscard]] bool setFilePath (const char* path) noexcept;
    const char* getFilePath() const noexcept { return filePath; }
    void setAutoResample (bool on) noexcept { autoResample = on; }
    // 1: mono response (a one-channel file, or nothing loaded); 2: a file of two or more channels.
    int16_t getChannelMode() const noexcept { return channelMode.load (std::memory_order_relaxed); }
    // Audio thread: installs a staged response now (process does it too).
    bool installPendingImpulse() noexcept { return engine.installPendingImpulse(); }
    // Audio thread: zeroes the convolution's signal history at once, keeping the response.
    void clearSignalState() noexcept { engine.clearSignalState(); }

    // Inspection, only while no other thread stages or processes.
    const ConvolutionEngine& getEngine() const noexcept { return engine; }
    int32_t getMaxIrLength() const noexcept { return maxIrLength; }

private:
    void loadImpulseFile();
    // Fills the staged responses from the reader's samples; returns the channel mode.
    int16_t copyFileSamples (double* left, double* right, int& count);

    char filePath[264] {};
    ConvolutionEngine engine;
    int32_t maxIrLength = 4096;
    bool lowRate = true;
    WaveFileReader reader;
    std::atomic<int16_t> channelMode { 1 };
    bool autoResample = false;
};
