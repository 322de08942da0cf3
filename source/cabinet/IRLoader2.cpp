/*
 * Loads a WAV response on the staging side and hands it to the embedded ConvolutionEngine, which
 * the float process forms run. applyParameters takes the staged set, and loadImpulseFile zeroes it
 * and calls copyFileSamples. That reads the header, reads only as many samples as the response can
 * use, optionally resamples them, and splits or copies the channels. The result is then windowed
 * around its peak and published. The rate class and tap limit follow setSampleRate, and the
 * channel mode follows the loaded file.
 */
#include "IRLoader2.h"

#include "IrResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace
{
    // Peak-centred Hamming window over the count kept samples: weight 1 at the strongest sample
    // P (the first one strictly above every earlier one), 0.08 at the last kept sample; samples
    // further than count - P - 1 before the peak follow the same cosine. With the peak on the
    // last sample the window has no width and the samples stay as they are.
    void applyPeakCentredWindow (double* left, double* right, int count, bool stereo) noexcept
    {
        // Peak starts at 0 with largest 0, so an empty or all-zero response keeps peak 0.
        int peak = 0;
        double largest = 0.0;
        for (int k = 0; k < count; ++k)
        {
            // In stereo the louder channel at each index decides, and one weight is applied to
            // both channels.
            const double magnitude = stereo ? std::max (std::abs (left[k]), std::abs (right[k])) : std::abs (left[k]);
            if (magnitude > largest)
            {
                largest = magnitude;
                peak = k;
            }
        }

        // Example: count 5, peak 1 gives divisor 6. At k = 1 the cosine argument is pi (weight
        // 1.0), at k = 4 it is 2 pi (weight 0.08), and at k = 0 it is 2 pi / 3 (weight 0.77).
        // Count 0 gives -2 and a peak on the last sample gives 0; both return.
        const double divisor = 2.0 * (count - peak) - 2.0;
        if (divisor <= 0.0)
            return;
        for (int k = 0; k < count; ++k)
        {
            const double weight = 0.54 - 0.46 * std::cos (6.283185307179586 * (count - 2.0 * peak - 1.0 + k) / divisor);
            left[k] *= weight;
            if (stereo)
                right[k] *= weight;
        }
    }

    std::unique_ptr<double[]> allocate (int64_t n)
    {
        // nothrow and value-initialised: a failed allocation yields null instead of throwing, and
        // at least one element is requested even for zero.
        return std::unique_ptr<double[]> (new (std::nothrow) double[static_cast<std::size_t> (std::max<int64_t> (n, 1))]());
    }
}

IRLoader2::IRLoader2()
{
    name = "Vaskirin IRLoader 2";
    allocateParameters (1);
    // The engine reset is a staged request, so the first process call installs a cleared set.
    IRLoader2::reset();
}

void IRLoader2::setSampleRate (float rate)
{
    sampleRate = rate;
    // Same 68000 Hz threshold as the engine. Nothing is restaged here, so the new tap limit
    // applies from the next applyParameters.
    lowRate = rate < 68000.0f;
    maxIrLength = lowRate ? 4096 : 8192;
    engine.setLowRate (lowRate);
}

void IRLoader2::reset()
{
    channelMode.store (1, std::memory_order_relaxed);
    engine.reset();
}

void IRLoader2::clearState() { engine.clearState(); }

void IRLoader2::resetCoefficients()
{
    channelMode.store (1, std::memory_order_relaxed);
    engine.resetCoefficients();
}

void IRLoader2::applyParameters()
{
    // Order matters: the staged buffers may be written only between beginStaging and stageImpulse,
    // which publishes them.
    engine.beginStaging();
    loadImpulseFile();
    engine.stageImpulse();
}

void IRLoader2::setParameter (int index, float value)
{
    if (isParameterIndex (index))
        parameters[static_cast<std::size_t> (index)] = value;
}

// The double forms leave their buffers unchanged; only the float forms convolve.
void IRLoader2::process (double*, double*, int) {}
void IRLoader2::process (double*, int) {}
void IRLoader2::process (float* left, float* right, int count) { engine.process (left, right, count); }
void IRLoader2::process (float* mono, int count) { engine.process (mono, count); }

bool IRLoader2::setFilePath (const char* path) noexcept
{
    // Cleared first, so a refused path leaves no file rather than the previous one.
    filePath[0] = 0;
    if (path == nullptr)
        return true;
    // Reads at most maxPathBytes + 1 bytes, enough to detect an over-long path; 259 bytes plus the
    // terminating zero fit the 264-byte array.
    const std::size_t length = strnlen (path, maxPathBytes + 1);
    if (length > maxPathBytes)
        return false;
    std::memcpy (filePath, path, length);
    filePath[length] = 0;
    return true;
}

void IRLoader2::loadImpulseFile()
{
    double* left = engine.getStagedLeft();
    double* right = engine.getStagedRight();
    // The whole arrays are zeroed, so every tap past the loaded count, and past the class limit,
    // is silent.
    std::fill (left, left + ConvolutionEngine::maxResponseLength, 0.0);
    std::fill (right, right + ConvolutionEngine::maxResponseLength, 0.0);

    int16_t mode = 1;
    if (filePath[0] != 0)
    {
        int count = 0;
        mode = copyFileSamples (left, right, count);
        // Windowing comes before the mono copy, so right receives the windowed samples. When
        // reading fails, count is 0 and the window returns at once.
        applyPeakCentredWindow (left, right, count, mode == 2);
        if (mode == 1)
            std::copy (left, left + count, right);
        reader.freeSamples();
    }
    channelMode.store (mode, std::memory_order_relaxed);
}

int16_t IRLoader2::copyFileSamples (double* left, double* right, int& count)
{
    count = 0;
    const int n = maxIrLength;

    // The header first, to read no more samples than the response can use.
    if (! reader.checkFile (filePath))
        return 1;
    // Any channel count other than one takes the stereo path, which reads the data as two
    // interleaved channels.
    const bool stereo = reader.getHeader().numChannels != 1;
    const int sourceRate = reader.getHeader().sampleRate;
    const int targetRate = sampleRate >= IrResampler::minRate && sampleRate <= IrResampler::maxRate ? static_cast<int> (sampleRate) : 0;
    // Files at a rate outside the resampler's range play unconverted.
    const bool convert = autoResample && IrResampler::canConvert (sourceRate, targetRate);
    // The source samples needed to yield n converted ones, plus 8 spare. Example: n 4096 from
    // 44100 Hz to 48000 Hz gives 4096 * 44100 / 48000 = 3763.2, rounded up to 3764, plus 8 makes
    // 3772 per channel.
    const int64_t perChannel = convert ? static_cast<int64_t> (std::ceil (static_cast<double> (n) * sourceRate / targetRate)) + 8 : n;
    if (! reader.readFile (filePath, stereo ? 2 * perChannel : perChannel))
        return 1;

    const double* samples = reader.getSamples();
    const int numSamples = reader.getNumSamples();
    if (! convert)
    {
        if (! stereo)
        {
            count = std::min (numSamples, n);
            std::copy (samples, samples + count, left);
            return 1;
        }
        // Frames are pairs of interleaved values; an odd trailing value is dropped by the
        // division.
        const int frames = numSamples / 2;
        count = std::min (frames, n);
        for (int k = 0; k < count; ++k)
        {
            left[k] = samples[2 * k];
            right[k] = samples[2 * k + 1];
        }
        return 2;
    }

    if (! stereo)
    {
        IrResampler resampler (samples, numSamples, sourceRate, targetRate);
        const double* converted = resampler.resample();
        count = std::min (resampler.getOutputLength(), n);
        std::copy (converted, converted + count, left);
        return 1;
    }

    const int frames = numSamples / 2;
    // Each resampler takes one channel per array, so the interleaved frames are split into two
    // zeroed buffers first.
    auto splitLeft = allocate (frames), splitRight = allocate (frames);
    // On allocation failure count stays 0, so the staged response remains silent while the mode
    // still reports 2.
    if (splitLeft == nullptr || splitRight == nullptr)
        return 2;
    for (int k = 0; k < frames; ++k)
    {
        splitLeft[static_cast<std::size_t> (k)] = samples[2 * k];
        splitRight[static_cast<std::size_t> (k)] = samples[2 * k + 1];
    }
    IrResampler resamplerLeft (splitLeft.get(), frames, sourceRate, targetRate);
    IrResampler resamplerRight (splitRight.get(), frames, sourceRate, targetRate);
    const double* convertedLeft = resamplerLeft.resample();
    const double* convertedRight = resamplerRight.resample();
    // Both channels are cut to the shorter converted length and to the tap limit.
    count = std::min ({ resamplerLeft.getOutputLength(), resamplerRight.getOutputLength(), n });
    std::copy (convertedLeft, convertedLeft + count, left);
    std::copy (convertedRight, convertedRight + count, right);
    return 2;
}
