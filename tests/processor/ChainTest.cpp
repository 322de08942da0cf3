// The signal chain inside the frame: the whole chain at every rate band with and without double
// rate, however the host splits the signal into blocks; the amplifier crossfade and the
// double-rate switch against processors that ran one amplifier type alone; and the per-block
// push, which hands only changed values to the modules.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace processor_test;

namespace
{
    // Only the amplifier section sounds: gate, equaliser, cabinets and limiter off, fully wet,
    // unity input and output gain. The output is then the amplifier section's output.
    void isolateAmplifierSection (VaskirinBassAmpAudioProcessor& p)
    {
        p.setParameter (P::inputVol, 0.5f);
        p.setParameter (P::gateOn, 0.0f);
        p.setParameter (P::geqOn, 0.0f);
        p.setParameter (P::cabOnA, 0.0f);
        p.setParameter (P::cabOnB, 0.0f);
        p.setParameter (P::limOn, 0.0f);
        p.setParameter (P::dryWet, 1.0f);
        p.setParameter (P::outputVol, 1.0f);
    }

    std::vector<float> tail (const std::vector<float>& x, size_t from) { return { x.begin() + static_cast<long> (from), x.end() }; }

    struct Layout
    {
        int inputs, outputs;
        float inChannel;
        const char* name;
    };

    struct SplitCase
    {
        double rate;
        bool hiq;
        Layout layout;
    };

    std::string splitCaseName (const testing::TestParamInfo<SplitCase>& info)
    {
        return std::to_string (static_cast<int> (info.param.rate)) + (info.param.hiq ? "_hiq_" : "_") + info.param.layout.name;
    }

    std::vector<SplitCase> splitCases()
    {
        std::vector<SplitCase> cases;
        for (double rate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (bool hiq : { false, true })
                for (const Layout& layout : { Layout { 2, 2, 0.0f, "mono" }, Layout { 2, 2, 1.0f, "stereo" }, Layout { 1, 1, 0.0f, "single" } })
                    cases.push_back ({ rate, hiq, layout });
        return cases;
    }

    class ChainSplit : public testing::TestWithParam<SplitCase> {};
}

// Finite, bounded by the limiter, and the same output for the same input however the host
// splits it into blocks: single samples, odd lengths, empty blocks, and blocks longer than the
// prepared size and the work buffers (processed in pieces).
TEST_P (ChainSplit, OutputIsFiniteBoundedAndIndependentOfBlockSizes)
{
    const auto& c = GetParam();
    const int total = static_cast<int> (c.rate * 0.25);
    std::vector<std::vector<float>> input { bassTone (total, c.rate, 0.9f), bassTone (total, c.rate, 0.7f, 0.37) };
    input.resize (static_cast<size_t> (c.layout.inputs));

    const auto render = [&] (int preparedBlock, std::vector<int> blocks) {
        Harness h (c.layout.inputs, c.layout.outputs);
        h->setParameter (P::hiq, c.hiq ? 1.0f : 0.0f);
        h->setParameter (P::inChannel, c.layout.inChannel);
        h->setParameter (P::ampGain, 0.9f);
        h->setParameter (P::outputVol, 1.0f);
        h.prepare (c.rate, preparedBlock);
        return h.runSplit (input, blocks);
    };

    const auto reference = render (512, { 512 });
    for (const auto& channel : reference)
    {
        float peak = 0.0f;
        for (float x : channel)
        {
            ASSERT_TRUE (std::isfinite (x));
            peak = std::max (peak, std::fabs (x));
        }
        EXPECT_LE (peak, 0.98856f);
        EXPECT_GT (peak, 0.01f);
    }
    if (c.layout.outputs == 2 && c.layout.inChannel == 0.0f)
    {
        EXPECT_EQ (reference[0], reference[1]);
    }

    for (const auto& blocks : std::vector<std::vector<int>> { { 1 }, { 7 }, { 64 }, { 20000 }, { 0, 333, 0, 5 } })
        EXPECT_EQ (render (512, blocks), reference) << "blocks of " << blocks[0] << (blocks.size() > 1 ? " and others" : "");
    EXPECT_EQ (render (20000, { 20000 }), reference) << "prepared for 20000";
}

INSTANTIATE_TEST_SUITE_P (RatesAndLayouts, ChainSplit, testing::ValuesIn (splitCases()), splitCaseName);

// With double rate the incoming type runs between its own pair of filters, which then carry on
// for it: after the fade the output is that of the incoming type alone, also at double rate.
TEST (Chain, AmplifierTypeChangeCrossfadesOver25Milliseconds)
{
  for (const bool hiq : { false, true })
  {
    SCOPED_TRACE (hiq ? "double rate" : "base rate");
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    constexpr int switchBlock = 8;
    constexpr int fadeLength = 1200;   // floor (0.025 x 48000)
    const int total = block * 24;
    const auto x = bassTone (total, rate, 0.5f);

    const auto makeRun = [&] (float ampType) {
        auto h = std::make_unique<Harness> (1, 1);
        isolateAmplifierSection (**h);
        (*h)->setParameter (P::ampType, ampType);
        (*h)->setParameter (P::hiq, hiq ? 1.0f : 0.0f);
        h->prepare (rate, block);
        return h;
    };

    // The outgoing type alone, and the incoming type alone from the switch on (fresh, as the
    // switch resets it).
    const auto outgoing = makeRun (0.5f)->runSplit ({ x }, { block })[0];
    const size_t switchAt = static_cast<size_t> (switchBlock * block);
    const auto incoming = makeRun (1.0f)->runSplit ({ tail (x, switchAt) }, { block })[0];

    auto h = makeRun (0.5f);
    std::vector<float> out;
    for (int b = 0; b < total / block; ++b)
    {
        if (b == switchBlock)
            (*h)->setParameter (P::ampType, 1.0f);
        const auto y = h->run ({ std::vector<float> (x.begin() + b * block, x.begin() + (b + 1) * block) }, block)[0];
        out.insert (out.end(), y.begin(), y.end());
    }

    for (size_t k = 0; k < switchAt; ++k)
        ASSERT_EQ (out[k], outgoing[k]) << k;
    for (int k = 0; k < fadeLength - 1; ++k)
    {
        const float g = 1.0f - static_cast<float> (k + 1) / static_cast<float> (fadeLength);
        const size_t i = switchAt + static_cast<size_t> (k);
        ASSERT_NEAR (out[i], (1.0f - g) * incoming[static_cast<size_t> (k)] + g * outgoing[i], 2e-5f) << k;
    }
    // From the end of the fade only the incoming type sounds, sample for sample.
    for (size_t k = switchAt + fadeLength + 1; k < out.size(); ++k)
        ASSERT_EQ (out[k], incoming[k - switchAt]) << k;
  }
}

TEST (Chain, AmplifierOffFadesToTheGatedDoubledInput)
{
    constexpr double rate = 44100.0;
    constexpr int block = 512;
    constexpr int fadeLength = 1102;
    const auto x = bassTone (block * 8, rate, 0.3f);

    Harness on (1, 1);
    isolateAmplifierSection (*on);
    on.prepare (rate, block);
    const auto amplified = on.runSplit ({ x }, { block })[0];

    Harness h (1, 1);
    isolateAmplifierSection (*h);
    h.prepare (rate, block);
    auto out = h.run ({ std::vector<float> (x.begin(), x.begin() + block) }, block)[0];
    h->setParameter (P::ampOn, 0.0f);
    const auto fade = h.runSplit ({ std::vector<float> (x.begin() + block, x.begin() + 4 * block) }, { block })[0];
    out.insert (out.end(), fade.begin(), fade.end());
    h->setParameter (P::ampGain, 0.1f);   // stays pending while the amplifier is off
    const auto rest = h.runSplit ({ tail (x, 4 * block) }, { block })[0];
    out.insert (out.end(), rest.begin(), rest.end());
    EXPECT_NE (h->getLiveParameter (P::ampGain), 0.375f);

    for (int k = 0; k < fadeLength - 1; ++k)
    {
        const size_t i = static_cast<size_t> (block + k);
        const float g = 1.0f - static_cast<float> (k + 1) / static_cast<float> (fadeLength);
        ASSERT_NEAR (out[i], (1.0f - g) * 2.0f * x[i] + g * amplified[i], 2e-5f) << k;
    }
    for (size_t i = block + fadeLength + 1; i < out.size(); ++i)
        ASSERT_EQ (out[i], 2.0f * x[i]) << i;
}

// Amplifier values changed while the amplifier is off stay pending; switching it on again loads
// them into the reset amplifier, which fades in over 25 ms and then sounds exactly as one that
// started with those values at that moment. (The first type: the second keeps its contour
// circuit's history through a reset, so it does not restart from silence.)
TEST (Chain, AmplifierSwitchedOnLoadsTheValuesChangedWhileOff)
{
    constexpr double rate = 44100.0;
    constexpr int block = 512;
    constexpr int fadeLength = 1102;   // floor (0.025 x 44100)
    const auto x = bassTone (block * 16, rate, 0.3f);
    const size_t switchOn = 6 * block;

    Harness h (1, 1);
    isolateAmplifierSection (*h);
    h->setParameter (P::ampType, 0.0f);
    h.prepare (rate, block);
    h.runSplit ({ std::vector<float> (x.begin(), x.begin() + 2 * block) }, { block });
    h->setParameter (P::ampOn, 0.0f);
    h.runSplit ({ std::vector<float> (x.begin() + 2 * block, x.begin() + 5 * block) }, { block });
    h->setParameter (P::ampGain, 0.9f);
    h->setParameter (P::ampLow, 0.1f);
    h->setParameter (P::ampVol, 0.3f);
    h.run ({ std::vector<float> (x.begin() + 5 * block, x.begin() + static_cast<long> (switchOn)) }, block);
    h->setParameter (P::ampOn, 1.0f);
    const auto out = h.runSplit ({ tail (x, switchOn) }, { block })[0];

    Harness fresh (1, 1);
    isolateAmplifierSection (*fresh);
    fresh->setParameter (P::ampType, 0.0f);
    fresh->setParameter (P::ampGain, 0.9f);
    fresh->setParameter (P::ampLow, 0.1f);
    fresh->setParameter (P::ampVol, 0.3f);
    fresh.prepare (rate, block);
    const auto expected = fresh.runSplit ({ tail (x, switchOn) }, { block })[0];

    for (int k = 0; k < fadeLength - 1; ++k)
    {
        const float g = 1.0f - static_cast<float> (k + 1) / static_cast<float> (fadeLength);
        const size_t i = static_cast<size_t> (k);
        ASSERT_NEAR (out[i], (1.0f - g) * expected[i] + g * 2.0f * x[switchOn + i], 2e-5f) << k;
    }
    for (size_t k = fadeLength + 1; k < out.size(); ++k)
        ASSERT_EQ (out[k], expected[k]) << k;
}

TEST (Chain, DoubleRateSwitchedOnRestartsTheAmplifierWithoutCrossfade)
{
    constexpr double rate = 44100.0;
    constexpr int block = 128;
    const auto x = bassTone (block * 40, rate, 0.5f);
    const size_t switchAt = block * 10;

    Harness h (1, 1);
    isolateAmplifierSection (*h);
    h->setParameter (P::ampType, 1.0f);
    h.prepare (rate, block);
    h.runSplit ({ std::vector<float> (x.begin(), x.begin() + static_cast<long> (switchAt)) }, { block });
    h->setParameter (P::hiq, 1.0f);
    const auto switched = h.runSplit ({ tail (x, switchAt) }, { block })[0];

    // A processor prepared with double rate from the start of that signal.
    Harness fresh (1, 1);
    isolateAmplifierSection (*fresh);
    fresh->setParameter (P::ampType, 1.0f);
    fresh->setParameter (P::hiq, 1.0f);
    fresh.prepare (rate, block);
    const auto expected = fresh.runSplit ({ tail (x, switchAt) }, { block })[0];

    ASSERT_EQ (switched.size(), expected.size());
    for (size_t k = 0; k < switched.size(); ++k)
        ASSERT_NEAR (switched[k], expected[k], 1e-6f) << k;
}

TEST (Chain, UnchangedValuesAreNotPushedIntoTheModules)
{
    constexpr double rate = 44100.0;
    constexpr int block = 256;
    const auto x = bassTone (block * 30, rate, 0.2f);

    // The gate works on the signal and the limiter holds state: a needless commit of either
    // (or of an amplifier stage) would reset it and change the output.
    const auto render = [&] (bool rewrite) {
        Harness h (1, 1);
        h->setParameter (P::gateOn, 1.0f);
        h->setParameter (P::gateThr, 0.5f);
        h->setParameter (P::gateDec, 0.2f);
        h.prepare (rate, block);
        std::vector<float> out;
        for (int b = 0; b < 30; ++b)
        {
            if (rewrite && b % 3 == 1)
            {
                for (int i = 0; i < ParameterTable::count; ++i)
                    h->setParameter (i, h->getParameter (i));
                // Off and on again before the block: the block sees no change.
                h->setParameter (P::limOn, 0.0f);
                h->setParameter (P::limOn, 1.0f);
                h->setParameter (P::ampCompOn, 0.0f);
                h->setParameter (P::ampCompOn, 1.0f);
            }
            const auto y = h.run ({ std::vector<float> (x.begin() + b * block, x.begin() + (b + 1) * block) }, block)[0];
            out.insert (out.end(), y.begin(), y.end());
        }
        return out;
    };
    EXPECT_EQ (render (true), render (false));
}

TEST (Chain, LimiterSwitchActsAtTheNextBlockOnTheAudioThread)
{
    constexpr double rate = 44100.0;
    constexpr int block = 256;
    Harness h (1, 1);
    h->setParameter (P::outputVol, 1.0f);
    h->setParameter (P::inputVol, 0.5f);
    h->setParameter (P::dryWet, 0.0f);   // the doubled input: peaks of 1.8
    h.prepare (rate, block);
    const auto loud = bassTone (block, rate, 0.9f);
    float limitedPeak = 0.0f;
    for (int b = 0; b < 10; ++b)
    {
        const auto out = h.run ({ loud }, block);
        for (float y : out[0])
            limitedPeak = std::max (limitedPeak, std::fabs (y));
    }
    EXPECT_LE (limitedPeak, 0.98856f);

    // Switched off while no block runs: the limiter still runs until the next block starts its
    // 25 ms fade-out, after which the signal passes unlimited and the clip indicator lights.
    h->setParameter (P::limOn, 0.0f);
    EXPECT_EQ (h->clipIndicator.load(), 0.0f);
    float peak = 0.0f;
    for (int b = 0; b < 20; ++b)
    {
        const auto out = h.run ({ loud }, block);
        for (float y : out[0])
            peak = std::max (peak, std::fabs (y));
    }
    EXPECT_GT (peak, 1.0f);
    EXPECT_EQ (h->clipIndicator.load(), 1.0f);
}
