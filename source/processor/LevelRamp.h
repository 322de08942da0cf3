#pragma once

#include <atomic>
#include <cstdint>

// A linear level glide of the processor frame (input gain, dry/wet, output gain). The audio
// thread owns counter, length, step and current; restartPending is raised by setParameter on
// any thread and taken by the audio thread at the start of a block. Idle when counter == length.
struct LevelRamp
{
    int16_t counter = 1024;
    int16_t length = 1024;
    float step = 0.0f;
    float current = 0.0f;
    std::atomic<bool> restartPending { false };

    bool isIdle() const noexcept { return counter == length; }

    // Idle at the band's ramp length (preparation).
    void setLength (int16_t samples) noexcept
    {
        counter = samples;
        length = samples;
    }

    void advance() noexcept
    {
        if (counter < length)
        {
            ++counter;
            current += step;
        }
    }

    // Glides from the present level to target over the ramp length.
    void restart (float target) noexcept
    {
        counter = 0;
        step = (target - current) * (1.0f / static_cast<float> (length));
    }

    // Takes a pending restart request (acquire: the target stored before it is visible).
    bool takeRestartRequest() noexcept { return restartPending.exchange (false, std::memory_order_acq_rel); }

    void snap (float value) noexcept
    {
        current = value;
        counter = length;
        step = 0.0f;
        restartPending.store (false, std::memory_order_relaxed);
    }
};
