#pragma once

#include "dsp/SZBase3s.h"
#include "modules/AnalogPolynomials.h"

// Fixed voicing filter after the saturating stage of the "Fet" preamp: blocks direct current,
// dips to about -30.7 dB near 940 Hz and settles near -17.1 dB towards high frequencies, polarity
// kept. No knob. The coefficients depend on the rate and switch at once, so the owner calls
// applyParameters after every setSampleRate. Silent until then. Audio thread only.
class VaskirinAFG1 final : public SZBase3s
{
public:
    void applyParameters() override;

    static AnalogPolynomials<3> analogPrototype() noexcept;
};
