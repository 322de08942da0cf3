#pragma once

#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOf.h"
#include "modules/SaturatorLoop.h"
#include "modules/VaskirinGain1.h"

#include <cmath>
#include <type_traits>

// The saturating preamps' common chain: the scaled input, the gain circuit (parameter 0, the
// amplifier's gain), tanh at the preamp's drive into a saturating loop, a fixed filter, and an
// output scale applied in single precision (a widened constant in the double forms, a float
// product in the float forms). The preamp itself (Derived) supplies, besides its lifecycle:
//   double scaleInput (double x)   the input stage, called left then right
//   double drive() const           the tanh drive of this block
//   static constexpr float outputScale
// Audio thread only; nothing allocates after construction.
template <typename Derived, typename FixedFilter>
class SaturatingPreAmpBase : public ProcessFormsOf<Derived>
{
public:
    // Parameter 0 only; stores it and sets the gain, heard after applyParameters.
    void setParameter (int index, float value) override
    {
        if (index != 0)
            return;
        this->parameters[0] = value;
        setGain (value);
    }

    // The effect of parameter 0 without writing the parameter array; heard after applyParameters.
    void setGain (float value) noexcept
    {
        gain = value;
        gainCircuit.setGain (value);
    }
    float getGain() const noexcept { return gain; }
    // Recomputes the gain circuit alone (the element the gain drives).
    void applyGainCircuit() noexcept { gainCircuit.applyParameters(); }

    const SaturatorLoop& getLoop() const noexcept { return loop; }
    const VaskirinGain1& getGainCircuit() const noexcept { return gainCircuit; }

protected:
    explicit SaturatingPreAmpBase (double loopCornerHz) : loop { loopCornerHz } { this->allocateParameters (1); }

    SaturatorLoop loop;
    VaskirinGain1 gainCircuit;
    FixedFilter fixedFilter;
    float gain = 0.25f;

private:
    friend class ProcessFormsOf<Derived>;

    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept
    {
        auto& self = static_cast<Derived&> (*this);
        const double drive = self.drive();
        constexpr float scale = Derived::outputScale;
        forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
            l = self.scaleInput (l);
            if constexpr (isStereo) r = self.scaleInput (r);
            processStage<isStereo> (gainCircuit, l, r);
            l = loop.step (std::tanh (drive * l), loop.channel1);
            if constexpr (isStereo) r = loop.step (std::tanh (drive * r), loop.channel2);
            processStage<isStereo> (fixedFilter, l, r);

            if constexpr (std::is_same_v<Sample, float>)
            {
                l = static_cast<double> (static_cast<float> (l) * scale);
                if constexpr (isStereo) r = static_cast<double> (static_cast<float> (r) * scale);
            }
            else
            {
                l *= static_cast<double> (scale);
                if constexpr (isStereo) r *= static_cast<double> (scale);
            }
        });
    }
};
