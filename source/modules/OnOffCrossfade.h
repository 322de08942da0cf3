#pragma once

#include <cmath>
#include <cstdint>

// The on/off crossfade of the switchable effects (gate, compressor, limiter, equaliser): a linear
// fade over floor(0.025 fs) samples between the untouched input and the processed signal.
// The module owns an `active` flag (skip everything while false) next to this record. Audio
// thread only.
//
// Use in a module:
//   switch parameter:    crossfade.setSwitch (value, active);
//   setSampleRate:       crossfade.setSampleRate (rate);
//   reset / constructor: crossfade.rearm();
//   commitParameters:    crossfade.commit (active, [this] { ...the module's own commit step... });
//   per sample (pair):   if (crossfade.ramping) { w = crossfade.nextWeight(); out = blend (dry, processed, w); }
//   after the block:     crossfade.endBlock (count, active);
struct OnOffCrossfade
{
    int32_t length = 220;
    double lengthValue = 220.0;
    double current = 0.0;   // weight of the processed signal
    double target = 0.0;    // 1 while switched on, 0 while off
    double increment = 0.0;
    bool ramping = false;
    int32_t position = 0;
    bool firstChange = true;

    // On sets active at once; off leaves active for the fade-out to clear.
    void setSwitch (float value, bool& active) noexcept
    {
        if (value > 0.0f)
        {
            active = true;
            target = 1.0;
        }
        else
        {
            target = 0.0;
        }
    }

    // length = (int) floorf(fs x 0.025), in single precision; at least one sample, so that a fade
    // always ends, and at most maximumLength, so that the conversion is defined for any rate (a
    // rate that is not a number gets one sample).
    static constexpr int32_t maximumLength = 1 << 30;

    void setSampleRate (float rate) noexcept
    {
        const float samples = std::floor (rate * 0.025f);
        if (! (samples >= 1.0f))
            length = 1;
        else if (samples >= static_cast<float> (maximumLength))
            length = maximumLength;
        else
            length = static_cast<int32_t> (samples);
        lengthValue = static_cast<double> (length);
    }

    // The next commit jumps to the target instead of fading.
    void rearm() noexcept
    {
        firstChange = true;
        position = 0;
        current = 0.0;
        increment = 0.0;
    }

    // While switched on, the module's commit step resets its coefficients and clears its state.
    template <typename CommitStep>
    void commit (bool& active, CommitStep&& commitStep) noexcept
    {
        if (firstChange)
        {
            current = target;
            firstChange = false;
            active = target > 0.5;
        }
        if (target > 0.5)
            commitStep();
        position = 0;
        ramping = true;
        increment = (target - current) / lengthValue;
    }

    // One fade step. The weight is set to the target exactly when the fade length is reached,
    // so that accumulated rounding can never leave a fade unfinished.
    double nextWeight() noexcept
    {
        if (position < length)
        {
            ++position;
            current += increment;
            if (position == length)
                current = target;
        }
        if (current >= 0.999999999999999)
        {
            current = 1.0;
            position = length;
        }
        else if (current <= 1e-15)
        {
            current = 0.0;
            position = length;
        }
        return current;
    }

    static double blend (double dry, double processed, double weight) noexcept
    {
        return (1.0 - weight) * dry + weight * processed;
    }

    // A fade that ended inside the block ends here: ramping clears, and a finished fade-out
    // clears active, so the module is skipped from the next block on.
    void endBlock (int count, bool& active) noexcept
    {
        if (! ramping || count <= 0)
            return;
        if (current == 1.0)
        {
            ramping = false;
        }
        else if (current == 0.0)
        {
            ramping = false;
            active = false;
        }
    }
};
