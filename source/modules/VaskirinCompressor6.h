#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/OnOffCrossfade.h"

#include <cstdint>

// Feed-forward peak compressor at the head of every amplifier type: ratio 8:1 with a hard knee,
// 30 ms attack, and a release whose time constant follows the crest factor of the signal
// (0.1 s x mean power / peak power, at most 100 ms). The threshold is a linear amplitude that
// glides over the rate band's ramp length; the switch crossfades over 25 ms.
// Parameters: 0 = on/off (on when > 0), 1 = threshold (linear). Audio thread only; nothing
// allocates after construction.
class VaskirinCompressor6 final : public ProcessFormsOf<VaskirinCompressor6>
{
public:
    VaskirinCompressor6();

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void setParameter (int index, float value) override;

    // The switch setter: on sets active and fades in; off fades out and then clears active.
    void setSwitch (float value) noexcept { crossfade.setSwitch (value, active); }
    void setThresholdTarget (double threshold) noexcept { thresholdTarget = threshold; }

    // Applies a switch or parameter change before the next block; while switched on it also
    // starts the compressor from its initial state.
    void commitParameters() noexcept;
    // Starts a threshold glide towards the target (the first after a coefficient reset jumps).
    void restartThresholdGlide() noexcept;
    // The next commit makes the on/off state jump to its target instead of fading.
    void rearmCrossfade() noexcept { crossfade.rearm(); }

    bool isActive() const noexcept { return active; }
    const OnOffCrossfade& getCrossfade() const noexcept { return crossfade; }
    double getEnvelope() const noexcept { return envelope; }
    double getPeakPower() const noexcept { return peakPower; }
    double getMeanPower() const noexcept { return meanPower; }
    double getThresholdCurrent() const noexcept { return thresholdCurrent; }
    double getThresholdTarget() const noexcept { return thresholdTarget; }
    int32_t getGlideLength() const noexcept { return glideLength; }

private:
    friend class ProcessFormsOf<VaskirinCompressor6>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    bool active = false;
    double envelope = 0.0;
    double peakPower = 0.0;
    double meanPower = 1e-8;
    double attackCoefficient = 0.0;
    double powerCoefficient = 0.0;
    double thresholdCurrent = 0.0;
    double thresholdTarget = 0.0;
    double thresholdIncrement = 0.0;
    int16_t glidePosition = 0;
    bool glideFirstChange = true;
    int32_t glideLength = 2048;
    double glideLengthValue = 2048.0;
    OnOffCrossfade crossfade;
};
