#pragma once

#include "ModuleBase.h"

// First-order filters in trapezoidal-integrator form, cutoff in Hz:
//   v = (x g + s) / (1 + g), s' = 2v - s, g = tan(pi fc / fs)
// The low-pass outputs v, the high-pass x - v. No denormal guard. Until setCutoff the low-pass
// outputs 0 and the high-pass passes its input.
class OnePoleBase : public ModuleBase
{
public:
    // Recomputes the warped gain from the cutoff and the current rate (call after setSampleRate).
    void setCutoff (float hz) noexcept;

    void clearState() override;
    void resetCoefficients() override;

    float cutoff = 0.0f;
    double warpedGain = 0.0;
    double gainNormaliser = 0.0;
    double state1 = 0.0;
    double state2 = 0.0;

protected:
    double lowPass (double x, double& state) const noexcept
    {
        const double v = (x * warpedGain + state) * gainNormaliser;
        state = (x - v) * warpedGain + v;
        return v;
    }
};

class VaskirinLowPass final : public OnePoleBase
{
public:
    VaskirinLowPass() { VaskirinLowPass::reset(); }

    void processSample (double& left, double& right) override
    {
        left = lowPass (left, state1);
        right = lowPass (right, state2);
    }

    void processSample (double& mono) override { mono = lowPass (mono, state1); }
};

class VaskirinHighPass final : public OnePoleBase
{
public:
    VaskirinHighPass() { VaskirinHighPass::reset(); }

    void processSample (double& left, double& right) override
    {
        left -= lowPass (left, state1);
        right -= lowPass (right, state2);
    }

    void processSample (double& mono) override { mono -= lowPass (mono, state1); }
};
