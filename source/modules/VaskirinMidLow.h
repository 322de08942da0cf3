#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Low sweepable mid control: a boost-or-cut band of about +-14.4 dB, centred from about 96 Hz to
// 970 Hz by the frequency knob (a 220 kOhm potentiometer with 24 kOhm in series, through a taper).
// Level 0.5 is flat. Stable for knob values in 0..1 (the caller clamps). Coefficients glide over
// the rate band's ramp length; silent until the first applyParameters. Audio thread only; nothing
// allocates.
class VaskirinMidLow final : public SZBase4x
{
public:
    // Store a knob (0..1); take effect at the next applyParameters. Neither is clamped here; the
    // taper holds a frequency outside its table to the table's ends.
    void setLevel (float value) noexcept { level = static_cast<double> (value); }
    void setFrequency (float value) noexcept { frequency = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<4> analogPrototype() const noexcept;

    // Taper of the frequency knob: 0 at 0, 1 at 1, rising steeply first.
    static float frequencyTaper (double frequency) noexcept;

private:
    double level = 0.0;
    double frequency = 0.0;
};
