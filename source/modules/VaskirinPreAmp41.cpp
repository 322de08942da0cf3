/*
 * Runs the first "Drive" preamp stage sample by sample. Each sample gets its own input noise, is
 * multiplied by 5, soft-limited, passed through the triode channel for its side and scaled by
 * -0.01. Parameter 0 only stores the gain.
 */
#include "VaskirinPreAmp41.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"

VaskirinPreAmp41::VaskirinPreAmp41()
{
    name = "Vaskirin Pre Amp 41";
    allocateParameters (1);
    // The qualified call binds statically, so this class's reset runs even though the object is
    // still being constructed.
    VaskirinPreAmp41::reset();
}

void VaskirinPreAmp41::setSampleRate (float rate)
{
    sampleRate = rate;
    circuit.setSampleRate (rate);
}

void VaskirinPreAmp41::clearState()
{
    circuit.setOperatingPoint();
    noise.restart();
}

void VaskirinPreAmp41::setParameter (int index, float value)
{
    // Only parameter 0 exists; writes to any other index are dropped.
    if (index != 0)
        return;
    parameters[0] = value;
    setGain (value);
}

template <bool isStereo, typename Sample>
void VaskirinPreAmp41::processBlock (Sample* left, Sample* right, int count) noexcept
{
    // The circuit's constants depend only on the sample rate, so they are computed once per block
    // rather than per sample.
    const auto k = circuit.blockConstants (sampleRate);
    forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
        const double noiseLeft = noise.nextInputNoise();
        l = TriodeCircuit::step (softLimit ((l + noiseLeft) * 5.0), circuit.channel1, k) * -0.01;
        if constexpr (isStereo)
        {
            // The right channel takes the next noise draw after the left one, so stereo and mono
            // advance the noise source at different rates.
            const double noiseRight = noise.nextInputNoise();
            r = TriodeCircuit::step (softLimit ((r + noiseRight) * 5.0), circuit.channel2, k) * -0.01;
        }
    });
}

template class ProcessFormsOf<VaskirinPreAmp41>;
