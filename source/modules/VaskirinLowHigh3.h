#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Bass and treble stack of the "Drive" amplifier: the third-order network of VaskirinLowHigh2
// with other parts, 3.3 kOhm in series with each section of the low potentiometer and 5.6 kOhm
// with each section of the high one, both linear 50 kOhm. Direct current is blocked and every
// setting inverts the polarity.
// Stable for knob values in 0..1 (the caller clamps; outside it some settings are unstable).
// Coefficients glide over the rate band's ramp length; silent until the first applyParameters.
// Audio thread only; nothing allocates.
class VaskirinLowHigh3 final : public SZBase3x
{
public:
    // Store a knob (nominally 0 cut .. 1 boost, not clamped); take effect at the next applyParameters.
    void setLow (float value) noexcept { low = static_cast<double> (value); }
    void setHigh (float value) noexcept { high = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<3> analogPrototype() const noexcept;

private:
    double low = 0.0;
    double high = 0.0;
};
