#pragma once

#include "dsp/FxBase.h"

class VaskirinCompressor6;

// What the processor sees of every amplifier type: an FxBase with the 13 amplifier parameters
// of Param, where setParameter only stores and routes a value and applyParameters recomputes
// every stage, plus the recompute of the one stage a parameter drives, and the compressor, whose
// commit the processor calls directly. Audio thread only.
class VaskirinAmpBase : public FxBase
{
public:
    struct Param
    {
        enum : int
        {
            gain, compressorOn, compressorThreshold, contour, lowBoost, low, midLowFrequency,
            midLowLevel, midHighFrequency, midHighLevel, highBoost, high, volume
        };
    };
    static constexpr int numParameters = 13;

    // Recomputes only the stage that amplifier parameter `index` drives (the compressor through
    // its commit for the switch and its threshold glide for the threshold; the others through
    // applyParameters). Indices outside 0..12 do nothing.
    virtual void recomputeStage (int index) noexcept = 0;

    virtual VaskirinCompressor6& getCompressor() noexcept = 0;

    // Threshold control 0..1 to a linear amplitude, +6.021 dB down to -30 dB, in single precision:
    //   10^((6.021 - 36.021 v) / 20) = exp((6.021 - 36.021 v) x 0.115129255)
    static double thresholdFromControl (float value) noexcept;
};
