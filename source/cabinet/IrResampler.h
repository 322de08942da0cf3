#pragma once

#include "dsp/ChebyFilter.h"

#include <cstdint>
#include <memory>

// Converts one channel of an impulse response from the file's rate to the host's: four-point
// Lagrange interpolation, with a sixth-order Butterworth low-pass (20 kHz design) at the higher
// of the two rates against aliasing (before the interpolation when the rate goes down) or images
// (after it when the rate goes up). Whole buffers on the message thread; one object per channel
// and conversion. Rates outside minRate .. maxRate are not converted (canConvert): the output is
// then empty.
class IrResampler final
{
public:
    static constexpr int minRate = 1000;
    static constexpr int maxRate = 1600000;

    static bool canConvert (int sourceRate, int targetRate) noexcept;

    // Copies the values. outputLength = floor(length x targetRate / sourceRate); 0 when the
    // rates cannot be converted or memory cannot be had.
    IrResampler (const double* values, int length, int sourceRate, int targetRate);

    IrResampler (const IrResampler&) = delete;
    IrResampler& operator= (const IrResampler&) = delete;

    int32_t getOutputLength() const noexcept { return outputLength; }

    // Converts (once) and returns the output, valid while the object lives.
    const double* resample() noexcept;

private:
    std::unique_ptr<double[]> input;
    std::unique_ptr<double[]> output;
    int32_t inputLength = 0;
    int32_t outputLength = 0;
    double step = 1.0;
    bool downsampling = true;
    bool converted = false;
    ChebyFilter filter;
};
