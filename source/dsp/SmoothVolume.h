#pragma once

#include "ModuleBase.h"

#include <cstdint>

// A gain that glides linearly to a new target over the band's ramp length (one step per call,
// a stereo pair counts once). Silent until the first applyParameters, which jumps to the target.
class SmoothVolume final : public ModuleBase
{
public:
    SmoothVolume();

    void setTarget (float gain) noexcept { targetGain = static_cast<double> (gain); }

    void setSampleRate (float rate) override;
    void resetCoefficients() override;
    void applyParameters() override;

    void processSample (double& left, double& right) override
    {
        step();
        left *= currentGain;
        right *= currentGain;
    }

    void processSample (double& mono) override
    {
        step();
        mono *= currentGain;
    }

    double getCurrentGain() const noexcept { return currentGain; }
    double getTargetGain() const noexcept { return targetGain; }
    int32_t getRampLength() const noexcept { return rampLength; }

    // Owners may set the target directly.
    double targetGain = 0.0;

private:
    void step() noexcept
    {
        if (rampPosition < rampLength)
        {
            ++rampPosition;
            currentGain += gainIncrement;
        }
    }

    double currentGain = 0.0;
    double gainIncrement = 0.0;
    int16_t rampPosition = 0;
    bool firstChange = true;
    int32_t rampLength = 2048;
    double rampLengthValue = 2048.0;
};
