/*
 * Runs the amplifier's compressor. Setters only store targets. applyParameters commits the switch
 * through the crossfade and restarts the threshold glide. processBlock tracks a per-sample
 * envelope, steps the glide, applies the 8:1 gain and blends with the dry signal while the
 * crossfade ramps.
 */
#include "VaskirinCompressor6.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"
#include "dsp/SampleRateBands.h"

#include <algorithm>
#include <cmath>

VaskirinCompressor6::VaskirinCompressor6()
{
    name = "Vaskirin Compressor 6";
    allocateParameters (2);
    VaskirinCompressor6::reset();
}

void VaskirinCompressor6::setSampleRate (float rate)
{
    sampleRate = rate;
    glideLength = RateBands::rampLength (rate);
    glideLengthValue = static_cast<double> (glideLength);
    crossfade.setSampleRate (rate);
    // The smoothing coefficients depend on fs, so they are rebuilt, and the next glide jumps.
    resetCoefficients();
}

void VaskirinCompressor6::reset()
{
    clearState();
    resetCoefficients();
    // The first commit after a reset jumps to the switch state instead of fading.
    crossfade.rearm();
}

void VaskirinCompressor6::clearState()
{
    envelope = 0.0;
    peakPower = 0.0;
    // Mean starts at the 1e-8 floor, not 0, because the release divides peak by mean.
    meanPower = 1e-8;
}

void VaskirinCompressor6::resetCoefficients()
{
    glideFirstChange = true;
    glidePosition = 0;
    thresholdCurrent = 0.0;
    thresholdIncrement = 0.0;
    const double fs = static_cast<double> (sampleRate);
    // At 48 kHz, for example, this is exp(-1/48), about 0.9794.
    powerCoefficient = std::exp (-1.0 / (fs * 0.001));  // 1 ms power smoothing
    attackCoefficient = std::exp (-1.0 / (fs * 0.03));  // 30 ms attack
}

void VaskirinCompressor6::applyParameters()
{
    commitParameters();
    restartThresholdGlide();
}

void VaskirinCompressor6::setParameter (int index, float value)
{
    if (! isParameterIndex (index))
        return;
    parameters[static_cast<unsigned> (index)] = value;
    if (index == 0)
        setSwitch (value);
    else
        thresholdTarget = static_cast<double> (value);
}

void VaskirinCompressor6::commitParameters() noexcept
{
    crossfade.commit (active, [this] {
        thresholdTarget = static_cast<double> (static_cast<float> (thresholdTarget));
        // The reset sets glideFirstChange, so the restart below jumps to the float-rounded target
        // instead of gliding.
        resetCoefficients();
        clearState();
        restartThresholdGlide();
    });
}

void VaskirinCompressor6::restartThresholdGlide() noexcept
{
    if (glideFirstChange)
    {
        thresholdCurrent = thresholdTarget;
        glideFirstChange = false;
    }
    glidePosition = 0;
    // From 0.5 to 0.1 over 2048 samples, for example, the step is about -1.95e-4 per sample.
    thresholdIncrement = (thresholdTarget - thresholdCurrent) * (1.0 / glideLengthValue);
}

template <bool isStereo, typename Sample>
void VaskirinCompressor6::processBlock (Sample* left, Sample* right, int count) noexcept
{
    // When switched off and not fading out, the block passes unchanged.
    if (! active || count <= 0)
        return;

    const double fs = static_cast<double> (sampleRate);
    const double c = powerCoefficient;
    const double a = attackCoefficient;

    forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
        const double dryL = l, dryR = r;

        double x = std::abs (l);
        // Detection follows the louder channel, and one gain goes to both channels.
        if constexpr (isStereo) x = std::max (x, std::abs (r));

        double p = x * x;
        // The negated compare also sends NaN to the floor.
        if (! (p > 1e-8))
            p = 1e-8;
        meanPower = c * meanPower + (1.0 - c) * p;
        peakPower = c * peakPower + (1.0 - c) * p;
        if (! (peakPower > p))
            peakPower = p;

        // Release time constant 0.1 s x mean / peak: shorter the spikier the signal.
        const double release = std::exp (-1.0 / ((0.1 / (peakPower / meanPower)) * fs));
        // For example, peak = 4 x mean gives a 25 ms release.
        if (x > envelope)
            envelope = (1.0 - a) * x + a * envelope;
        else
            envelope = (1.0 - release) * x + release * envelope;

        // When glidePosition reaches glideLength, the threshold holds at its last step.
        if (glidePosition < glideLength)
        {
            ++glidePosition;
            thresholdCurrent += thresholdIncrement;
        }

        // 8:1 above the threshold: output level T (e / T)^(1/8), so gain (e / T)^(-7/8).
        const double g = envelope > thresholdCurrent ? std::pow (envelope / thresholdCurrent, -0.875) : 1.0;
        // An envelope at twice the threshold, for example, gives a gain of 2^-0.875, about 0.545.
        l *= g;
        if constexpr (isStereo) r *= g;

        if (crossfade.ramping)
        {
            // The processed sample is mixed at the buffer's precision.
            const double w = crossfade.nextWeight();
            l = OnOffCrossfade::blend (dryL, static_cast<double> (static_cast<Sample> (l)), w);
            if constexpr (isStereo)
                r = OnOffCrossfade::blend (dryR, static_cast<double> (static_cast<Sample> (r)), w);
        }
    });

    crossfade.endBlock (count, active);
}

// processBlock is defined in this file, so the process forms are instantiated here.
template class ProcessFormsOf<VaskirinCompressor6>;
