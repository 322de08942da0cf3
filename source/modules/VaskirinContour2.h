#pragma once

#include "dsp/SZBase6yTII.h"
#include "modules/AnalogPolynomials.h"

// Contour control of the "Fet" amplifier: a sixth-order network on a linear 2 kOhm
// potentiometer, flat and polarity-inverting at 0, cutting about 10.5 dB near 530 Hz at 1. Stable
// for knob values in 0..1 (the caller clamps). Transposed direct form II; coefficients glide as
// start + position x slope. As its base, only reset clears the signal state and the coefficients;
// clearState and resetCoefficients leave them. Silent until the first applyParameters. Audio
// thread only; nothing allocates.
class VaskirinContour2 final : public SZBase6yTII
{
public:
    // Stores the knob (not clamped); takes effect at the next applyParameters.
    void setContour (float value) noexcept { contour = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<6> analogPrototype() const noexcept;

private:
    double contour = 0.0;
};
