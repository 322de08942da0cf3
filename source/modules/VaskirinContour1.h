#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Contour control of the "Valve" amplifier: a fourth-order network on a linear 100 kOhm
// potentiometer, flat at 0, lifting bass and treble around a cut near 280 Hz at 1. Stable for
// knob values in 0..1 (the caller clamps). Coefficients glide over the rate band's ramp length;
// silent until the first applyParameters. Audio thread only; nothing allocates.
class VaskirinContour1 final : public SZBase4x
{
public:
    // Stores the knob (not clamped); takes effect at the next applyParameters.
    void setContour (float value) noexcept { contour = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<4> analogPrototype() const noexcept;

private:
    double contour = 0.0;
};
