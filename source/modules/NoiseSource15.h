#pragma once

#include <cstdint>

// A small 15-bit pseudo-random source (linear congruential, the upper bits of a 32-bit state)
// for the preamps' low-level input noise. Each preamp owns one with a fixed seed, so renders
// are repeatable and instances do not disturb one another.
class NoiseSource15 final
{
public:
    explicit NoiseSource15 (uint32_t seedValue = 1u) noexcept : seed (seedValue), state (seedValue) {}

    void restart() noexcept { state = seed; }

    // Uniform integer 0..32767.
    int next() noexcept
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int> ((state >> 16) & 0x7fffu);
    }

    // Uniform noise within about +-1e-6, computed in single precision and widened:
    //   u = r / 32768 x 10923,  n = (6u - 3 x 10922) / 32767 x 1e-6
    double nextInputNoise() noexcept
    {
        const float u = static_cast<float> (next()) * (1.0f / 32768.0f) * 10923.0f;
        const float n = (3.0f * u * 2.0f - (10923.0f - 1.0f) * 3.0f) * 3.0518509447574615e-05f * 1e-6f;
        return static_cast<double> (n);
    }

private:
    uint32_t seed;
    uint32_t state;
};
