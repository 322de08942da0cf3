#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/OnOffCrossfade.h"

#include <array>
#include <cstdint>
#include <memory>

// Look-ahead peak limiter, the last stage of the chain. The signal is delayed by L - 1 samples
// (L = 11..96 by rate band); the gain follows the largest compensated peak inside the L-sample
// window, smoothed by a fast rise and a 100 ms fall and averaged over the window; an averaged
// envelope above 1.0 divides the delayed signal, and every output is also lowered by 0.1 dB
// (about 0.98855). Its one parameter is the on/off switch (25 ms crossfade against the
// undelayed input). A stereo call after mono calls continues the second channel from the first
// (the owner plays a mono result on both). Audio thread only: switch and commit on the thread
// that processes. The rings are allocated at construction.
class VaskirinLimiter3 final : public ProcessFormsOf<VaskirinLimiter3>
{
public:
    struct Param
    {
        enum : int { onOff };
    };
    static constexpr int numParameters = 1;
    static constexpr int32_t ringSize = 128;
    static constexpr int32_t ringMask = ringSize - 1;
    static constexpr int32_t maximumLookahead = 96;

    VaskirinLimiter3();

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void setParameter (int index, float value) override;

    // Switch to the crossfade; while switched on, also resets coefficients and clears the rings.
    void commitParameters() noexcept;
    // Acts at once on what one parameter drives (the switch: its commit).
    void applyParameter (int index) noexcept;

    // Window length L for a rate; the processed signal lags the input by L - 1 samples.
    static int32_t lookaheadFor (float rate) noexcept;

    bool isActive() const noexcept { return active; }
    int32_t getLookahead() const noexcept { return lookahead; }
    int32_t getLatencySamples() const noexcept { return lookahead - 1; }
    double getCeilingGain() const noexcept { return ceilingGain; }
    double getRiseCoefficient() const noexcept { return riseCoefficient; }
    double getFallCoefficient() const noexcept { return fallCoefficient; }
    double getPeakCompensation() const noexcept { return peakCompensation; }
    double getAverageEnvelope() const noexcept { return averageEnvelope; }
    // The window maximum of the compensated peaks found for the last processed sample.
    double getWindowPeak() const noexcept { return windowPeak; }
    // The compensated peak stored for the sample `age` samples before the last processed one.
    double getStoredPeak (int32_t age) const noexcept { return peakRing[static_cast<std::size_t> ((writeIndex - 1 - age) & ringMask)]; }

private:
    friend class ProcessFormsOf<VaskirinLimiter3>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    void rebuildPeakQueue() noexcept;

    bool active = false;
    std::unique_ptr<double[]> delayRing[2];
    std::unique_ptr<double[]> envelopeRing;
    std::unique_ptr<double[]> peakRing;
    int32_t writeIndex = 0;
    bool secondChannelStale = false;            // mono calls since the last stereo one
    std::array<int32_t, ringSize> peakQueue {}; // candidates for the window maximum
    int32_t queueHead = 0;
    int32_t queueLength = 0;
    int32_t lookahead = 22;
    double ceilingGain = 0.0;
    double riseCoefficient = 0.0;
    double fallCoefficient = 0.0;
    double averageEnvelope = 0.0;
    double peakCompensation = 0.0;
    double windowPeak = 0.0;
    OnOffCrossfade crossfade;
};
