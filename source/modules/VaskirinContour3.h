#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// Contour control of the "Drive" amplifier: an attenuating third-order network with a notch near
// 200 Hz on a 50 kOhm potentiometer (10 kOhm in series with its first section), followed by a
// fixed gain of 9. The knob raises the level around the notch up to its middle and deepens the
// notch above it. Stable for knob values in 0..1 (the caller clamps). The filter history holds
// the network's output; the gain is applied outside it. Coefficients glide over the rate band's
// ramp length; silent until the first applyParameters. Audio thread only; nothing allocates.
class VaskirinContour3 final : public SZBase3x
{
public:
    // Stores the knob (not clamped); takes effect at the next applyParameters.
    void setContour (float value) noexcept { contour = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<3> analogPrototype() const noexcept;

    // Network then gain 9. The float forms narrow the network's output to single precision
    // before the gain, which they apply in single precision.
    void process (double* left, double* right, int count) noexcept;
    void process (double* mono, int count) noexcept;
    void process (float* left, float* right, int count) noexcept;
    void process (float* mono, int count) noexcept;

private:
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    double contour = 0.0;
};
