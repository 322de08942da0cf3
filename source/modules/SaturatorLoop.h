#pragma once

#include <cmath>

// The saturating one-pole low-pass of the saturating preamps: a tanh-shaped input d drives an
// integrator whose feedback is tanh of its own (scaled) state, taken from the previous sample:
//   s[n] = s[n-1] + (d[n] - tanh(g s[n-1])) c,  z[n] = h s[n]
// For small signals the pole is 1 - c g = exp(-2 pi fc / fs) and the gain from d to z is h / g;
// for large ones the step per sample is bounded by 2c, so the loop limits slew rate and level.
struct SaturatorChannelState
{
    double integrator = 0.0;
    double feedback = 0.0;   // tanh(g s) of the previous sample
};

struct SaturatorLoop
{
    // The loop values exist from construction, for 44100 Hz, so the stage may run before its
    // owner sets the rate.
    explicit SaturatorLoop (double cornerFrequencyHz) noexcept : cornerHz (cornerFrequencyHz) { setSampleRate (44100.0f); }

    void setSampleRate (float rate) noexcept
    {
        filterScale = 9999.50002499875;   // 1 / 0.000100005, so c g = 1 - exp(-2 pi fc / fs)
        stepCoefficient = (1.0 - std::exp (-6.283185307179586 * cornerHz / static_cast<double> (rate))) * 9999.50002499875;
        drive = 100.00500000000001;
        feedbackScale = 0.000100005;
        outputScale = 9.55e-05;
    }

    void clear() noexcept { channel1 = channel2 = SaturatorChannelState {}; }

    // One sample of one channel; returns h s.
    double step (double d, SaturatorChannelState& s) const noexcept
    {
        s.integrator = s.integrator + (d - s.feedback) * stepCoefficient;
        s.feedback = 1.0 - 2.0 / (std::exp (2.0 * feedbackScale * s.integrator) + 1.0);
        return outputScale * s.integrator;
    }

    double cornerHz;
    SaturatorChannelState channel1, channel2;
    double filterScale = 0.0;
    double stepCoefficient = 0.0;
    double drive = 0.0;
    double feedbackScale = 0.0;
    double outputScale = 0.0;
};
