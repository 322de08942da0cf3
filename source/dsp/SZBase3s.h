#pragma once

#include "BilinearTransform.h"
#include "DirectFormOne.h"
#include "ProcessForms.h"
#include "SZBase.h"

#include <array>

// Third-order analog-prototype filter in direct form I whose coefficients switch at once: for
// fixed circuits that never glide.
class SZBase3s : public SZBase
{
public:
    using Coefficients = CoefficientSet<3>;

    // The qualified call runs the base reset, which reaches this class's clearState and
    // resetCoefficients, so a new object starts with zero history and coefficients that output
    // silence.
    SZBase3s() { SZBase3s::reset(); }

    void clearState() override
    {
        history1.fill (0.0);
        history2.fill (0.0);
    }

    void resetCoefficients() override { coefficients.setSilent(); }

    void prepareCoefficients() override {}

    void setAnalogCoefficients (const double* denominator, const double* numerator) override
    {
        // The new coefficients take effect on the next sample; the rate must be set first, because
        // the transform reads it.
        bilinearTransform (denominator, numerator, 3, static_cast<double> (sampleRate), coefficients.values.data());
    }

    void processSample (double& left, double& right) override
    {
        left = runDirectFormOne<3> (coefficients, history1.data(), left);
        right = runDirectFormOne<3> (coefficients, history2.data(), right);
    }

    // Mono uses the left history, so it continues the first channel.
    void processSample (double& mono) override { mono = runDirectFormOne<3> (coefficients, history1.data(), mono); }

    // These are plain members, not overrides: SZBase3s derives from ModuleBase, not FxBase.
    void process (double* left, double* right, int count) noexcept { processBlock<true> (left, right, count); }
    void process (double* mono, int count) noexcept { processBlock<false> (mono, static_cast<double*> (nullptr), count); }
    void process (float* left, float* right, int count) noexcept { processBlock<true> (left, right, count); }
    void process (float* mono, int count) noexcept { processBlock<false> (mono, static_cast<float*> (nullptr), count); }

    const Coefficients& getCoefficients() const noexcept { return coefficients; }

protected:
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept
    {
        forEachSample<isStereo> (left, right, count, [this] (double& l, [[maybe_unused]] double& r) {
            l = runDirectFormOne<3> (coefficients, history1.data(), l);
            if constexpr (isStereo) r = runDirectFormOne<3> (coefficients, history2.data(), r);
        });
    }

    Coefficients coefficients;
    // Three past inputs, then three past outputs, in the layout runDirectFormOne reads.
    std::array<double, 6> history1 {};
    std::array<double, 6> history2 {};
};
