#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/PowerAmpBase.h"

// Push-pull power amp of the "Valve" amplifier: two half-curves of the single-ended kind in
// opposition, y = H(u) - H(-u), odd-symmetric and tending to +-exp(-B) = +-1.1702, with the
// feedback and output filters of PowerAmpBase.
class VaskirinPowerAmp2 final : public ProcessFormsOf<VaskirinPowerAmp2, PowerAmpBase>
{
public:
    VaskirinPowerAmp2();

    static constexpr double knee = 3.0;

    // B = 3 / (1 - exp(3)), so that each half-curve passes through 0 at w = 0.
    static double curveConstant() noexcept;

    // H(w) = 1 - exp(-phi), phi = (w - 3) / (1 - exp(-(w - 3))) + B, phi = B + 1 at w = 3 exactly.
    static double halfCurve (double w, double b) noexcept;
    static double curve (double u, double b) noexcept { return halfCurve (u, b) - halfCurve (-u, b); }

private:
    friend class ProcessFormsOf<VaskirinPowerAmp2, PowerAmpBase>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;
};
