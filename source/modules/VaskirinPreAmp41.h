#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/NoiseSource15.h"
#include "modules/TriodeCircuit.h"

// The first preamp of the "Drive" amplifier: a triode stage driven at a fixed 5x into its soft
// limiter, output scaled by -0.01. Its gain parameter is stored but does not change the sound.
// Audio thread only; nothing allocates after construction.
class VaskirinPreAmp41 final : public ProcessFormsOf<VaskirinPreAmp41>
{
public:
    VaskirinPreAmp41();

    void setSampleRate (float rate) override;
    void clearState() override;

    void setParameter (int index, float value) override;
    // The effect of parameter 0 without writing the parameter array.
    void setGain (float value) noexcept { gain = value; }
    float getGain() const noexcept { return gain; }

    const TriodeCircuit& getCircuit() const noexcept { return circuit; }

private:
    friend class ProcessFormsOf<VaskirinPreAmp41>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    TriodeCircuit circuit;
    float gain = 0.25f;
    NoiseSource15 noise { 41u };
};
