#include "ui/HertzText.h"

#include <cmath>

juce::String hertzText (double hz)
{
    // Written out rather than std::nearbyint, which follows whatever rounding mode is current.
    const double below = std::floor (hz);
    const double fraction = hz - below;
    double nearest = fraction < 0.5 ? below : below + 1.0;
    if (fraction == 0.5 && std::fmod (below, 2.0) == 0.0)
        nearest = below;
    return juce::String (static_cast<juce::int64> (nearest)) + " Hz";
}
