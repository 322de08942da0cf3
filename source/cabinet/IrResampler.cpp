/*
 * Converts one buffer of doubles from one sample rate to another. The constructor checks the rates
 * and sizes, copies the input, allocates a zeroed output and sets the filter to the higher of the
 * two rates. resample then interpolates each output sample from four input samples, with the
 * filter fed the input first when the rate goes down and the output afterwards when it goes up.
 * Only one conversion ever happens; later calls return the same buffer.
 */
#include "IrResampler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

bool IrResampler::canConvert (int sourceRate, int targetRate) noexcept
{
    return sourceRate >= minRate && sourceRate <= maxRate && targetRate >= minRate && targetRate <= maxRate;
}

IrResampler::IrResampler (const double* values, int length, int sourceRate, int targetRate)
{
    filter.reset();
    if (values == nullptr || length <= 0 || ! canConvert (sourceRate, targetRate))
        return;

    // For example, 8192 values from 44100 to 48000 Hz give floor(8916.46) = 8916 outputs.
    const double lengthOut = std::floor (static_cast<double> (length) * targetRate / sourceRate);
    if (lengthOut < 1.0 || lengthOut > static_cast<double> (std::numeric_limits<int32_t>::max()))
        return;

    input.reset (new (std::nothrow) double[static_cast<std::size_t> (length)]);
    output.reset (new (std::nothrow) double[static_cast<std::size_t> (lengthOut)]());
    // Either allocation failing leaves both empty and outputLength 0, so resample returns nullptr.
    if (input == nullptr || output == nullptr)
    {
        input.reset();
        output.reset();
        return;
    }

    inputLength = length;
    outputLength = static_cast<int32_t> (lengthOut);
    // Input samples advanced per output sample; for 96000 to 48000 Hz, output j lies at input
    // position 2j.
    step = static_cast<double> (sourceRate) / targetRate;
    downsampling = targetRate <= sourceRate;
    std::copy (values, values + length, input.get());

    filter.setSampleRate (static_cast<float> (downsampling ? sourceRate : targetRate));
    filter.setMode (1.0f);
    filter.applyParameters();
}

const double* IrResampler::resample() noexcept
{
    // An object that converted nothing returns nullptr here.
    if (outputLength == 0 || converted)
        return output.get();

    double* in = input.get();
    double* out = output.get();
    if (downsampling)
        for (int32_t i = 0; i < inputLength; ++i)
            filter.processSample (in[i]);

    // The cubic through the samples at k .. k + 3, evaluated at k + t; neighbours past the end
    // count as zero.
    constexpr double sixth = 1.0 / 6.0;
    const auto at = [this, in] (int64_t i) { return i < inputLength ? in[i] : 0.0; };
    for (int32_t j = 0; j < outputLength; ++j)
    {
        const double pos = j * step;
        // k is the first of the four nodes and t, in [0, 1), the fraction past it; with step 2.5,
        // j = 3 gives pos 7.5, k = 7, t = 0.5.
        const auto k = static_cast<int64_t> (std::floor (pos));
        const double t = pos - static_cast<double> (k);
        const double x0 = at (k), x1 = at (k + 1), x2 = at (k + 2), x3 = at (k + 3);
        // Lagrange weights for nodes at 0..3; at t = 0 they are 1, 0, 0, 0, so out[j] equals
        // in[k].
        out[j] = -(t - 1.0) * (t - 2.0) * (t - 3.0) * sixth * x0
               + t * (t - 2.0) * (t - 3.0) * 0.5 * x1
               - t * (t - 1.0) * (t - 3.0) * 0.5 * x2
               + t * (t - 1.0) * (t - 2.0) * sixth * x3;
    }

    if (! downsampling)
        for (int32_t j = 0; j < outputLength; ++j)
            filter.processSample (out[j]);

    converted = true;
    return out;
}
