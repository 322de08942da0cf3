#include "VaskirinLimiter3.h"

#include "dsp/DenormalGuard.h"
#include "dsp/ProcessForms.h"
#include "dsp/ProcessFormsOfDefinitions.h"
#include "dsp/SampleRateBands.h"
#include "modules/CrossfadeMix.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
    // Window lengths by rate: the 44.1 kHz and 48 kHz families differ; each bound belongs to
    // the band above it.
    constexpr float lookaheadLimits[] = { 23025.0f, 34050.0f, 46000.0f, 68000.0f, 92000.0f, 136200.0f, 184200.0f };
    constexpr int32_t lookaheadLengths[] = { 11, 12, 22, 24, 44, 48, 88, 96 };

    inline std::size_t at (int32_t index) noexcept { return static_cast<std::size_t> (index & VaskirinLimiter3::ringMask); }
}

VaskirinLimiter3::VaskirinLimiter3()
{
    name = "Vaskirin Compressor 3";
    allocateParameters (numParameters);
    for (auto& ring : delayRing)
        ring = std::make_unique<double[]> (ringSize);
    envelopeRing = std::make_unique<double[]> (ringSize);
    peakRing = std::make_unique<double[]> (ringSize);
    VaskirinLimiter3::reset();
}

int32_t VaskirinLimiter3::lookaheadFor (float rate) noexcept
{
    return lookaheadLengths[rateBandIndex (rate, lookaheadLimits)];
}

void VaskirinLimiter3::setSampleRate (float rate)
{
    sampleRate = rate;
    const int32_t previous = lookahead;
    lookahead = lookaheadFor (rate);
    if (lookahead != previous)
        rebuildPeakQueue();
    crossfade.setSampleRate (rate);
    resetCoefficients();
}

// The candidates of the new window, from the stored peaks, so that a window length change
// without clearing keeps the maximum exact.
void VaskirinLimiter3::rebuildPeakQueue() noexcept
{
    queueHead = 0;
    queueLength = 0;
    for (int32_t age = lookahead - 1; age >= 0; --age)
    {
        const int32_t position = (writeIndex - 1 - age) & ringMask;
        while (queueLength > 0 && peakRing[at (peakQueue[at (queueLength - 1)])] <= peakRing[at (position)])
            --queueLength;
        peakQueue[at (queueLength)] = position;
        ++queueLength;
    }
}

void VaskirinLimiter3::reset()
{
    clearState();
    resetCoefficients();
    crossfade.rearm();
}

void VaskirinLimiter3::clearState()
{
    for (auto& ring : delayRing)
        std::fill_n (ring.get(), ringSize, 0.0);
    std::fill_n (envelopeRing.get(), ringSize, 0.0);
    std::fill_n (peakRing.get(), ringSize, 0.0);
    queueHead = 0;
    queueLength = 0;
    averageEnvelope = 0.0;
    windowPeak = 0.0;
    writeIndex = 0;
}

void VaskirinLimiter3::resetCoefficients()
{
    // -0.1 dB: exp(-0.1 ln(10) / 20), in single precision.
    ceilingGain = static_cast<double> (std::exp (-0.01151292584836483f));

    // e = (1/101)^(1/(L + 1)): a step rises to 99 % of its height within the window.
    const double e = std::exp (std::log (0.00990099009900991) / static_cast<double> (lookahead + 1));
    riseCoefficient = 1.0 - e;

    // Mean of e^2 .. e^(L+1): how much a new peak must be raised so that the window average of
    // the smoothed envelope reaches it.
    double powerSum = 0.0;
    for (int32_t k = 2; k <= lookahead + 1; ++k)
        powerSum += std::pow (e, static_cast<double> (k));
    peakCompensation = powerSum / static_cast<double> (lookahead);

    // 100 ms fall time constant; the product fs x 0.1 in single precision.
    fallCoefficient = std::exp (-1.0 / static_cast<double> (sampleRate * 0.1f));
}

void VaskirinLimiter3::applyParameters() { commitParameters(); }

void VaskirinLimiter3::setParameter (int index, float value)
{
    if (index != Param::onOff)
        return;
    parameters[Param::onOff] = value;
    crossfade.setSwitch (value, active);
}

void VaskirinLimiter3::applyParameter (int index) noexcept
{
    if (index == Param::onOff)
        commitParameters();
}

void VaskirinLimiter3::commitParameters() noexcept
{
    crossfade.commit (active, [this] {
        resetCoefficients();
        clearState();
    });
}

template <bool isStereo, typename Sample>
void VaskirinLimiter3::processBlock (Sample* left, Sample* right, int count) noexcept
{
    if (! active || count <= 0)
        return;

    double* const delayLeft = delayRing[0].get();
    double* const delayRight = delayRing[1].get();
    double* const envelope = envelopeRing.get();
    double* const peaks = peakRing.get();
    int32_t* const candidates = peakQueue.data();
    const int32_t length = lookahead;
    const double lengthValue = static_cast<double> (length);
    const double compensation = peakCompensation, compensationScale = 1.0 - peakCompensation;
    const double rise = riseCoefficient, fall = fallCoefficient, ceiling = ceilingGain;
    int32_t index = writeIndex, head = queueHead & ringMask, queued = queueLength;
    double average = averageEnvelope, peak = windowPeak;

    // The stored input carries the single-precision 1e-20, added in single precision in the
    // float forms, so that a silent input never lets the envelopes sink into denormals.
    const auto guarded = [] (double x) noexcept {
        if constexpr (std::is_same_v<Sample, float>)
            return static_cast<double> (static_cast<float> (x) + static_cast<float> (denormalOffsetFloat));
        else
            return x + denormalOffsetFloat;
    };

    forEachSample<isStereo> (left, right, count, [&] (double& l, double& r) {
        const int32_t w = index & ringMask;
        const std::size_t wi = at (w);

        delayLeft[wi] = guarded (l);
        double p = std::abs (delayLeft[wi]);
        if constexpr (isStereo)
        {
            delayRight[wi] = guarded (r);
            p = std::max (p, std::abs (delayRight[wi]));
        }

        // Raise the peak so that the window average of the smoothed envelope reaches it.
        const double q = (p - compensation * average) / compensationScale;
        const double entry = p > q ? p : q;
        peaks[wi] = entry;

        // Window maximum: a queue of candidates (ring positions, oldest first, peaks strictly
        // decreasing) instead of a rescan whenever the maximum expires, which on every falling
        // slope would be each sample. Drop the candidate that left the window, drop those the
        // new entry outshines, append it: the front is the largest of the last L entries.
        if (queued > 0 && ((w - candidates[at (head)]) & ringMask) >= length)
        {
            head = (head + 1) & ringMask;
            --queued;
        }
        while (queued > 0 && peaks[at (candidates[at (head + queued - 1)])] <= entry)
            --queued;
        candidates[at (head + queued)] = w;
        ++queued;
        peak = peaks[at (candidates[at (head)])];

        const double smoothing = peak > average ? rise : fall;
        envelope[wi] = smoothing * envelope[at (w - 1)] + (1.0 - smoothing) * peak;

        // Direct sum over the window, newest first (a running sum would drift).
        double sum = 0.0;
        for (int32_t k = 0; k < length; ++k)
            sum += envelope[at (w - k)];
        average = sum / lengthValue;

        const double gain = average > 1.0 ? 1.0 / average : 1.0;
        const std::size_t delayed = at (w - length + 1);
        const double dryL = l;
        l = gain * delayLeft[delayed] * ceiling;
        [[maybe_unused]] const double dryR = r;
        if constexpr (isStereo)
            r = gain * delayRight[delayed] * ceiling;

        if (crossfade.ramping)
        {
            const double weight = crossfade.nextWeight();
            l = crossfadeMix<Sample> (dryL, l, weight);
            if constexpr (isStereo)
                r = crossfadeMix<Sample> (dryR, r, weight);
        }

        index = w + 1;
    });

    writeIndex = index & ringMask;
    queueHead = head;
    queueLength = queued;
    averageEnvelope = average;
    windowPeak = peak;
    crossfade.endBlock (count, active);
}

template class ProcessFormsOf<VaskirinLimiter3>;
