/*
 * Runs the single-ended power stage: PowerAmpBase's block loop feeds each sample, minus half its
 * feedback value and scaled by 2.5, through the asymmetric exponential curve.
 */
#include "VaskirinPowerAmp1.h"

#include "dsp/ProcessFormsOfDefinitions.h"

VaskirinPowerAmp1::VaskirinPowerAmp1()
{
    name = "Vaskirin Power Amp 1";
    VaskirinPowerAmp1::reset();
}

double VaskirinPowerAmp1::curveConstant() noexcept { return kneeConstant (knee); }

double VaskirinPowerAmp1::curve (double u, double b) noexcept { return exponentialCurve (u, knee, b); }

template <bool isStereo, typename Sample>
void VaskirinPowerAmp1::processBlock (Sample* left, Sample* right, int count) noexcept
{
    const double b = curveConstant();
    // B is computed once per block. The lambda subtracts half the feedback term f before scaling
    // into the curve.
    runBlock<isStereo> (left, right, count, [b] (double x, double f) { return curve ((x - f * 0.5) * 2.5, b); });
}

template class ProcessFormsOf<VaskirinPowerAmp1, PowerAmpBase>;
