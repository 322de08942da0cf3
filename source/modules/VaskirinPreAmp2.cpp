/*
 * Runs the Fet preamp through SaturatingPreAmpBase with a 22000 loop constant. The gain circuit is
 * parameter-driven, while the fixed voicing filter is computed at each rate change and at
 * applyParameters. clearState clears the loop, both filters and the noise sequence together.
 */
#include "VaskirinPreAmp2.h"

#include "dsp/ProcessFormsOfDefinitions.h"

VaskirinPreAmp2::VaskirinPreAmp2() : SaturatingPreAmpBase (22000.0)
{
    name = "Vaskirin Pre Amp 2";
    VaskirinPreAmp2::reset();
}

void VaskirinPreAmp2::setSampleRate (float rate)
{
    sampleRate = rate;
    loop.setSampleRate (rate);
    gainCircuit.setSampleRate (rate);
    fixedFilter.setSampleRate (rate);
    // The voicing filter has no parameter, so it is recomputed here for the new rate.
    fixedFilter.applyParameters();
}

void VaskirinPreAmp2::clearState()
{
    loop.clear();
    gainCircuit.clearState();
    fixedFilter.clearState();
    // Restarting the noise makes the output after a clear repeatable.
    noise.restart();
}

void VaskirinPreAmp2::resetCoefficients()
{
    gainCircuit.resetCoefficients();
    fixedFilter.resetCoefficients();
}

void VaskirinPreAmp2::applyParameters()
{
    gainCircuit.applyParameters();
    fixedFilter.applyParameters();
}

template class ProcessFormsOf<VaskirinPreAmp2>;
