#pragma once

#include <cstdint>

// A random source whose output is the same on every platform and compiler: splitmix64 on
// 64-bit integers, uniform doubles from the top 53 bits, and a normal deviate as the sum of twelve
// uniforms (mean 0, variance 1, bounded by +-6). Only integer operations and exactly rounded
// additions are involved, so no library routine can change a single bit of the sequence.
class DeterministicRandom final
{
public:
    explicit DeterministicRandom (uint64_t seed) noexcept : state (seed) {}

    uint64_t nextInteger() noexcept
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() noexcept { return static_cast<double> (nextInteger() >> 11) * 0x1.0p-53; }

    double uniform (double low, double high) noexcept { return low + (high - low) * uniform(); }

    // Approximately standard normal (Irwin-Hall with twelve terms).
    double normal() noexcept
    {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i)
            sum += uniform();
        return sum - 6.0;
    }

private:
    uint64_t state;
};
