#pragma once

// Guards that turn values too small to matter into exact zeros before they enter a recursion.
// They only work without -ffast-math, which would fold them away.

// Direct-form-I filters of the analog-prototype library: subtraction first.
inline double flushDenormalSubtractFirst (double y) noexcept { return (y - 1e-20) + 1e-20; }

// Butterworth low-pass: addition first.
inline double flushDenormalAddFirst (double y) noexcept { return (y + 1e-20) - 1e-20; }

// The single-precision value of 1e-20, widened: used by the oversampling filter and the limiter.
inline constexpr double denormalOffsetFloat = static_cast<double> (1e-20f);
