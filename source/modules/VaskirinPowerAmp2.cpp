/*
 * Runs the push-pull power stage: PowerAmpBase's block loop feeds each sample, minus half its
 * feedback value and scaled by 2.2, through the odd curve made of two opposed half-curves.
 */
#include "VaskirinPowerAmp2.h"

#include "dsp/ProcessFormsOfDefinitions.h"

VaskirinPowerAmp2::VaskirinPowerAmp2()
{
    name = "Vaskirin Power Amp 2";
    VaskirinPowerAmp2::reset();
}

double VaskirinPowerAmp2::curveConstant() noexcept { return kneeConstant (knee); }

double VaskirinPowerAmp2::halfCurve (double w, double b) noexcept { return exponentialCurve (w, knee, b); }

template <bool isStereo, typename Sample>
void VaskirinPowerAmp2::processBlock (Sample* left, Sample* right, int count) noexcept
{
    const double b = curveConstant();
    // B is computed once per block. The 2.2 scale is below the single-ended stage's 2.5.
    runBlock<isStereo> (left, right, count, [b] (double x, double f) { return curve ((x - f * 0.5) * 2.2, b); });
}

template class ProcessFormsOf<VaskirinPowerAmp2, PowerAmpBase>;
