#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/PowerAmpBase.h"

// Single-ended power amp of the "Fet" and "Drive" amplifiers: an asymmetric exponential
// saturation that tends to 1 for large positive drive and to 1 - exp(-B) = -1.0582 for large
// negative drive, with the feedback and output filters of PowerAmpBase.
class VaskirinPowerAmp1 final : public ProcessFormsOf<VaskirinPowerAmp1, PowerAmpBase>
{
public:
    VaskirinPowerAmp1();

    static constexpr double knee = 0.62;

    // B = 0.62 / (1 - exp(0.62)), so that the curve passes through 0 at u = 0.
    static double curveConstant() noexcept;

    // y = 1 - exp(-phi), phi = v / (1 - exp(-v)) + B, v = u - 0.62; at v = 0 exactly the 0/0
    // takes its limit 1.
    static double curve (double u, double b) noexcept;

private:
    friend class ProcessFormsOf<VaskirinPowerAmp1, PowerAmpBase>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;
};
