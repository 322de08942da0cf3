// Drift catchers shared by the gate, compressor, limiter and equaliser, in all four process forms: the
// output does not depend on the block size, the mono form equals the stereo form's left channel
// when both channels carry the same signal, and a fade-out ends with the module skipped.

#include "modules/VaskirinCompressor6.h"
#include "modules/VaskirinGeq7Band6.h"
#include "modules/VaskirinLimiter3.h"
#include "modules/VaskirinNoiseGate2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace
{
    void configure (VaskirinNoiseGate2& gate)
    {
        gate.setParameter (1, 0.6f);
        gate.setParameter (2, 0.1f);
        gate.setParameter (3, 0.02f);
    }

    void configure (VaskirinLimiter3&) {}

    void configure (VaskirinCompressor6& compressor) { compressor.setParameter (1, 0.3f); }

    void configure (VaskirinGeq7Band6& eq)
    {
        const float gains[] = { 0.9f, 0.1f, 0.6f, 0.4f, 1.0f, 0.0f, 0.7f };
        for (int band = 0; band < 7; ++band)
            eq.setParameter (band + 1, gains[band]);
    }

    // A signal that crosses the gate's threshold and drives the limiter: bursts of a loud tone.
    template <typename Sample>
    std::vector<Sample> testSignal (int n)
    {
        std::vector<Sample> x (static_cast<size_t> (n));
        for (int i = 0; i < n; ++i)
        {
            const double burst = (i / 700) % 3 == 0 ? 0.02 : 1.6;
            x[static_cast<size_t> (i)] = static_cast<Sample> (burst * std::sin (0.031 * i) + 0.2 * std::sin (0.7 * i));
        }
        return x;
    }

    // Off at first commit, switched on after 500 samples, off after 3000: a fade-in, the steady
    // state and a fade-out, in blocks of `blockSize`.
    template <typename Module, typename Sample>
    void run (std::vector<Sample>& left, std::vector<Sample>* right, int blockSize, bool& activeAtEnd)
    {
        Module module;
        module.setSampleRate (44100.0f);
        configure (module);
        module.applyParameters();
        const int n = static_cast<int> (left.size());
        int switchAt[] = { 500, 3000 };
        for (int start = 0; start < n;)
        {
            int count = std::min (blockSize, n - start);
            for (int k = 0; k < 2; ++k)
                if (start < switchAt[k] && start + count > switchAt[k])
                    count = switchAt[k] - start;
            if (start == switchAt[0] || start == switchAt[1])
            {
                module.setParameter (0, start == switchAt[0] ? 1.0f : 0.0f);
                module.commitParameters();
            }
            const auto i = static_cast<size_t> (start);
            if (right != nullptr)
                module.process (&left[i], &(*right)[i], count);
            else
                module.process (&left[i], count);
            start += count;
        }
        activeAtEnd = module.isActive();
    }
}

template <typename T>
class SwitchableEffect : public ::testing::Test
{
};

using Cases = ::testing::Types<std::tuple<VaskirinNoiseGate2, float>, std::tuple<VaskirinNoiseGate2, double>,
                               std::tuple<VaskirinCompressor6, float>, std::tuple<VaskirinCompressor6, double>,
                               std::tuple<VaskirinLimiter3, float>, std::tuple<VaskirinLimiter3, double>,
                               std::tuple<VaskirinGeq7Band6, float>, std::tuple<VaskirinGeq7Band6, double>>;
TYPED_TEST_SUITE (SwitchableEffect, Cases);

TYPED_TEST (SwitchableEffect, BlockSizeMonoStereoAndFadeOut)
{
    using Module = std::tuple_element_t<0, TypeParam>;
    using Sample = std::tuple_element_t<1, TypeParam>;
    const int n = 6000;
    const auto x = testSignal<Sample> (n);

    auto referenceLeft = x, referenceRight = x;
    bool active = true;
    run<Module> (referenceLeft, &referenceRight, 4096, active);
    EXPECT_FALSE (active) << "skipped after the fade-out";
    EXPECT_EQ (referenceLeft, referenceRight);
    for (size_t i = 0; i < 500; ++i)
        ASSERT_EQ (referenceLeft[i], x[i]) << "untouched while off";
    for (size_t i = 3000 + 1102; i < x.size(); ++i)
        ASSERT_EQ (referenceLeft[i], x[i]) << "untouched after the fade-out";
    bool changed = false;
    for (size_t i = 500; i < 3000; ++i)
        changed = changed || referenceLeft[i] != x[i];
    EXPECT_TRUE (changed);

    for (int blockSize : { 1, 7, 128 })
    {
        auto left = x, right = x;
        run<Module> (left, &right, blockSize, active);
        EXPECT_EQ (left, referenceLeft) << "block size " << blockSize;
    }

    auto mono = x;
    run<Module, Sample> (mono, nullptr, 4096, active);
    EXPECT_EQ (mono, referenceLeft) << "mono form";
}
