#pragma once

#include "modules/NoiseSource15.h"
#include "modules/SaturatingPreAmpBase.h"
#include "modules/VaskirinAFG1.h"

// The preamp of the "Fet" amplifier: input plus +-1e-6 noise scaled by 0.03125, the gain circuit
// (parameter 0, the amplifier's gain), tanh into a 22 kHz saturating loop, the fixed voicing
// filter, output scaled by 65. Audio thread only; nothing allocates.
class VaskirinPreAmp2 final : public SaturatingPreAmpBase<VaskirinPreAmp2, VaskirinAFG1>
{
public:
    static constexpr float outputScale = 65.0f;

    VaskirinPreAmp2();

    void setSampleRate (float rate) override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    // Recomputes the voicing filter alone.
    void applyVoicing() noexcept { fixedFilter.applyParameters(); }

private:
    friend class SaturatingPreAmpBase<VaskirinPreAmp2, VaskirinAFG1>;

    double scaleInput (double x) noexcept { return (x + noise.nextInputNoise()) * 0.03125; }
    // tanh of the plain input: a drive of exactly 1.
    double drive() const noexcept { return 1.0; }

    NoiseSource15 noise { 2u };
};
