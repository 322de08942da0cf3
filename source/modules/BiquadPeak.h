#pragma once

#include "dsp/ModuleBase.h"

#include <array>
#include <cstdint>

// Peaking biquad of the graphic equaliser (audio-EQ cookbook design, A = 10^(dB/40)); the gain
// parameter 0..1 maps to -15..+15 dB. applyParameters computes the coefficients in single
// precision and glides the five coefficients linearly over the band's ramp length; the first
// computation after resetCoefficients installs them at once (silence until then). Direct form I
// in double precision, no denormal guard. BiquadHighShelf differs only in its design.
class BiquadPeak : public ModuleBase
{
public:
    BiquadPeak();

    void setSampleRate (float rate) override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void processSample (double& left, double& right) final
    {
        step();
        left = filter (left, channels[0]);
        right = filter (right, channels[1]);
    }

    void processSample (double& mono) final
    {
        step();
        mono = filter (mono, channels[0]);
    }

    void setGain (float value) noexcept { gain = value; }
    void setQ (float value) noexcept { q = value; }
    void setFrequency (float hz) noexcept { frequency = hz; }

    float getGain() const noexcept { return gain; }
    float getQ() const noexcept { return q; }
    float getFrequency() const noexcept { return frequency; }
    int32_t getRampLength() const noexcept { return rampLength; }

    // b0, b1, b2, a1, a2 (a0 = 1).
    using Coefficients = std::array<double, 5>;
    const Coefficients& getCurrentCoefficients() const noexcept { return current; }
    const Coefficients& getTargetCoefficients() const noexcept { return target; }

protected:
    // Makes the new design the glide target (at once after resetCoefficients).
    void setTargets (const Coefficients& designed) noexcept;

    // Gain parameter 0..1 to A = 10^((30 gain - 15) / 40), and w0 = 2 pi f / fs, both in single
    // precision with 2 pi as a float.
    float amplitude() const noexcept;
    float normalisedFrequency() const noexcept;

    float gain = 0.5f;
    float q = 1.414f;
    float frequency = 1000.0f;

private:
    struct History
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    void step() noexcept
    {
        if (rampPosition < rampLength)
        {
            ++rampPosition;
            for (std::size_t i = 0; i < current.size(); ++i)
                current[i] += increment[i];
        }
    }

    // y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2
    double filter (double x, History& h) const noexcept
    {
        const double y = current[0] * x + current[1] * h.x1 + current[2] * h.x2 - current[3] * h.y1 - current[4] * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        return y;
    }

    Coefficients target {};
    Coefficients current {};
    Coefficients increment {};
    History channels[2];
    int16_t rampPosition = 0;
    bool firstChange = true;
    int32_t rampLength = 2048;
    double rampLengthValue = 2048.0;
};
