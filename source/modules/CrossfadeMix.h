#pragma once

#include "modules/OnOffCrossfade.h"

// The mix step of a switchable effect's crossfade for one channel. The float process forms
// mix the processed sample as the float buffer holds it (rounded to single precision), against
// the float input widened to double; the double forms mix both unrounded.
template <typename Sample>
inline double crossfadeMix (double dry, double processed, double weight) noexcept
{
    return OnOffCrossfade::blend (dry, static_cast<double> (static_cast<Sample> (processed)), weight);
}
