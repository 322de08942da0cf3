/*
 * Lifecycle of the power-amp frame: rate, state and coefficient resets fan out to the feedback
 * low-pass, the output high-pass and the volume ramp, and two static helpers evaluate the
 * exponential curve the leaves build on.
 */
#include "PowerAmpBase.h"

#include <cmath>

PowerAmpBase::PowerAmpBase()
{
    allocateParameters (1);
}

void PowerAmpBase::setSampleRate (float rate)
{
    sampleRate = rate;
    feedbackFilter.setSampleRate (rate);
    outputFilter.setSampleRate (rate);
    levelRamp.setSampleRate (rate);
    levelRamp.applyParameters();
}

void PowerAmpBase::clearState()
{
    feedbackState[0] = 0.0;
    feedbackState[1] = 0.0;
    feedbackFilter.clearState();
    outputFilter.clearState();
    levelRamp.clearState();
}

void PowerAmpBase::resetCoefficients()
{
    feedbackFilter.resetCoefficients();
    outputFilter.resetCoefficients();
    levelRamp.resetCoefficients();
    // Set after the resets above, so these corners are the ones in force.
    feedbackFilter.setCutoff (100.0f);
    outputFilter.setCutoff (80.0f);
}

void PowerAmpBase::applyParameters() { levelRamp.applyParameters(); }

void PowerAmpBase::setParameter (int index, float value)
{
    if (index == 0)
        setLevel (value);
}

// For example, knee = -1 gives -1 / (1 - e^-1), about -1.582.
double PowerAmpBase::kneeConstant (double knee) noexcept { return knee / (1.0 - std::exp (knee)); }

double PowerAmpBase::exponentialCurve (double w, double knee, double b) noexcept
{
    double phi;
    // Only an exact match takes this branch: at v = 0, v / (1 - exp(-v)) is 0/0, whose limit is 1,
    // so phi is b + 1.
    if (w == knee)
    {
        phi = b + 1.0;
    }
    else
    {
        const double v = w - knee;
        phi = v / (1.0 - std::exp (-v)) + b;
    }
    return 1.0 - std::exp (-phi);
}
