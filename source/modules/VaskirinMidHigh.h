#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// High sweepable mid control: the band of VaskirinMidLow centred from about 500 Hz to 5 kHz by a
// 42 kOhm potentiometer with a series resistor of 4400 ohms below 68100 Hz and 4500 ohms from
// 68100 Hz (so it changes when the amplifier runs at double rate; chosen at each applyParameters
// from the last setSampleRate). Stable for knob values in 0..1 (the caller clamps). Coefficients
// glide over the rate band's ramp length; silent until the first applyParameters. Audio thread
// only; nothing allocates.
class VaskirinMidHigh final : public SZBase4x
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
