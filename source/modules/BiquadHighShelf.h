#pragma once

#include "modules/BiquadPeak.h"

// High-shelf biquad of the graphic equaliser (audio-EQ cookbook design): the gain applies above
// the corner frequency. Everything but the design is the peaking band's.
class BiquadHighShelf final : public BiquadPeak
{
public:
    BiquadHighShelf();

    void applyParameters() override;
};
