#include "VaskirinPreAmp2.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"

#include <cmath>
#include <type_traits>

VaskirinPreAmp2::VaskirinPreAmp2()
{
    name = "Vaskirin Pre Amp 2";
    allocateParameters (1);
    VaskirinPreAmp2::reset();
}

void VaskirinPreAmp2::setSampleRate (float rate)
{
    sampleRate = rate;
    loop.setSampleRate (rate);
    gainCircuit.setSampleRate (rate);
    voicing.setSampleRate (rate);
    voicing.applyParameters();
}

void VaskirinPreAmp2::clearState()
{
    loop.clear();
    gainCircuit.clearState();
    voicing.clearState();
    noise.restart();
}

void VaskirinPreAmp2::resetCoefficients()
{
    gainCircuit.resetCoefficients();
    voicing.resetCoefficients();
}

void VaskirinPreAmp2::applyParameters()
{
    gainCircuit.applyParameters();
    voicing.applyParameters();
}

void VaskirinPreAmp2::setParameter (int index, float value)
{
    if (index != 0)
        return;
    parameters[0] = value;
    setGain (value);
}

template <bool isStereo, typename Sample>
void VaskirinPreAmp2::processBlock (Sample* left, Sample* right, int count) noexcept
{
    forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
        l = (l + noise.nextInputNoise()) * 0.03125;
        if constexpr (isStereo) r = (r + noise.nextInputNoise()) * 0.03125;
        processStage<isStereo> (gainCircuit, l, r);
        l = loop.step (std::tanh (l), loop.channel1);
        if constexpr (isStereo) r = loop.step (std::tanh (r), loop.channel2);
        processStage<isStereo> (voicing, l, r);

        // Output scale 65: a double product in the double forms, a float product in the float forms.
        if constexpr (std::is_same_v<Sample, float>)
        {
            l = static_cast<double> (static_cast<float> (l) * 65.0f);
            if constexpr (isStereo) r = static_cast<double> (static_cast<float> (r) * 65.0f);
        }
        else
        {
            l *= 65.0;
            if constexpr (isStereo) r *= 65.0;
        }
    });
}

template class ProcessFormsOf<VaskirinPreAmp2>;
