#include "BiquadHighShelf.h"

#include <cmath>

BiquadHighShelf::BiquadHighShelf() { name = "BiquadHighShelf"; }

void BiquadHighShelf::applyParameters()
{
    // H(s) = A (A s^2 + s sqrt(A) / Q + 1) / (s^2 + s sqrt(A) / Q + A), bilinear with w0
    // prewarped; single precision throughout.
    const float a = amplitude();
    const float w0 = normalisedFrequency();
    const float s = std::sin (w0), c = std::cos (w0);
    const float k = std::sqrt (a) / q * s;
    const float a0 = (a + 1.0f) - (a - 1.0f) * c + k;
    setTargets ({ static_cast<double> (((a - 1.0f) * c + (a + 1.0f) + k) * a / a0),
                  static_cast<double> (((a + 1.0f) * c + (a - 1.0f)) * (-2.0f * a) / a0),
                  static_cast<double> (((a - 1.0f) * c + (a + 1.0f) - k) * a / a0),
                  static_cast<double> (((a - 1.0f) - (a + 1.0f) * c) * 2.0f / a0),
                  static_cast<double> (((a + 1.0f) - (a - 1.0f) * c - k) / a0) });
}
