#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Bass and treble stack of the "Valve" amplifier: a fourth-order inverting active network with a
// linear 100 kOhm low and a linear 1 MOhm high potentiometer. Direct current is blocked and every
// setting inverts the polarity.
// Stable for knob values in 0..1 (the caller clamps; outside it some settings are unstable).
// Coefficients glide over the rate band's ramp length; silent until the first applyParameters.
// Audio thread only; nothing allocates.
class VaskirinLowHigh1 final : public SZBase4x
{
public:
    // Store a knob (nominally 0 cut .. 1 boost, not clamped); take effect at the next applyParameters.
    void setLow (float value) noexcept { low = static_cast<double> (value); }
    void setHigh (float value) noexcept { high = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<4> analogPrototype() const noexcept;

private:
    double low = 0.0;
    double high = 0.0;
};
