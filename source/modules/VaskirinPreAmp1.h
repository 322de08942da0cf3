#pragma once

#include "dsp/ProcessFormsOf.h"
#include "dsp/SmoothVolume.h"
#include "modules/NoiseSource15.h"
#include "modules/TriodeCircuit.h"

// The preamp of the "Valve" amplifier: a triode stage whose drive, 3.125x the input, passes a
// ramped input gain (parameter 0, the amplifier's gain) before the soft limiter; output scaled by
// -0.0268. Silent until its gain has been set and applyParameters called.
// Audio thread only; nothing allocates after construction.
class VaskirinPreAmp1 final : public ProcessFormsOf<VaskirinPreAmp1>
{
public:
    VaskirinPreAmp1();

    void setSampleRate (float rate) override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void setParameter (int index, float value) override;
    // The effect of parameter 0 without writing the parameter array; heard after applyParameters.
    void setGain (float value) noexcept
    {
        gain = value;
        inputGain.targetGain = static_cast<double> (value);
    }
    float getGain() const noexcept { return gain; }

    const TriodeCircuit& getCircuit() const noexcept { return circuit; }
    const SmoothVolume& getInputGain() const noexcept { return inputGain; }

private:
    friend class ProcessFormsOf<VaskirinPreAmp1>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    TriodeCircuit circuit;
    float gain = 0.25f;
    SmoothVolume inputGain;
    NoiseSource15 noise { 1u };
};
