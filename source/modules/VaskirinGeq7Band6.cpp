/*
 * Runs seven biquad bands in series over each sample, with a crossfade against the dry input when
 * switching on or off. setParameter records a gain both in pendingGains and on its band. The
 * coefficients follow only through applyBand, applyParameter, applyParameters or a crossfade
 * commit, whose body reinstalls every band's gain, Q and frequency and clears its state.
 */
#include "VaskirinGeq7Band6.h"

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"
#include "modules/CrossfadeMix.h"

VaskirinGeq7Band6::VaskirinGeq7Band6()
    : bandPointers { &peakBands[0], &peakBands[1], &peakBands[2], &peakBands[3], &peakBands[4], &peakBands[5], &shelfBand }
{
    name = "Vaskirin Geq 7 Band 6";
    allocateParameters (numParameters);
    VaskirinGeq7Band6::reset();
}

void VaskirinGeq7Band6::setSampleRate (float rate)
{
    sampleRate = rate;
    forEachBand ([rate] (BiquadPeak& band) { band.setSampleRate (rate); });
    crossfade.setSampleRate (rate);
}

void VaskirinGeq7Band6::reset()
{
    clearState();
    resetCoefficients();
    crossfade.rearm();
}

void VaskirinGeq7Band6::clearState()
{
    forEachBand ([] (BiquadPeak& band) { band.clearState(); });
}

void VaskirinGeq7Band6::resetCoefficients()
{
    for (std::size_t i = 0; i < bandPointers.size(); ++i)
    {
        BiquadPeak& band = *bandPointers[i];
        band.resetCoefficients();
        band.setQ (bandTable[i].q);
        band.setFrequency (bandTable[i].frequency);
    }
}

void VaskirinGeq7Band6::applyParameters()
{
    commitParameters();
    // After the commit, every band recomputes from whatever gain it now holds.
    forEachBand ([] (BiquadPeak& band) { band.applyParameters(); });
}

void VaskirinGeq7Band6::setParameter (int index, float value)
{
    if (! isParameterIndex (index))
        return;
    parameters[static_cast<unsigned> (index)] = value;
    if (index == Param::onOff)
    {
        crossfade.setSwitch (value, active);
        return;
    }
    // Band parameters start at index 1, so index 3 selects band 2, the 250 Hz peak. The new gain
    // is not heard until that band is applied.
    const auto band = static_cast<std::size_t> (index - Param::firstBand);
    pendingGains[band] = value;
    bandPointers[band]->setGain (value);
}

void VaskirinGeq7Band6::commitParameters() noexcept
{
    crossfade.commit (active, [this] {
        for (std::size_t i = 0; i < bandPointers.size(); ++i)
            bandPointers[i]->setGain (pendingGains[i]);
        resetCoefficients();
        clearState();
        forEachBand ([] (BiquadPeak& band) { band.applyParameters(); });
    });
}

void VaskirinGeq7Band6::applyBand (int band) noexcept
{
    if (band >= 0 && band < numBands)
        bandPointers[static_cast<std::size_t> (band)]->applyParameters();
}

void VaskirinGeq7Band6::applyParameter (int index) noexcept
{
    if (index == Param::onOff)
        commitParameters();
    else if (index >= Param::firstBand && index <= Param::lastBand)
        applyBand (index - Param::firstBand);
}

template <bool isStereo, typename Sample>
void VaskirinGeq7Band6::processBlock (Sample* left, Sample* right, int count) noexcept
{
    // When switched off, the buffers pass untouched and the crossfade is not advanced.
    if (! active || count <= 0)
        return;

    forEachSample<isStereo> (left, right, count, [this] (double& l, double& r) {
        const double dryL = l;
        [[maybe_unused]] const double dryR = r;
        for (auto& band : peakBands)
            processStage<isStereo> (band, l, r);
        processStage<isStereo> (shelfBand, l, r);

        if (crossfade.ramping)
        {
            const double weight = crossfade.nextWeight();
            l = crossfadeMix<Sample> (dryL, l, weight);
            if constexpr (isStereo)
                r = crossfadeMix<Sample> (dryR, r, weight);
        }
    });

    crossfade.endBlock (count, active);
}

template class ProcessFormsOf<VaskirinGeq7Band6>;
