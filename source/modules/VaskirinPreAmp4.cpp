#include "VaskirinPreAmp4.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"

#include <cmath>
#include <type_traits>

VaskirinPreAmp4::VaskirinPreAmp4()
{
    name = "Vaskirin Pre Amp 4";
    allocateParameters (1);
    VaskirinPreAmp4::reset();
}

void VaskirinPreAmp4::setSampleRate (float rate)
{
    sampleRate = rate;
    loop.setSampleRate (rate);
    gainCircuit.setSampleRate (rate);
    correction.setSampleRate (rate);
    correction.applyParameters();
}

void VaskirinPreAmp4::clearState()
{
    loop.clear();
    gainCircuit.clearState();
    correction.clearState();
}

void VaskirinPreAmp4::resetCoefficients() { gainCircuit.resetCoefficients(); }
void VaskirinPreAmp4::applyParameters() { gainCircuit.applyParameters(); }

void VaskirinPreAmp4::setParameter (int index, float value)
{
    if (index != 0)
        return;
    parameters[0] = value;
    setGain (value);
}

template <bool isStereo, typename Sample>
void VaskirinPreAmp4::processBlock (Sample* left, Sample* right, int count) noexcept
{
    const double drive = loop.drive;
    forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
        l *= 0.005;
        if constexpr (isStereo) r *= 0.005;
        processStage<isStereo> (gainCircuit, l, r);
        l = loop.step (std::tanh (drive * l), loop.channel1);
        if constexpr (isStereo) r = loop.step (std::tanh (drive * r), loop.channel2);
        processStage<isStereo> (correction, l, r);

        // Output scale 0.15 in single precision: as a widened constant in the double forms, as a
        // float product in the float forms.
        if constexpr (std::is_same_v<Sample, float>)
        {
            l = static_cast<double> (static_cast<float> (l) * 0.15f);
            if constexpr (isStereo) r = static_cast<double> (static_cast<float> (r) * 0.15f);
        }
        else
        {
            l *= static_cast<double> (0.15f);
            if constexpr (isStereo) r *= static_cast<double> (0.15f);
        }
    });
}

template class ProcessFormsOf<VaskirinPreAmp4>;
