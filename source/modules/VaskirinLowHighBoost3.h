#pragma once

#include "dsp/SZBaseAdditiveGlide.h"
#include "modules/AnalogPolynomials.h"

// The amplifier's low- and high-boost switches: a fixed third-order inverting active network in
// which the low switch shorts 390 kOhm in series with 6.8 kOhm and the high switch 1 MOhm in
// series with 22 kOhm. A switch is on when its value is above 0. The block operations run the
// gliding coefficients in direct form II (three state values per channel, kept in the base's
// channel history, no denormal guard); the base's per-sample direct form I is not used with them.
// Silent until the first applyParameters. Audio thread only; nothing allocates.
class VaskirinLowHighBoost3 final : public SZBase3x
{
public:
    // Store a switch value; take effect at the next applyParameters.
    void setLowBoost (float value) noexcept { lowBoost = static_cast<double> (value); }
    void setHighBoost (float value) noexcept { highBoost = static_cast<double> (value); }

    void applyParameters() override;

    AnalogPolynomials<3> analogPrototype() const noexcept;

    void process (double* left, double* right, int count) noexcept;
    void process (double* mono, int count) noexcept;
    void process (float* left, float* right, int count) noexcept;
    void process (float* mono, int count) noexcept;

private:
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    double lowBoost = 0.0;
    double highBoost = 0.0;
};
