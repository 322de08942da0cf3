// The processor frame: host-facing answers, channel layouts, the power switch, the input
// channel choice, the level ramps, the dry-path delay, the input meter and the clip indicator.
// Most cases listen to the dry path alone (dry/wet 0, limiter off, output gain 1), where the
// output is the doubled, gained input delayed by the band latency.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace processor_test;

namespace
{
    // Input gain 1 (inputVol 0.5), fully dry, output gain 1, limiter off.
    void listenToDryPath (VaskirinBassAmpAudioProcessor& p)
    {
        p.setParameter (P::inputVol, 0.5f);
        p.setParameter (P::dryWet, 0.0f);
        p.setParameter (P::outputVol, 1.0f);
        p.setParameter (P::limOn, 0.0f);
    }

    std::vector<float> impulse (int n)
    {
        auto x = constant (n, 0.0f);
        x[0] = 0.25f;
        return x;
    }

    int firstNonZero (const std::vector<float>& x)
    {
        for (size_t k = 0; k < x.size(); ++k)
            if (x[k] != 0.0f)
                return static_cast<int> (k);
        return -1;
    }
}

TEST (Frame, HostFacingAnswers)
{
    VaskirinBassAmpAudioProcessor p;
    EXPECT_EQ (p.getName(), "Orvalt Vaskirin Bass Amp");
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
    EXPECT_TRUE (p.isInputChannelStereoPair (0));
    EXPECT_TRUE (p.isOutputChannelStereoPair (0));
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
}

TEST (Frame, AcceptsUpToTwoInputsAndOneOrTwoOutputs)
{
    VaskirinBassAmpAudioProcessor p;
    for (int in = 0; in <= 3; ++in)
        for (int out = 0; out <= 3; ++out)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (in == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::discreteChannels (in));
            layout.outputBuses.add (out == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::discreteChannels (out));
            EXPECT_EQ (p.checkBusesLayoutSupported (layout), in <= 2 && out >= 1 && out <= 2) << in << " in, " << out << " out";
        }
}

TEST (Frame, InputGainRampLengthFollowsTheRateBand)
{
    struct Case { double rate; int length; int latency; };
    for (const auto& c : { Case { 32000.0, 1024, 7 }, Case { 44100.0, 2048, 14 }, Case { 48000.0, 2048, 14 },
                           Case { 96000.0, 4096, 20 }, Case { 192000.0, 8192, 80 } })
    {
        SCOPED_TRACE (c.rate);
        Harness h (1, 1);
        listenToDryPath (*h);
        h.prepare (c.rate, 100);
        h->setParameter (P::inputVol, 0.0f);

        const int total = c.length + 400;
        const auto out = h.runSplit ({ constant (total, 0.5f) }, { 100, 37 })[0];
        for (int k = 0; k + c.latency < total; ++k)
        {
            const float expected = k < c.length ? 1.0f - static_cast<float> (k + 1) / static_cast<float> (c.length) : 0.0f;
            ASSERT_NEAR (out[static_cast<size_t> (k + c.latency)], expected, 2e-5f) << "sample " << k;
        }
    }
}

TEST (Frame, OutputAndDryWetRampsStartAtTheNextBlock)
{
    Harness h (1, 1);
    listenToDryPath (*h);
    h.prepare (44100.0, 64);
    h.run ({ constant (64, 0.5f) }, 64);
    h->setParameter (P::outputVol, 0.5f);
    const auto out = h.run ({ constant (64, 0.5f) }, 64)[0];
    EXPECT_NEAR (out[0], 1.0f - 0.5f / 2048.0f, 1e-6f);
    EXPECT_NEAR (out[63], 1.0f - 0.5f * 64.0f / 2048.0f, 1e-5f);
}

TEST (Frame, DryPathDelayIsTheBandLatencyWhileACabinetIsOn)
{
    Harness h (1, 1);
    listenToDryPath (*h);
    h.prepare (44100.0, 256);
    EXPECT_EQ (firstNonZero (h.run ({ impulse (256) }, 256)[0]), 14);

    // Both cabinets off: no delay from the next timer tick on.
    h->setParameter (P::cabOnA, 0.0f);
    h->setParameter (P::cabOnB, 0.0f);
    h->timerCallback();
    EXPECT_EQ (firstNonZero (h.run ({ impulse (256) }, 256)[0]), 0);
    EXPECT_FLOAT_EQ (h.run ({ impulse (256) }, 256)[0][0], 0.5f);
}

TEST (Frame, MeterHalvesEveryHalfSecondAndStopsAtZero)
{
    Harness h (1, 1);
    listenToDryPath (*h);
    h.prepare (44100.0, 441);
    auto first = constant (441, 0.0f);
    first[440] = 0.8f;
    h.run ({ first }, 441);
    EXPECT_FLOAT_EQ (h->inputMeterLevel.load(), 0.8f);
    for (int block = 0; block < 50; ++block)
        h.run ({ constant (441, 0.0f) }, 441);
    // Within the rounding of a single-precision per-sample factor applied 22050 times.
    EXPECT_NEAR (h->inputMeterLevel.load(), 0.4f, 4e-4f);

    // 0.4 falls below 2e-8 after about 12 s, and is then exactly 0.
    for (int block = 0; block < 1300 && h->inputMeterLevel.load() > 0.0f; ++block)
        h.run ({ constant (441, 0.0f) }, 441);
    EXPECT_EQ (h->inputMeterLevel.load(), 0.0f);

    // Peaks above full scale show as full scale.
    h.run ({ constant (441, 3.0f) }, 441);
    EXPECT_EQ (h->inputMeterLevel.load(), 1.0f);
}

TEST (Frame, ClipIndicatorStaysLitForAboutOneSecondOfNominalBlocks)
{
    Harness h (1, 1);
    listenToDryPath (*h);
    h.prepare (44100.0, 512);
    auto clip = constant (512, 0.0f);
    clip[100] = 0.505f;   // 1.01 at the output

    h.run ({ constant (512, 0.0f) }, 512);
    EXPECT_EQ (h->clipIndicator.load(), 0.0f);
    h.run ({ clip }, 512);
    int lit = h->clipIndicator.load() > 0.0f ? 1 : 0;
    for (int block = 0; block < 200; ++block)
    {
        h.run ({ constant (512, 0.0f) }, 512);
        lit += h->clipIndicator.load() > 0.0f ? 1 : 0;
    }
    EXPECT_EQ (lit, 87);

    // With the limiter on the indicator never lights.
    Harness limited (1, 1);
    listenToDryPath (*limited);
    limited->setParameter (P::limOn, 1.0f);
    limited.prepare (44100.0, 512);
    for (int block = 0; block < 5; ++block)
    {
        limited.run ({ clip }, 512);
        EXPECT_EQ (limited->clipIndicator.load(), 0.0f);
    }
}

TEST (Frame, PowerOffPassesTheInputThroughAndCopiesOneInputToEveryOutput)
{
    Harness h (1, 2);
    h.prepare (44100.0, 128);
    h.run ({ constant (128, 0.5f) }, 128);
    const float meterBefore = h->inputMeterLevel.load();
    EXPECT_GT (meterBefore, 0.0f);

    h->setParameter (P::bypass, 0.0f);
    const auto x = bassTone (128, 44100.0);
    const auto out = h.run ({ x }, 128);
    EXPECT_EQ (out[0], x);
    EXPECT_EQ (out[1], x);
    EXPECT_LT (h->inputMeterLevel.load(), meterBefore);

    Harness stereo (2, 2);
    stereo->setParameter (P::bypass, 0.0f);
    stereo.prepare (44100.0, 128);
    const auto y = bassTone (128, 44100.0, 0.2f, 0.3);
    const auto both = stereo.run ({ x, y }, 128);
    EXPECT_EQ (both[0], x);
    EXPECT_EQ (both[1], y);
}

TEST (Frame, InputChannelChoiceWithZeroOneAndTwoInputs)
{
    // Inputs are constants 0.25 (left) and 0.125 (right); the dry path doubles them.
    struct Case { int inputs; int outputs; float choice; float left; float right; };
    const Case cases[] = {
        { 2, 2, 0.0f,        0.5f,  0.5f },    // Input L
        { 2, 2, 1.0f / 3.0f, 0.25f, 0.25f },   // Input R
        { 2, 2, 2.0f / 3.0f, 0.375f, 0.375f }, // Sum L + R, halved
        { 2, 2, 1.0f,        0.5f,  0.25f },   // Stereo
        { 1, 2, 0.0f,        0.5f,  0.5f },
        { 1, 2, 1.0f / 3.0f, 0.0f,  0.0f },    // Input R of a single input: silence
        { 1, 2, 2.0f / 3.0f, 0.5f,  0.5f },    // Sum of a single input: unchanged
        { 1, 2, 1.0f,        0.5f,  0.5f },    // Stereo of a single input runs mono
        { 1, 1, 0.0f,        0.5f,  0.0f },
        { 2, 1, 1.0f,        0.5f,  0.0f },
        { 0, 2, 0.0f,        0.0f,  0.0f },
        { 0, 2, 1.0f,        0.0f,  0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.inputs << " in, " << c.outputs << " out, choice " << c.choice);
        Harness h (c.inputs, c.outputs);
        listenToDryPath (*h);
        h->setParameter (P::inChannel, c.choice);
        h.prepare (44100.0, 64);
        std::vector<std::vector<float>> in;
        if (c.inputs > 0)
            in.push_back (constant (64, 0.25f));
        if (c.inputs > 1)
            in.push_back (constant (64, 0.125f));
        const auto out = h.run (in, 64);
        EXPECT_FLOAT_EQ (out[0][40], c.left);
        if (c.outputs > 1)
        {
            EXPECT_FLOAT_EQ (out[1][40], c.right);
        }
    }
}

TEST (Frame, MicrophonePicturesAreDecodedOnFirstUseAndSharedBetweenInstances)
{
    const juce::SharedResourcePointer<MicPictureLibrary> library;
    VaskirinBassAmpAudioProcessor first;
    VaskirinBassAmpAudioProcessor second;
    const int decodedBefore = library->decodedCount();

    // Picture 5: microphone type 2, channel A, angled: 33 frames of 286 pixels.
    const auto picture = first.getMicPicture (5);
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 370);
    EXPECT_EQ (picture.getHeight(), 33 * 286);
    EXPECT_EQ (library->decodedCount(), std::max (decodedBefore, 1));
    EXPECT_TRUE (second.getMicPicture (5) == picture);   // the same pixels, not a second copy
    EXPECT_FALSE (first.getMicPicture (24).isValid());
}

// Power off leaves every module as it was: switched on again, the chain continues exactly as a
// processor that never saw the blocks played while it was off (cabinet, limiter look-ahead,
// amplifier, dry delay and double-rate filters all carry on from where they stopped).
TEST (Frame, PowerOffKeepsTheChainsStateAndResumesFromIt)
{
    struct Case { int inputs; float inChannel; bool hiq; };
    for (const auto& c : { Case { 1, 0.0f, false }, Case { 2, 1.0f, true } })
    {
        SCOPED_TRACE (testing::Message() << c.inputs << " inputs, hiq " << c.hiq);
        constexpr double rate = 44100.0;
        constexpr int block = 256;
        std::vector<std::vector<float>> before, pause, after;
        for (int ch = 0; ch < c.inputs; ++ch)
        {
            const auto x = bassTone (block * 12, rate, 0.6f, 0.1 * ch);
            before.emplace_back (x.begin(), x.begin() + 4 * block);
            pause.emplace_back (x.begin() + 4 * block, x.begin() + 7 * block);
            after.emplace_back (x.begin() + 7 * block, x.end());
        }
        const auto makeRun = [&] {
            auto h = std::make_unique<Harness> (c.inputs, 2);
            (*h)->setParameter (P::inChannel, c.inChannel);
            (*h)->setParameter (P::hiq, c.hiq ? 1.0f : 0.0f);
            (*h)->setParameter (P::dryWet, 0.7f);   // the delayed dry path is heard too
            h->prepare (rate, block);
            h->runSplit (before, { block });
            return h;
        };

        auto reference = makeRun();
        const auto expected = reference->runSplit (after, { block });

        auto paused = makeRun();
        (*paused)->setParameter (P::bypass, 0.0f);
        EXPECT_EQ (paused->runSplit (pause, { block })[0], pause[0]);
        (*paused)->setParameter (P::bypass, 1.0f);
        EXPECT_EQ (paused->runSplit (after, { block }), expected);
    }
}
