/*
 * Runs a per-sample noise gate with an on/off crossfade. Parameters are stored by setParameter and
 * turned into a cubed threshold and two exponential time factors by the update functions, at
 * applyParameter, applyParameters or commit time. processBlock carries the gate gain across blocks
 * in gateGain, moves it per sample by the attack or decay factor and mixes dry and gated signal
 * while the crossfade ramps.
 */
#include "VaskirinNoiseGate2.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"
#include "modules/CrossfadeMix.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

VaskirinNoiseGate2::VaskirinNoiseGate2()
{
    name = "Vaskirin Compressor 2";
    allocateParameters (numParameters);
    // Called by qualified name, so this class's reset runs in the constructor after the parameter
    // array exists.
    VaskirinNoiseGate2::reset();
    // Definite derived values before the first commit: those of the zero parameters.
    updateDerivedValues();
}

void VaskirinNoiseGate2::setSampleRate (float rate)
{
    sampleRate = rate;
    // The crossfade needs the rate to time its ramp.
    crossfade.setSampleRate (rate);
}

void VaskirinNoiseGate2::reset()
{
    clearState();
    resetCoefficients();
    crossfade.rearm();
}

// The gate starts open.
void VaskirinNoiseGate2::clearState() { gateGain = 1.0; }

// Nothing to reset; all derived values are refreshed from the parameters instead.
void VaskirinNoiseGate2::resetCoefficients() {}

void VaskirinNoiseGate2::applyParameters()
{
    // updateDerivedValues runs after the commit as well, so threshold and times refresh even while
    // switched off.
    commitParameters();
    updateDerivedValues();
}

void VaskirinNoiseGate2::setParameter (int index, float value)
{
    if (! isParameterIndex (index))
        return;
    // Only the switch reaches its target at once; the other parameters wait for applyParameter or
    // applyParameters.
    parameters[static_cast<unsigned> (index)] = value;
    if (index == Param::onOff)
        crossfade.setSwitch (value, active);
}

void VaskirinNoiseGate2::applyParameter (int index) noexcept
{
    switch (index)
    {
        case Param::onOff:     commitParameters(); break;
        case Param::threshold: updateThreshold(); break;
        case Param::attack:    updateAttack(); break;
        case Param::decay:     updateDecay(); break;
        default: break;
    }
}

void VaskirinNoiseGate2::commitParameters() noexcept
{
    crossfade.commit (active, [this] {
        resetCoefficients();
        clearState();
        updateDerivedValues();
    });
}

// Worked example: v = 0 at 48000 Hz gives n = 48 samples, e = 1/48, p ≈ 1.0491 and k ≈ 0.9532. A
// larger v or rate moves k towards 1, for a slower change.
double VaskirinNoiseGate2::timeFactor (float v, float scale, float rate) noexcept
{
    const float n = (1.0f + scale * v) * rate / 1000.0f;
    const float e = 1.0f / n;
    const float p = std::pow (10.0f, e);
    return static_cast<double> (1.0f / p);
}

void VaskirinNoiseGate2::updateThreshold() noexcept
{
    const float v = parameters[Param::threshold];
    // The threshold is cubed, so v = 0.5 gives an amplitude of 0.125 and v = 0 gives 0.
    threshold = static_cast<double> (v * v * v);
}

void VaskirinNoiseGate2::updateAttack() noexcept { attackCoefficient = timeFactor (parameters[Param::attack], 99.0f, sampleRate); }
void VaskirinNoiseGate2::updateDecay() noexcept { decayCoefficient = timeFactor (parameters[Param::decay], 999.0f, sampleRate); }

void VaskirinNoiseGate2::updateDerivedValues() noexcept
{
    updateThreshold();
    updateAttack();
    updateDecay();
}

template <bool isStereo, typename Sample>
void VaskirinNoiseGate2::processBlock (Sample* left, Sample* right, int count) noexcept
{
    // While inactive the samples pass through untouched and the gate gain is held.
    if (! active || count <= 0)
        return;

    // The gain lives in a local copy for the loop and is stored back after it, so the gate
    // continues across blocks.
    double gain = gateGain;
    const double thresholdValue = threshold, attack = attackCoefficient, decay = decayCoefficient;

    forEachSample<isStereo> (left, right, count, [&] (double& l, double& r) {
        const double dryL = l;
        [[maybe_unused]] const double dryR = r;
        // In stereo both channels are gated by one level, so they share one gain.
        double level = std::abs (l);
        if constexpr (isStereo)
            level = std::max (level, std::abs (r));

        // Open: the distance to 1 shrinks by the attack factor. Closed (a level at the
        // threshold counts as closed): the gain shrinks by the decay factor.
        if (level > thresholdValue)
            gain = attack * gain + (1.0 - attack);
        else
            gain = decay * gain;

        if constexpr (std::is_same_v<Sample, float>)
        {
            // The float forms multiply in single precision.
            const float g = static_cast<float> (gain);
            l = static_cast<double> (static_cast<float> (l) * g);
            if constexpr (isStereo)
                r = static_cast<double> (static_cast<float> (r) * g);
        }
        else
        {
            l *= gain;
            if constexpr (isStereo)
                r *= gain;
        }

        // During a switch ramp, the output blends the pre-gate input with the gated sample by
        // weight w.
        if (crossfade.ramping)
        {
            const double w = crossfade.nextWeight();
            l = crossfadeMix<Sample> (dryL, l, w);
            if constexpr (isStereo)
                r = crossfadeMix<Sample> (dryR, r, w);
        }
    });

    // The gain is stored before the crossfade closes the block.
    gateGain = gain;
    crossfade.endBlock (count, active);
}

template class ProcessFormsOf<VaskirinNoiseGate2>;
