/*
 * Runs a preamp through SaturatingPreAmpBase with a loop constant of 10000, where the Fet preamp
 * uses 22000. It has no noise source. Its fixed filter is computed only when the rate is set, and
 * resets and applyParameters touch the gain circuit alone.
 */
#include "VaskirinPreAmp4.h"

#include "dsp/ProcessFormsOfDefinitions.h"

// The 10000 passed to the base replaces the 22000 used by the Fet preamp.
VaskirinPreAmp4::VaskirinPreAmp4() : SaturatingPreAmpBase (10000.0)
{
    name = "Vaskirin Pre Amp 4";
    VaskirinPreAmp4::reset();
}

void VaskirinPreAmp4::setSampleRate (float rate)
{
    sampleRate = rate;
    loop.setSampleRate (rate);
    gainCircuit.setSampleRate (rate);
    fixedFilter.setSampleRate (rate);
    // This is where the fixed filter's coefficients are computed for the new rate.
    fixedFilter.applyParameters();
}

void VaskirinPreAmp4::clearState()
{
    // There is no noise here, so clearing needs only the loop and the two filters.
    loop.clear();
    gainCircuit.clearState();
    fixedFilter.clearState();
}

// The fixed dip keeps its coefficients: only the gain circuit resets and recomputes.
void VaskirinPreAmp4::resetCoefficients() { gainCircuit.resetCoefficients(); }
void VaskirinPreAmp4::applyParameters() { gainCircuit.applyParameters(); }

// Explicit instantiation provides the process forms for this class.
template class ProcessFormsOf<VaskirinPreAmp4>;
