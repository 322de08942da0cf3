#pragma once

#include "BilinearTransform.h"
#include "DirectFormOne.h"
#include "ProcessForms.h"
#include "SZBase.h"
#include "SampleRateBands.h"

#include <array>
#include <cstdint>

// Analog-prototype filter in direct form I whose coefficients glide additively: every processed
// sample (a stereo pair counts once) adds one increment to each coefficient until rampLength
// steps are taken. The first change after construction or resetCoefficients installs at once.
// The values reached are the accumulated sum, not snapped to the target.
template <int order>
class SZBaseAdditiveGlide : public SZBase
{
public:
    using Coefficients = CoefficientSet<order>;

    SZBaseAdditiveGlide() { SZBaseAdditiveGlide::reset(); }

    // A glide that runs while the ramp length changes covers what is left of it in the new
    // length: counted on with the old increments it would pass its target or stop short of it.
    void setSampleRate (float rate) override
    {
        sampleRate = rate;
        // Example: 44100 Hz lies in band 1 (34050 up to 68000) and gives 2048 steps; 96000 Hz lies
        // in band 2 and gives 4096.
        const int32_t length = RateBands::rampLength (rate);
        // Only a running glide is spread again: at step 1000 of 2048, a move to 96 kHz covers what
        // is left of the distance in 4096 fresh steps from position 0.
        if (length != rampLength && rampPosition < rampLength)
        {
            const double perStep = 1.0 / static_cast<double> (length);
            for (int i = 1; i < Coefficients::size; ++i)
            {
                const auto u = static_cast<std::size_t> (i);
                incrementCoefficients.values[u] = (targetCoefficients.values[u] - currentCoefficients.values[u]) * perStep;
            }
            rampPosition = 0;
        }
        rampLength = length;
        rampLengthValue = static_cast<double> (rampLength);
    }

    void clearState() override
    {
        history1.fill (0.0);
        history2.fill (0.0);
    }

    void resetCoefficients() override
    {
        targetCoefficients.setSilent();
        currentCoefficients.setSilent();
        incrementCoefficients.setSilent();
        rampPosition = 0;
        firstChange = true;
    }

    void prepareCoefficients() override {}

    void setAnalogCoefficients (const double* denominator, const double* numerator) override
    {
        bilinearTransform (denominator, numerator, order, static_cast<double> (sampleRate), targetCoefficients.values.data());
        // On the first change the current set takes the target, so the increments below come out
        // zero and the filter starts at its target with no glide.
        if (firstChange)
        {
            for (int i = 1; i < Coefficients::size; ++i)
                currentCoefficients.values[static_cast<std::size_t> (i)] = targetCoefficients.values[static_cast<std::size_t> (i)];
            firstChange = false;
        }
        // A change during a glide starts from wherever the current set has got to, so the
        // coefficients never jump; with 2048 steps, a distance of 0.5 gives an increment of about
        // 0.000244 per sample.
        rampPosition = 0;
        const double perStep = 1.0 / rampLengthValue;
        for (int i = 1; i < Coefficients::size; ++i)
        {
            const auto u = static_cast<std::size_t> (i);
            incrementCoefficients.values[u] = (targetCoefficients.values[u] - currentCoefficients.values[u]) * perStep;
        }
    }

    void processSample (double& left, double& right) override { tick (left, right); }
    void processSample (double& mono) override { tick (mono); }

    // Non-virtual in-place block forms.
    void process (double* left, double* right, int count) noexcept { processBlock<true> (left, right, count); }
    void process (double* mono, int count) noexcept { processBlock<false> (mono, static_cast<double*> (nullptr), count); }
    void process (float* left, float* right, int count) noexcept { processBlock<true> (left, right, count); }
    void process (float* mono, int count) noexcept { processBlock<false> (mono, static_cast<float*> (nullptr), count); }

    const Coefficients& getTargetCoefficients() const noexcept { return targetCoefficients; }
    const Coefficients& getCurrentCoefficients() const noexcept { return currentCoefficients; }
    int16_t getRampPosition() const noexcept { return rampPosition; }
    int32_t getRampLength() const noexcept { return rampLength; }
    bool isFirstChangePending() const noexcept { return firstChange; }

protected:
    void glideStep() noexcept
    {
        // Called before filtering, so the first sample after a change already carries one
        // increment.
        if (rampPosition < rampLength)
        {
            ++rampPosition;
            for (int i = 1; i < Coefficients::size; ++i)
                currentCoefficients.values[static_cast<std::size_t> (i)] += incrementCoefficients.values[static_cast<std::size_t> (i)];
        }
    }

    // One glide step serves both channels, which share coefficients but keep separate histories so
    // that neither channel's past leaks into the other.
    void tick (double& left, double& right) noexcept
    {
        glideStep();
        left = runDirectFormOne<order> (currentCoefficients, history1.data(), left);
        right = runDirectFormOne<order> (currentCoefficients, history2.data(), right);
    }

    void tick (double& mono) noexcept
    {
        glideStep();
        mono = runDirectFormOne<order> (currentCoefficients, history1.data(), mono);
    }

    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept
    {
        forEachSample<isStereo> (left, right, count, [this] (double& l, [[maybe_unused]] double& r) {
            if constexpr (isStereo) tick (l, r);
            else                    tick (l);
        });
    }

    Coefficients targetCoefficients;
    Coefficients currentCoefficients;
    Coefficients incrementCoefficients;
    std::array<double, 2 * order> history1 {};
    std::array<double, 2 * order> history2 {};
    // Counts the steps of the running glide; the longest band ramp, 8192, fits in its 16-bit
    // range.
    int16_t rampPosition = 0;
    bool firstChange = true;
    int32_t rampLength = 2048;
    double rampLengthValue = 2048.0;
};

using SZBase3x = SZBaseAdditiveGlide<3>;
using SZBase4x = SZBaseAdditiveGlide<4>;
