#pragma once

#include "modules/VaskirinAmpBase.h"
#include "modules/VaskirinCompressor6.h"

// The behaviour shared by the three amplifier types, written once over the concrete type Amp,
// which owns its stages by value and provides, as a friend of this class:
//   compressor, contour, toneStack, midLow, midHigh, boost, powerAmp (members),
//   forEachStage (f)        f applied to every stage in chain order,
//   setPreAmpGain (value)   the preamp's gain control (amplifier parameter 0),
//   applyPreAmp()           the gain-bearing preamp's recompute within applyParameters,
//   applyGainElement()      the element that parameter 0 drives, recomputed alone.
// Processing passes the caller's buffer through every stage's block operation of the same form,
// in place, in chain order; the float forms thus round the signal to float between stages.
template <typename Amp>
class AmplifierChain : public VaskirinAmpBase
{
public:
    void setSampleRate (float rate) override
    {
        sampleRate = rate;
        amp().forEachStage ([rate] (auto& stage) { stage.setSampleRate (rate); });
    }

    // The compressor's crossfade is re-armed so that the next applyParameters switches it at
    // once. Stages whose clearing lives in their own reset (the sixth-order contour) keep their
    // history and coefficients here.
    void reset() override
    {
        clearState();
        resetCoefficients();
        amp().compressor.rearmCrossfade();
    }

    void clearState() override
    {
        amp().forEachStage ([] (auto& stage) { stage.clearState(); });
    }

    void resetCoefficients() override
    {
        amp().forEachStage ([] (auto& stage) { stage.resetCoefficients(); });
    }

    void applyParameters() override
    {
        auto& a = amp();
        a.applyPreAmp();
        a.compressor.commitParameters();
        a.compressor.restartThresholdGlide();
        a.contour.applyParameters();
        a.toneStack.applyParameters();
        a.midLow.applyParameters();
        a.midHigh.applyParameters();
        a.boost.applyParameters();
        a.powerAmp.applyParameters();
    }

    // Stores the value and hands it to its stage's control; recomputes nothing.
    void setParameter (int index, float value) override
    {
        if (! isParameterIndex (index))
            return;
        parameters[static_cast<unsigned> (index)] = value;

        auto& a = amp();
        switch (index)
        {
            case Param::gain:                a.setPreAmpGain (value); break;
            case Param::compressorOn:        a.compressor.setSwitch (value); break;
            case Param::compressorThreshold: a.compressor.setThresholdTarget (thresholdFromControl (value)); break;
            case Param::contour:             a.contour.setContour (value); break;
            case Param::lowBoost:            a.boost.setLowBoost (value); break;
            case Param::low:                 a.toneStack.setLow (value); break;
            case Param::midLowFrequency:     a.midLow.setFrequency (value); break;
            case Param::midLowLevel:         a.midLow.setLevel (value); break;
            case Param::midHighFrequency:    a.midHigh.setFrequency (value); break;
            case Param::midHighLevel:        a.midHigh.setLevel (value); break;
            case Param::highBoost:           a.boost.setHighBoost (value); break;
            case Param::high:                a.toneStack.setHigh (value); break;
            case Param::volume:              a.powerAmp.setLevel (value); break;
            default: break;
        }
    }

    void recomputeStage (int index) noexcept override
    {
        auto& a = amp();
        switch (index)
        {
            case Param::gain:                a.applyGainElement(); break;
            case Param::compressorOn:        a.compressor.commitParameters(); break;
            case Param::compressorThreshold: a.compressor.restartThresholdGlide(); break;
            case Param::contour:             a.contour.applyParameters(); break;
            case Param::lowBoost:
            case Param::highBoost:           a.boost.applyParameters(); break;
            case Param::low:
            case Param::high:                a.toneStack.applyParameters(); break;
            case Param::midLowFrequency:
            case Param::midLowLevel:         a.midLow.applyParameters(); break;
            case Param::midHighFrequency:
            case Param::midHighLevel:        a.midHigh.applyParameters(); break;
            case Param::volume:              a.powerAmp.applyParameters(); break;
            default: break;
        }
    }

    VaskirinCompressor6& getCompressor() noexcept override { return amp().compressor; }

    // Read access to the stages.
    const VaskirinCompressor6& getCompressor() const noexcept { return self().compressor; }
    const auto& getPreAmp() const noexcept { return self().preAmp; }
    const auto& getContour() const noexcept { return self().contour; }
    const auto& getToneStack() const noexcept { return self().toneStack; }
    const auto& getMidLow() const noexcept { return self().midLow; }
    const auto& getMidHigh() const noexcept { return self().midHigh; }
    const auto& getBoost() const noexcept { return self().boost; }
    const auto& getPowerAmp() const noexcept { return self().powerAmp; }

    void process (double* left, double* right, int count) override { processBlock (left, right, count); }
    void process (double* mono, int count) override { processBlock (mono, count); }
    void process (float* left, float* right, int count) override { processBlock (left, right, count); }
    void process (float* mono, int count) override { processBlock (mono, count); }

protected:
    AmplifierChain() { allocateParameters (numParameters); }

private:
    Amp& amp() noexcept { return static_cast<Amp&> (*this); }
    const Amp& self() const noexcept { return static_cast<const Amp&> (*this); }

    template <typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept
    {
        amp().forEachStage ([=] (auto& stage) { stage.process (left, right, count); });
    }

    template <typename Sample>
    void processBlock (Sample* mono, int count) noexcept
    {
        amp().forEachStage ([=] (auto& stage) { stage.process (mono, count); });
    }
};
