// The user impulse response in the chain, loaded by the timer: a unit impulse scales the
// signal by the engine's 0.2, a stereo file makes a mono signal stereo, the resampling switch
// alone reloads the file, and a path longer than the loader keeps is refused, never cut.

#include "ProcessorHarness.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

using namespace processor_test;

namespace
{
    // Writes a 32-bit float WAV file whose channels hold the given samples.
    void writeWav (const juce::File& file, double rate, const std::vector<std::vector<float>>& channels)
    {
        file.deleteFile();
        const int n = static_cast<int> (channels[0].size());
        juce::AudioBuffer<float> buffer (static_cast<int> (channels.size()), n);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.copyFrom (c, 0, channels[static_cast<size_t> (c)].data(), n);
        juce::WavAudioFormat format;
        auto stream = file.createOutputStream();
        ASSERT_NE (stream, nullptr);
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), rate, static_cast<unsigned> (channels.size()), 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (buffer, 0, n);
    }

    std::vector<float> impulse (int n, float height)
    {
        std::vector<float> x (static_cast<size_t> (n), 0.0f);
        x[0] = height;
        return x;
    }

    struct ResponseTest : testing::Test
    {
        ScratchFolder scratch { "vaskirin-processor-test" };
        juce::File folder = scratch.folder;
        static constexpr double rate = 44100.0;
        static constexpr int block = 512;
        std::vector<float> input = bassTone (block * 12, rate, 0.4f);

        void SetUp() override { ASSERT_TRUE (folder.isDirectory()); }

        // Cabinets and limiter off, so that the response is the only convolution heard.
        static void configure (VaskirinBassAmpAudioProcessor& p)
        {
            p.setParameter (P::cabOnA, 0.0f);
            p.setParameter (P::cabOnB, 0.0f);
            p.setParameter (P::limOn, 0.0f);
            p.setParameter (P::outputVol, 1.0f);
        }

        std::vector<std::vector<float>> render (const juce::String& irPath, float autoResample = 0.0f)
        {
            Harness h (1, 2);
            configure (*h);
            h->setParameter (P::autoResample, autoResample);
            h->setCurrentIrPath (irPath);
            h.prepare (rate, block);
            return h.runSplit ({ input }, { block });
        }
    };

    void expectScaled (const std::vector<float>& actual, const std::vector<float>& reference, float factor, float tolerance = 1e-6f)
    {
        ASSERT_EQ (actual.size(), reference.size());
        for (size_t k = 0; k < actual.size(); ++k)
            ASSERT_NEAR (actual[k], factor * reference[k], tolerance * (1.0f + std::fabs (reference[k]))) << k;
    }
}

TEST_F (ResponseTest, UnitImpulseScalesTheSignalByTheEngineGain)
{
    const auto file = folder.getChildFile ("unit.wav");
    writeWav (file, rate, { impulse (64, 1.0f) });

    const auto dry = render ({});
    const auto convolved = render (file.getFullPathName());
    expectScaled (convolved[0], dry[0], 0.2f);
    EXPECT_EQ (convolved[1], convolved[0]);   // a mono response keeps the signal mono
}

TEST_F (ResponseTest, StereoFileMakesAMonoSignalStereo)
{
    const auto file = folder.getChildFile ("stereo.wav");
    writeWav (file, rate, { impulse (64, 1.0f), impulse (64, 0.5f) });

    const auto dry = render ({});
    const auto convolved = render (file.getFullPathName());
    expectScaled (convolved[0], dry[0], 0.2f);
    expectScaled (convolved[1], dry[0], 0.1f);
}

TEST_F (ResponseTest, TimerLoadsNewPathsAndReloadsOnTheResamplingSwitchAlone)
{
    // At half the host rate the file sounds as recorded without conversion; converted, the
    // impulse becomes a band-limited pulse twice as long.
    const auto file = folder.getChildFile ("half-rate.wav");
    writeWav (file, rate / 2.0, { impulse (64, 1.0f) });

    Harness h (1, 1);
    configure (*h);
    h.prepare (rate, block);
    const std::vector<float> piece (input.begin(), input.begin() + block);
    const auto dry = h.run ({ piece }, block)[0];

    const auto settle = [&] {
        h->timerCallback();
        h.run ({ constant (block * 20, 0.0f) }, block * 20);   // the old response dies away
        return h.run ({ piece }, block)[0];
    };

    h->setCurrentIrPath (file.getFullPathName());
    const auto plain = settle();
    expectScaled (plain, dry, 0.2f);

    h->setParameter (P::autoResample, 1.0f);
    const auto resampled = settle();
    EXPECT_GT (std::fabs (resampled[40] - plain[40]), 1e-4f);

    h->setParameter (P::autoResample, 0.0f);
    expectScaled (settle(), dry, 0.2f);

    // The same block later in time differs from the first only by the preamps' low-level noise.
    h->setCurrentIrPath ({});
    expectScaled (settle(), dry, 1.0f, 1e-5f);
}

TEST_F (ResponseTest, PathsLongerThanTheLoaderKeepsAreRefusedNotCut)
{
    // A file whose path is exactly 259 bytes, and a longer path that starts with it: cut to 259
    // bytes, the longer path would name that file.
    const juce::String base = folder.getFullPathName() + "/";
    const int nameLength = 259 - base.getNumBytesAsUTF8() - 4;
    ASSERT_GT (nameLength, 0);
    const auto file = juce::File (base + juce::String::repeatedString ("x", nameLength) + ".wav");
    ASSERT_EQ (file.getFullPathName().getNumBytesAsUTF8(), 259u);
    writeWav (file, rate, { impulse (64, 1.0f) });

    const auto dry = render ({});
    expectScaled (render (file.getFullPathName())[0], dry[0], 0.2f);
    EXPECT_EQ (render (file.getFullPathName() + "extra.wav")[0], dry[0]);
}

TEST_F (ResponseTest, CabinetChangesSoundOnlyAfterTheTimerRebuiltTheResponse)
{
    const auto make = [] {
        auto h = std::make_unique<Harness> (1, 1);
        (*h)->setParameter (P::limOn, 0.0f);
        h->prepare (rate, block);
        return h;
    };
    auto changed = make();
    auto reference = make();
    auto next = [&, b = 0] () mutable {
        const std::vector<float> piece (input.begin() + (b % 12) * block, input.begin() + (b % 12 + 1) * block);
        ++b;
        return std::make_pair (changed->run ({ piece }, block)[0], reference->run ({ piece }, block)[0]);
    };
    for (int b = 0; b < 3; ++b)
    {
        const auto [a, r] = next();
        ASSERT_EQ (a, r);
    }

    // Audio keeps the old response until the timer has built the new one.
    (*changed)->setParameter (P::micDistanceB, 0.9f);
    for (int b = 0; b < 2; ++b)
    {
        const auto [a, r] = next();
        EXPECT_EQ (a, r);
    }
    (*changed)->timerCallback();
    (*reference)->timerCallback();
    const auto [a, r] = next();
    EXPECT_NE (a, r);
}

TEST_F (ResponseTest, CabinetStereoModeMakesAMonoSignalStereoAndPansChannelA)
{
    for (float pan : { 0.0f, 1.0f })
    {
        Harness h (1, 2);
        h->setParameter (P::limOn, 0.0f);
        h->setParameter (P::cabIrType, 1.0f);
        h->setParameter (P::cabOnB, 0.0f);
        h->setParameter (P::micPanA, pan);
        h.prepare (rate, block);
        const auto out = h.runSplit ({ input }, { block });
        const auto& silent = pan == 0.0f ? out[1] : out[0];
        const auto& sounding = pan == 0.0f ? out[0] : out[1];
        EXPECT_EQ (silent, constant (static_cast<int> (input.size()), 0.0f)) << "pan " << pan;
        float peak = 0.0f;
        for (float y : sounding)
            peak = std::max (peak, std::fabs (y));
        EXPECT_GT (peak, 0.01f) << "pan " << pan;
    }
}
