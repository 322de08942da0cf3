#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Bass and treble stack of the "Fet" amplifier: a third-order inverting active network with
// linear 50 kOhm potentiometers, 22 kOhm in series with the second section of the low one (so
// its bass is flat near 0.75) and 5.6 kOhm with each section of the high one. Direct current is
// blocked and every setting inverts the polarity.
// Stable for knob values in 0..1 (the caller clamps; outside it some settings are unstable).
// Coefficients glide over the rate band's ramp length; silent until the first applyParameters.
// Audio thread only; nothing allocates.
class VaskirinLowHigh2 final : public SZBase3x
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
