#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/NoiseSource15.h"
#include "modules/SaturatorLoop.h"
#include "modules/VaskirinAFG1.h"
#include "modules/VaskirinGain1.h"

// The preamp of the "Fet" amplifier: input plus +-1e-6 noise scaled by 0.03125, the gain circuit
// (parameter 0, the amplifier's gain), tanh into a 22 kHz saturating loop, the fixed voicing
// filter, output scaled by 65. Audio thread only; nothing allocates.
class VaskirinPreAmp2 final : public ProcessFormsOf<VaskirinPreAmp2>
{
public:
    VaskirinPreAmp2();

    void setSampleRate (float rate) override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void setParameter (int index, float value) override;
    // The effect of parameter 0 without writing the parameter array; heard after applyParameters.
    void setGain (float value) noexcept
    {
        gain = value;
        gainCircuit.setGain (value);
    }
    float getGain() const noexcept { return gain; }
    // Recompute one element alone.
    void applyGainCircuit() noexcept { gainCircuit.applyParameters(); }
    void applyVoicing() noexcept { voicing.applyParameters(); }


    const SaturatorLoop& getLoop() const noexcept { return loop; }
    const VaskirinGain1& getGainCircuit() const noexcept { return gainCircuit; }

private:
    friend class ProcessFormsOf<VaskirinPreAmp2>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    SaturatorLoop loop { 22000.0 };
    VaskirinGain1 gainCircuit;
    VaskirinAFG1 voicing;
    float gain = 0.25f;
    NoiseSource15 noise { 2u };
};
