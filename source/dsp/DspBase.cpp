/*
 * Default virtual bodies: setSampleRate stores the rate, reset runs clearState then
 * resetCoefficients, and the other hooks do nothing.
 */
#include "DspBase.h"

DspBase::~DspBase() = default;

void DspBase::setSampleRate (float rate) { sampleRate = rate; }
const char* DspBase::getName() const { return name; }

void DspBase::reset()
{
    clearState();
    resetCoefficients();
}

void DspBase::clearState() {}
void DspBase::resetCoefficients() {}
void DspBase::applyParameters() {}
