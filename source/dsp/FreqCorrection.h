#pragma once

#include "ModuleBase.h"

#include <array>

// Fixed peaking biquad: a 3 dB dip at 1000 Hz, Q 1.44 (cookbook peaking EQ). Coefficients are
// computed in single precision by applyParameters, which the owner calls after every rate change.
// Direct form I in double precision, no denormal guard.
class FreqCorrection final : public ModuleBase
{
public:
    FreqCorrection();

    void applyParameters() override;
    void clearState() override;

    void processSample (double& left, double& right) override
    {
        left = filter (left, inputHistory[0], inputHistory[1], outputHistory[0], outputHistory[1]);
        right = filter (right, inputHistory[2], inputHistory[3], outputHistory[2], outputHistory[3]);
    }

    void processSample (double& mono) override
    {
        mono = filter (mono, inputHistory[0], inputHistory[1], outputHistory[0], outputHistory[1]);
    }

    // b0, b1, b2, a1, a2 (a0 = 1).
    std::array<double, 5> coefficients {};

private:
    // y = b1 x1 + b0 x + b2 x2 - a1 y1 - a2 y2, in that order.
    double filter (double x, double& x1, double& x2, double& y1, double& y2) const noexcept
    {
        const double y = coefficients[1] * x1 + coefficients[0] * x + coefficients[2] * x2
                       - coefficients[3] * y1 - coefficients[4] * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    std::array<double, 4> inputHistory {};
    std::array<double, 4> outputHistory {};
};
