#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Input gain stage of the saturating preamps: a fixed fourth-order band-pass (peak about +34 dB
// near 980 Hz at full gain, polarity inverted) whose overall gain is proportional to the gain
// knob, a linear 50 kOhm potentiometer. Coefficients glide over the rate band's ramp length;
// silent until the first applyParameters. Audio thread only; nothing allocates.
class VaskirinGain1 final : public SZBase4x
{
public:
    // Stores the knob (nominally 0..1, not clamped); takes effect at the next applyParameters.
    void setGain (float value) noexcept { gain = static_cast<double> (value); }

    void applyParameters() override;

    // H(s) of the network for the present knob.
    AnalogPolynomials<4> analogPrototype() const noexcept;

private:
    double gain = 0.0;
};
