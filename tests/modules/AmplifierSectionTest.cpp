// The amplifier section against amplifiers driven by hand: the steady type equals the type run
// alone, a type change crossfades linearly over 25 ms into a type started at that moment,
// controls reach the running type in stage groups (a switch and a threshold changed together
// commit with the old threshold, then glide to the new one), controls changed while no type runs
// stay pending until one starts, and the double-rate switch restarts the running type.

#include "modules/AmplifierSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
    using Param = VaskirinAmpBase::Param;
    constexpr float rate = 48000.0f;
    constexpr int fadeLength = 1200;   // floor (0.025 x 48000)
    constexpr int block = 256;

    // The 13 controls as the processor holds them: a value and whether it changed.
    struct Controls final : AmplifierControlSource
    {
        std::array<float, 13> values { 0.375f, 1.0f, 0.2f, 0.7813f, 0.0f, 0.6718f, 0.8437f, 0.3f, 0.3437f, 0.625f, 1.0f, 0.5f, 0.5782f };
        std::array<bool, 13> pending {};

        void set (int control, float v)
        {
            values[static_cast<std::size_t> (control)] = v;
            pending[static_cast<std::size_t> (control)] = true;
        }
        bool isPending (int control) const noexcept override { return pending[static_cast<std::size_t> (control)]; }
        float take (int control) noexcept override
        {
            pending[static_cast<std::size_t> (control)] = false;
            return values[static_cast<std::size_t> (control)];
        }
    };

    // A type set up the way a section starts it: rate, reset, all controls, applyParameters.
    template <typename Amp>
    void load (Amp& amp, const Controls& controls, float ampRate = rate)
    {
        amp.setSampleRate (ampRate);
        amp.reset();
        for (int k = 0; k < 13; ++k)
            amp.setParameter (k, controls.values[static_cast<std::size_t> (k)]);
        amp.applyParameters();
    }

    std::vector<float> tone (int n, int offset = 0)
    {
        constexpr double pi = 3.141592653589793;
        std::vector<float> x (static_cast<std::size_t> (n));
        for (int k = 0; k < n; ++k)
        {
            const double t = (k + offset) / static_cast<double> (rate);
            x[static_cast<std::size_t> (k)] = static_cast<float> (0.3 * std::sin (2 * pi * 55.0 * t) + 0.1 * std::sin (2 * pi * 330.0 * t));
        }
        return x;
    }

    void start (AmplifierSection& section, int type, Controls& controls, bool doubleRate = false)
    {
        section.prepare (rate, block);
        section.start (type, doubleRate, controls);
    }

    // Runs a mono signal through the section in blocks; before block b, change (b) may act.
    template <typename Change>
    std::vector<float> runSection (AmplifierSection& section, Controls& controls, std::vector<float> x, int& requested, Change&& change)
    {
        for (int start = 0, b = 0; start < static_cast<int> (x.size()); start += block, ++b)
        {
            change (b);
            section.process (x.data() + start, nullptr, block, false, false, requested, controls);
        }
        return x;
    }
}

TEST (AmplifierSection, SteadyTypeSoundsExactlyAsTheTypeAlone)
{
    Controls controls;
    AmplifierSection section;
    start (section, 2, controls);
    int requested = 2;
    const auto out = runSection (section, controls, tone (8 * block), requested, [] (int) {});

    VaskirinAmp3 alone;
    load (alone, controls);
    auto expected = tone (8 * block);
    alone.process (expected.data(), static_cast<int> (expected.size()));
    EXPECT_EQ (out, expected);
    EXPECT_FALSE (section.isFading());
}

// From "no amplifier" to the first type: the unprocessed signal glides out over 1200 samples
// while the type, reset and loaded at the switch, glides in; then only the type sounds.
TEST (AmplifierSection, TypeChangeCrossfadesIntoATypeStartedAtTheSwitch)
{
    constexpr int switchBlock = 3;
    Controls controls;
    AmplifierSection section;
    start (section, AmplifierSection::none, controls);
    int requested = AmplifierSection::none;
    const auto x = tone (16 * block);
    const auto out = runSection (section, controls, x, requested, [&] (int b) { if (b == switchBlock) requested = 0; });

    const int switchAt = switchBlock * block;
    VaskirinAmp1 incoming;
    load (incoming, controls);
    std::vector<float> processed (x.begin() + switchAt, x.end());
    incoming.process (processed.data(), static_cast<int> (processed.size()));

    for (int k = 0; k < switchAt; ++k)
        ASSERT_EQ (out[static_cast<std::size_t> (k)], x[static_cast<std::size_t> (k)]) << k;
    for (int k = 0; k < fadeLength; ++k)
    {
        const float g = 1.0f - static_cast<float> (k + 1) / static_cast<float> (fadeLength);
        const auto i = static_cast<std::size_t> (switchAt + k);
        ASSERT_NEAR (out[i], (1.0f - g) * processed[static_cast<std::size_t> (k)] + g * x[i], 2e-5f) << k;
    }
    for (std::size_t k = static_cast<std::size_t> (fadeLength); k < processed.size(); ++k)
        ASSERT_EQ (out[static_cast<std::size_t> (switchAt) + k], processed[k]) << k;
    EXPECT_EQ (section.getCurrentType(), 0);
    EXPECT_FALSE (section.isFading());
}

// A new request during a fade restarts it towards the newest type; the outgoing type stays.
TEST (AmplifierSection, RequestDuringAFadeRestartsItTowardsTheNewestType)
{
    Controls controls;
    AmplifierSection section;
    start (section, 0, controls);
    int requested = 0;
    runSection (section, controls, tone (8 * block), requested, [&] (int b) {
        if (b == 1) requested = 1;
        if (b == 3) requested = 2;
    });
    EXPECT_EQ (section.getCurrentType(), 2);
    EXPECT_EQ (section.getIncomingType(), 2);

    AmplifierSection probe;
    start (probe, 0, controls);
    requested = 0;
    runSection (probe, controls, tone (4 * block), requested, [&] (int b) {
        if (b == 1) requested = 1;
        if (b == 3) requested = 2;
    });
    EXPECT_TRUE (probe.isFading());          // 1200 samples from block 3 on have not passed
    EXPECT_EQ (probe.getCurrentType(), 0);   // the first type still carries the main signal
    EXPECT_EQ (probe.getIncomingType(), 2);
}

// Pending controls push their whole group, and each group recomputes its stage at once: with the
// compressor switch and threshold changed together, the commit sees the old threshold and the
// glide then starts towards the new one, as when the two arrive one after the other.
TEST (AmplifierSection, PendingControlsReachTheRunningTypeInStageGroups)
{
    Controls controls;
    controls.values[Param::compressorOn] = 0.0f;
    AmplifierSection section;
    start (section, 0, controls);

    VaskirinAmp1 byHand;
    load (byHand, controls);

    auto x = tone (16 * block);
    auto y = x;
    section.process (x.data(), nullptr, block, false, false, 0, controls);
    byHand.process (y.data(), block);

    controls.set (Param::compressorOn, 1.0f);
    controls.set (Param::compressorThreshold, 0.9f);
    controls.set (Param::high, 0.1f);
    for (int start = block; start < static_cast<int> (x.size()); start += block)
        section.process (x.data() + start, nullptr, block, false, false, 0, controls);
    for (int k = 0; k < 13; ++k)
        EXPECT_FALSE (controls.isPending (k)) << k;

    byHand.setParameter (Param::compressorOn, 1.0f);
    byHand.recomputeStage (Param::compressorOn);
    byHand.setParameter (Param::compressorThreshold, 0.9f);
    byHand.recomputeStage (Param::compressorThreshold);
    byHand.setParameter (Param::low, controls.values[Param::low]);
    byHand.setParameter (Param::high, 0.1f);
    byHand.recomputeStage (Param::high);
    for (int start = block; start < static_cast<int> (y.size()); start += block)
        byHand.process (y.data() + start, block);
    EXPECT_EQ (x, y);
}

TEST (AmplifierSection, ControlsChangedWhileNoTypeRunsStayPendingUntilOneStarts)
{
    Controls controls;
    AmplifierSection section;
    start (section, AmplifierSection::none, controls);
    controls.set (Param::gain, 0.9f);
    auto x = tone (block);
    const auto dry = x;
    section.process (x.data(), nullptr, block, false, false, AmplifierSection::none, controls);
    EXPECT_EQ (x, dry);
    EXPECT_TRUE (controls.isPending (Param::gain));

    section.process (x.data(), nullptr, block, false, false, 1, controls);
    EXPECT_FALSE (controls.isPending (Param::gain));
    EXPECT_EQ (section.amplifier (1)->getParameter (Param::gain), 0.9f);
}

// Switching double rate on restarts the running type at twice the rate with the oversampling
// filters from silence, exactly as a section started at double rate at that moment.
TEST (AmplifierSection, DoubleRateSwitchRestartsTheRunningTypeWithoutAFade)
{
    Controls controls;
    AmplifierSection section;
    start (section, 0, controls);
    auto before = tone (2 * block);
    section.process (before.data(), nullptr, block, false, false, 0, controls);
    section.setDoubleRate (true, controls);
    EXPECT_FALSE (section.isFading());
    EXPECT_TRUE (section.isDoubleRate());
    auto x = tone (4 * block, block);
    for (int start = 0; start < static_cast<int> (x.size()); start += block)
        section.process (x.data() + start, nullptr, block, false, false, 0, controls);

    AmplifierSection fresh;
    start (fresh, 0, controls, true);
    auto expected = tone (4 * block, block);
    for (int start = 0; start < static_cast<int> (expected.size()); start += block)
        fresh.process (expected.data() + start, nullptr, block, false, false, 0, controls);
    EXPECT_EQ (x, expected);
}

// Asked back, during a fade, for the type that still carries the main signal, the section turns
// the fade round from where it stands: that type runs on undisturbed (it is not reset, and no
// type runs twice in one block), so it glides back in and, once the fade is over, sounds
// exactly as in a section that was never switched. Also when the way out was "no amplifier".
TEST (AmplifierSection, RequestForTheRunningTypeDuringAFadeTurnsTheFadeRound)
{
    struct Case { int running; int other; bool doubleRate; };
    for (const auto& c : { Case { 0, 1, false }, Case { 0, 1, true }, Case { 2, AmplifierSection::none, false },
                           Case { AmplifierSection::none, 1, false } })
    {
        SCOPED_TRACE (testing::Message() << "running " << c.running << ", other " << c.other << ", double rate " << c.doubleRate);
        const auto x = tone (16 * block);

        Controls steadyControls;
        AmplifierSection steady;
        start (steady, c.running, steadyControls, c.doubleRate);
        int unchanged = c.running;
        const auto expected = runSection (steady, steadyControls, x, unchanged, [] (int) {});

        Controls controls;
        AmplifierSection section;
        start (section, c.running, controls, c.doubleRate);
        int requested = c.running;
        const auto out = runSection (section, controls, x, requested, [&] (int b) {
            if (b == 2) requested = c.other;
            if (b == 3) requested = c.running;
        });

        for (int k = 0; k < 2 * block; ++k)
            ASSERT_EQ (out[static_cast<std::size_t> (k)], expected[static_cast<std::size_t> (k)]) << k;

        // One block faded towards the other type, the same time back: over by the end of block 3
        // (or a sample into block 4, by the rounding of the weight).
        float largestShare = 0.0f;
        if (c.other == 1 && ! c.doubleRate)
        {
            VaskirinAmp2 other;
            load (other, controls);
            std::vector<float> started (x.begin() + 2 * block, x.begin() + 4 * block);
            other.process (started.data(), 2 * block);
            for (int k = 0; k < block; ++k)
            {
                const float w = static_cast<float> (block - k - 1) / static_cast<float> (fadeLength);   // the other type's share
                const auto i = static_cast<std::size_t> (3 * block + k);
                ASSERT_NEAR (out[i], (1.0f - w) * expected[i] + w * started[static_cast<std::size_t> (block + k)], 2e-5f) << k;
                largestShare = std::max (largestShare, w);
            }
            EXPECT_NEAR (largestShare, 255.0f / 1200.0f, 1e-6f);
        }
        for (std::size_t k = 4 * block + 1; k < out.size(); ++k)
            ASSERT_EQ (out[k], expected[k]) << k;
        EXPECT_FALSE (section.isFading());
        EXPECT_EQ (section.getCurrentType(), c.running);
    }
}

// Controls changed while a fade runs reach the incoming type too, each group recomputing its
// stage there as well: the type that takes over sounds with them, not with the values it was
// started with, which the host and the window no longer show.
TEST (AmplifierSection, ControlsChangedDuringAFadeReachTheIncomingType)
{
    const auto x = tone (16 * block);
    Controls controls;
    AmplifierSection section;
    start (section, 0, controls);
    int requested = 0;
    const auto out = runSection (section, controls, x, requested, [&] (int b) {
        if (b == 2) requested = 1;
        if (b == 3)
        {
            controls.set (Param::volume, 0.2f);
            controls.set (Param::low, 0.1f);
        }
    });

    // The incoming type by hand: started at the switch, changed a block later.
    Controls atSwitch;
    VaskirinAmp2 incoming;
    load (incoming, atSwitch);
    std::vector<float> expected (x.begin() + 2 * block, x.end());
    incoming.process (expected.data(), block);
    incoming.setParameter (Param::volume, 0.2f);
    incoming.recomputeStage (Param::volume);
    incoming.setParameter (Param::low, 0.1f);
    incoming.setParameter (Param::high, atSwitch.values[Param::high]);
    incoming.recomputeStage (Param::low);
    incoming.process (expected.data() + block, static_cast<int> (expected.size()) - block);

    for (std::size_t k = fadeLength; k < expected.size(); ++k)
        ASSERT_EQ (out[2 * block + k], expected[k]) << k;
    EXPECT_EQ (section.getCurrentType(), 1);
    EXPECT_EQ (section.amplifier (1)->getParameter (Param::volume), 0.2f);
}
