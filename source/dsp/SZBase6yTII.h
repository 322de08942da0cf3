#pragma once

#include "BilinearTransform.h"
#include "ProcessForms.h"
#include "SZBase.h"
#include "SampleRateBands.h"

#include <array>
#include <cstdint>

// Sixth-order analog-prototype filter in transposed direct form II. Its glide recomputes each
// coefficient as start + position x slope, so it lands exactly on start + rampLength x slope.
// clearState does nothing: only reset clears the signal state. No denormal guard.
class SZBase6yTII : public SZBase
{
public:
    using Coefficients = CoefficientSet<6>;

    SZBase6yTII() { SZBase6yTII::reset(); }

    // A glide that runs while the ramp length changes covers what is left of it in the new
    // length, from where it is: counted on with the old slope it would run past its target into
    // coefficients that need not be stable.
    void setSampleRate (float rate) override
    {
        sampleRate = rate;
        const int32_t length = RateBands::rampLength (rate);
        if (length != rampLength && rampPosition < rampLength)
        {
            const double perStep = 1.0 / static_cast<double> (length);
            for (int i = 1; i < Coefficients::size; ++i)
            {
                const auto u = static_cast<std::size_t> (i);
                const double target = startCoefficients.values[u] + rampLengthValue * slopeCoefficients.values[u];
                startCoefficients.values[u] = currentCoefficients.values[u];
                slopeCoefficients.values[u] = (target - currentCoefficients.values[u]) * perStep;
            }
            rampPosition = 0;
        }
        rampLength = length;
        rampLengthValue = static_cast<double> (rampLength);
    }

    void reset() override
    {
        startCoefficients.setSilent();
        currentCoefficients.setSilent();
        slopeCoefficients.setSilent();
        firstChange = true;
        rampPosition = 0;
        state1.fill (0.0);
        state2.fill (0.0);
    }

    void clearState() override {}
    void resetCoefficients() override {}

    // Zeroes both channel states, leaving coefficients and glide: what reset does to the signal
    // history alone, for an owner whose signal went non-finite.
    void clearHistory() noexcept
    {
        state1.fill (0.0);
        state2.fill (0.0);
    }

    void prepareCoefficients() override {}

    void setAnalogCoefficients (const double* denominator, const double* numerator) override
    {
        Coefficients next;
        bilinearTransform (denominator, numerator, 6, static_cast<double> (sampleRate), next.values.data());
        if (firstChange)
        {
            for (int i = 1; i < Coefficients::size; ++i)
                currentCoefficients.values[static_cast<std::size_t> (i)] = next.values[static_cast<std::size_t> (i)];
            firstChange = false;
        }
        const double perStep = 1.0 / rampLengthValue;
        for (int i = 1; i < Coefficients::size; ++i)
        {
            const auto u = static_cast<std::size_t> (i);
            startCoefficients.values[u] = currentCoefficients.values[u];
            slopeCoefficients.values[u] = (next.values[u] - currentCoefficients.values[u]) * perStep;
        }
        rampPosition = 0;
    }

    void processSample (double& left, double& right) override { tick (left, right); }
    void processSample (double& mono) override { tick (mono); }

    void process (double* left, double* right, int count) noexcept { processBlock<true> (left, right, count); }
    void process (double* mono, int count) noexcept { processBlock<false> (mono, static_cast<double*> (nullptr), count); }
    void process (float* left, float* right, int count) noexcept { processBlock<true> (left, right, count); }
    void process (float* mono, int count) noexcept { processBlock<false> (mono, static_cast<float*> (nullptr), count); }

    const Coefficients& getCurrentCoefficients() const noexcept { return currentCoefficients; }
    const Coefficients& getStartCoefficients() const noexcept { return startCoefficients; }
    const Coefficients& getSlopeCoefficients() const noexcept { return slopeCoefficients; }
    int16_t getRampPosition() const noexcept { return rampPosition; }
    int32_t getRampLength() const noexcept { return rampLength; }

protected:
    void glideStep() noexcept
    {
        if (rampPosition < rampLength)
        {
            ++rampPosition;
            const double position = static_cast<double> (rampPosition);
            for (int i = 1; i < Coefficients::size; ++i)
            {
                const auto u = static_cast<std::size_t> (i);
                currentCoefficients.values[u] = startCoefficients.values[u] + position * slopeCoefficients.values[u];
            }
        }
    }

    // y = b0 x + s1; s_i = b_i x + s_(i+1) - a_i y (i = 1..5); s6 = b6 x - a6 y
    static double runTransposed (const Coefficients& c, std::array<double, 6>& s, double x) noexcept
    {
        const double y = c.b (0) * x + s[0];
        for (int i = 1; i <= 5; ++i)
            s[static_cast<std::size_t> (i - 1)] = c.b (i) * x + s[static_cast<std::size_t> (i)] - c.a (i) * y;
        s[5] = c.b (6) * x - c.a (6) * y;
        return y;
    }

    void tick (double& left, double& right) noexcept
    {
        glideStep();
        left = runTransposed (currentCoefficients, state1, left);
        right = runTransposed (currentCoefficients, state2, right);
    }

    void tick (double& mono) noexcept
    {
        glideStep();
        mono = runTransposed (currentCoefficients, state1, mono);
    }

    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept
    {
        forEachSample<isStereo> (left, right, count, [this] (double& l, [[maybe_unused]] double& r) {
            if constexpr (isStereo) tick (l, r);
            else                    tick (l);
        });
    }

    Coefficients startCoefficients;
    Coefficients currentCoefficients;
    Coefficients slopeCoefficients;
    std::array<double, 6> state1 {};
    std::array<double, 6> state2 {};
    int16_t rampPosition = 0;
    bool firstChange = true;
    int32_t rampLength = 2048;
    double rampLengthValue = 2048.0;
};
