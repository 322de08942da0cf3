/*
 * Runs the valve preamp. Each sample gets input noise, is scaled by 3.125 and passes the ramped
 * input gain. It is then soft-limited and stepped through a triode channel, with one channel state
 * per side. Gain changes go to the SmoothVolume target and are heard once applyParameters
 * recomputes it.
 */
#include "VaskirinPreAmp1.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"

VaskirinPreAmp1::VaskirinPreAmp1()
{
    name = "Vaskirin Pre Amp 1";
    allocateParameters (1);
    VaskirinPreAmp1::reset();
}

void VaskirinPreAmp1::setSampleRate (float rate)
{
    sampleRate = rate;
    circuit.setSampleRate (rate);
    inputGain.setSampleRate (rate);
    // The input gain's coefficients are recomputed at the new rate straight away.
    inputGain.applyParameters();
}

void VaskirinPreAmp1::clearState()
{
    // Returning the triode to its operating point and restarting the noise makes the output after
    // a reset repeatable.
    circuit.setOperatingPoint();
    noise.restart();
}

void VaskirinPreAmp1::resetCoefficients() { inputGain.resetCoefficients(); }
void VaskirinPreAmp1::applyParameters() { inputGain.applyParameters(); }

void VaskirinPreAmp1::setParameter (int index, float value)
{
    // Only parameter 0 exists; any other index is ignored.
    if (index != 0)
        return;
    parameters[0] = value;
    setGain (value);
}

template <bool isStereo, typename Sample>
void VaskirinPreAmp1::processBlock (Sample* left, Sample* right, int count) noexcept
{
    // The triode constants depend only on the rate, so they are computed once per block.
    const auto k = circuit.blockConstants (sampleRate);
    forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
        if constexpr (isStereo)
        {
            // Left noise is drawn before right, so stereo uses two noise values per sample and
            // mono uses one.
            const double noiseLeft = noise.nextInputNoise();
            const double noiseRight = noise.nextInputNoise();
            double driveLeft = (l + noiseLeft) * 3.125;
            double driveRight = (r + noiseRight) * 3.125;
            inputGain.processSample (driveLeft, driveRight);
            // The negative scale inverts the polarity.
            l = TriodeCircuit::step (softLimit (driveLeft), circuit.channel1, k) * -0.0268;
            r = TriodeCircuit::step (softLimit (driveRight), circuit.channel2, k) * -0.0268;
        }
        else
        {
            double drive = (l + noise.nextInputNoise()) * 3.125;
            inputGain.processSample (drive);
            l = TriodeCircuit::step (softLimit (drive), circuit.channel1, k) * -0.0268;
        }
    });
}

template class ProcessFormsOf<VaskirinPreAmp1>;
