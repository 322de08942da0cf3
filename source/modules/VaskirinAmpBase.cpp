/*
 * Threshold control to amplitude, in float: v = 0 gives about 2.0, and v = 1 gives about 0.0316.
 */
#include "VaskirinAmpBase.h"

#include <cmath>

double VaskirinAmpBase::thresholdFromControl (float value) noexcept
{
    return static_cast<double> (std::exp ((6.021f - 36.021f * value) * 0.115129255f));
}
