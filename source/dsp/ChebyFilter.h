#pragma once

#include "DenormalGuard.h"
#include "ModuleBase.h"

#include <array>
#include <cstdint>

// Sixth-order Butterworth low-pass (maximally flat, whatever the name says) with a cutoff of
// 10, 15 or 20 kHz chosen by mode. The rate selects one of nine bands standing for a nominal
// design rate; the coefficients are those of the design at that nominal rate, not at the actual
// rate. Coefficients switch at once; reset clears only the history.
class ChebyFilter final : public ModuleBase
{
public:
    ChebyFilter();

    // mode = ceilf(2x + 1) in single precision: 0 -> 1 (10 kHz), up to 0.5 -> 2 (15 kHz), above -> 3.
    void setMode (float x) noexcept;

    void applyParameters() override;
    void reset() override;

    void processSample (double& left, double& right) override
    {
        left = filter (left, history1);
        right = filter (right, history2);
    }

    void processSample (double& mono) override { mono = filter (mono, history1); }

    double processMono (double x) noexcept { return filter (x, history1); }

    // The design rate the given rate selects (22050 .. 384000 Hz).
    static double designRateFor (float rate) noexcept;
    // The cutoff of a mode at the given rate (10 kHz in the two lowest bands whatever the mode).
    static double cutoffFor (float rate, int32_t mode) noexcept;

    int32_t mode = 3;
    std::array<double, 7> numerator {};
    std::array<double, 6> feedback {}; // r_k = -a_k

private:
    // y = (x1 + x5) b1 + (x0 + x6) b0 + (x2 + x4) b2 + x3 b3 + r1 y1 + ... + r6 y6, then the guard.
    double filter (double x, std::array<double, 12>& h) noexcept
    {
        double y = (h[0] + h[4]) * numerator[1];
        y += (x + h[5]) * numerator[0];
        y += (h[1] + h[3]) * numerator[2];
        y += h[2] * numerator[3];
        for (std::size_t k = 0; k < 6; ++k)
            y += feedback[k] * h[6 + k];
        y = flushDenormalAddFirst (y);

        for (std::size_t k = 5; k >= 1; --k)
        {
            h[k] = h[k - 1];
            h[6 + k] = h[6 + k - 1];
        }
        h[0] = x;
        h[6] = y;
        return y;
    }

    std::array<double, 12> history1 {};
    std::array<double, 12> history2 {};
};
