#pragma once

#include <array>

// Fixed fourteenth-order elliptic low-pass in direct form I, two independent channels, used on
// both sides of the amplifier when it runs at twice the rate. Passband to 0.2287 F within
// 0.001 dB, stopband from 0.2490 F at least 96.5 dB down (F = the rate it runs at).
struct OversamplingFilter
{
    std::array<double, 15> numerator {};   // b0..b14, symmetric
    std::array<double, 15> denominator {}; // a0..a14, a0 = 1 and unread
    std::array<double, 15> inputLeft {};   // element k: x[n - k]
    std::array<double, 15> inputRight {};
    std::array<double, 15> outputLeft {};  // element k: y[n - k] (+ the guard offset)
    std::array<double, 15> outputRight {};

    void init() noexcept;
    void clear() noexcept;

    double processLeft (double x) noexcept { return run (x, inputLeft, outputLeft); }
    double processRight (double x) noexcept { return run (x, inputRight, outputRight); }

private:
    double run (double x, std::array<double, 15>& in, std::array<double, 15>& out) const noexcept;
};
