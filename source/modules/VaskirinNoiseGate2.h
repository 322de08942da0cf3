#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/OnOffCrossfade.h"

// Noise gate: the instantaneous level (the larger channel magnitude) against a threshold moves
// a gain exponentially towards 1 (open) or towards 0 (closed); no hold, no hysteresis.
// Parameters: on/off (25 ms crossfade), threshold v (amplitude v^3), attack v (1 + 99 v ms),
// decay v (1 + 999 v ms). Threshold and times take effect at commitParameters or
// applyParameters, or one at a time through applyParameter. Audio thread only; no allocation
// after construction.
class VaskirinNoiseGate2 final : public ProcessFormsOf<VaskirinNoiseGate2>
{
public:
    struct Param
    {
        enum : int { onOff, threshold, attack, decay };
    };
    static constexpr int numParameters = 4;

    VaskirinNoiseGate2();

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void setParameter (int index, float value) override;

    // Switch and parameters to the crossfade; while switched on, also clears the gain to open
    // and recomputes threshold and time factors.
    void commitParameters() noexcept;

    // Acts at once on what one parameter drives: the switch commits, the others refresh their
    // derived value.
    void applyParameter (int index) noexcept;

    // Each recomputes one derived value from its parameter at once.
    void updateThreshold() noexcept;
    void updateAttack() noexcept;
    void updateDecay() noexcept;

    // Per-sample factor that shrinks a distance tenfold over (1 + scale v) ms at `rate`:
    // k = 1 / 10^(1 / N), N = (1 + scale v) fs / 1000 samples, all in single precision.
    static double timeFactor (float v, float scale, float rate) noexcept;

    bool isActive() const noexcept { return active; }
    double getThreshold() const noexcept { return threshold; }
    double getAttackCoefficient() const noexcept { return attackCoefficient; }
    double getDecayCoefficient() const noexcept { return decayCoefficient; }
    double getGateGain() const noexcept { return gateGain; }
    const OnOffCrossfade& getCrossfade() const noexcept { return crossfade; }

private:
    friend class ProcessFormsOf<VaskirinNoiseGate2>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    void updateDerivedValues() noexcept;

    bool active = false;
    double threshold = 0.0;
    double attackCoefficient = 0.0;
    double decayCoefficient = 0.0;
    double gateGain = 1.0;
    OnOffCrossfade crossfade;
};
