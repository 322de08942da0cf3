#pragma once

#include "dsp/FreqCorrection.h"
#include "modules/SaturatingPreAmpBase.h"

// The second preamp of the "Drive" amplifier: input scaled by 0.005, the gain circuit
// (parameter 0, the amplifier's gain), tanh at a drive of 100 into a 10 kHz saturating loop,
// the fixed 1 kHz dip, output scaled by 0.15. Audio thread only; nothing allocates.
class VaskirinPreAmp4 final : public SaturatingPreAmpBase<VaskirinPreAmp4, FreqCorrection>
{
public:
    static constexpr float outputScale = 0.15f;

    VaskirinPreAmp4();

    void setSampleRate (float rate) override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

private:
    friend class SaturatingPreAmpBase<VaskirinPreAmp4, FreqCorrection>;

    static double scaleInput (double x) noexcept { return x * 0.005; }
    double drive() const noexcept { return loop.drive; }
};
