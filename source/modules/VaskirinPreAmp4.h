#pragma once

#include "dsp/FreqCorrection.h"
#include "dsp/ProcessFormsOf.h"
#include "modules/SaturatorLoop.h"
#include "modules/VaskirinGain1.h"

// The second preamp of the "Drive" amplifier: input scaled by 0.005, the gain circuit
// (parameter 0, the amplifier's gain), tanh at a drive of 100 into a 10 kHz saturating loop,
// the fixed 1 kHz dip, output scaled by 0.15. Audio thread only; nothing allocates.
class VaskirinPreAmp4 final : public ProcessFormsOf<VaskirinPreAmp4>
{
public:
    VaskirinPreAmp4();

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
    // Recomputes the gain circuit alone (the only element the gain drives).
    void applyGainCircuit() noexcept { gainCircuit.applyParameters(); }


    const SaturatorLoop& getLoop() const noexcept { return loop; }
    const VaskirinGain1& getGainCircuit() const noexcept { return gainCircuit; }

private:
    friend class ProcessFormsOf<VaskirinPreAmp4>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    SaturatorLoop loop { 10000.0 };
    VaskirinGain1 gainCircuit;
    FreqCorrection correction;
    float gain = 0.25f;
};
