// The user impulse-response loader on WAV files built in the test: how many samples are kept at
// each rate, with and without conversion, the peak-centred window, channel handling, the path
// limit, and a reset that waits for the audio thread's next call.

#include "cabinet/IRLoader2.h"
#include "cabinet/IrResampler.h"

#include "WavFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace wav_fixture;

namespace
{
    constexpr double pi = 3.14159265358979323846;

    std::vector<float> decayingNoise (int length, int peakAt, unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> value (-0.5f, 0.5f);
        std::vector<float> x (static_cast<std::size_t> (length));
        for (int n = 0; n < length; ++n)
            x[static_cast<std::size_t> (n)] = value (random) * std::exp (-static_cast<float> (n) / 3000.0f);
        x[static_cast<std::size_t> (peakAt)] = 3.0f;
        return x;
    }

    // The first position whose magnitude is strictly above all earlier ones.
    int peakOf (const std::vector<double>& left, const std::vector<double>& right, int count)
    {
        int peak = 0;
        double largest = 0.0;
        for (int k = 0; k < count; ++k)
        {
            const double m = std::max (std::abs (left[static_cast<std::size_t> (k)]), right.empty() ? 0.0 : std::abs (right[static_cast<std::size_t> (k)]));
            if (m > largest)
                largest = m, peak = k;
        }
        return peak;
    }

    // A Hamming window of half-width count - 1 - P centred on P, in closed form: 1 at the peak,
    // 0.08 at the last kept sample. A peak on the last sample leaves the samples as they are.
    double windowAt (int k, int peak, int count)
    {
        if (peak == count - 1)
            return 1.0;
        return 0.54 + 0.46 * std::cos (pi * (k - peak) / (count - 1 - peak));
    }

    // Loads, installs (as the audio thread would) and returns the live response.
    std::pair<std::vector<double>, std::vector<double>> loadAndInstall (IRLoader2& loader)
    {
        loader.applyParameters();
        float none = 0.0f;
        loader.process (&none, &none, 0);
        const double* l = loader.getEngine().getLiveLeft();
        const double* r = loader.getEngine().getLiveRight();
        return { { l, l + ConvolutionEngine::maxResponseLength }, { r, r + ConvolutionEngine::maxResponseLength } };
    }

    struct MonoCase
    {
        const char* label;
        int fileRate;
        float hostRate;
        bool resample;
        int length;
        int peakAt;
        int expectedCount;
        int equalPeakAt = -1; // a second sample as strong as the peak: the first one counts
    };

    TEST (IRLoader2, KeepsWindowsAndConvertsMonoFiles)
    {
        const MonoCase cases[] = {
            { "44.1 kHz file at 44.1 kHz keeps 4096", 44100, 44100.0f, false, 10000, 0, 4096 },
            { "44.1 kHz file at 96 kHz keeps 8192, unconverted", 44100, 96000.0f, false, 10000, 0, 8192 },
            { "just below 68000 Hz keeps 4096", 44100, 67999.99f, false, 10000, 0, 4096 },
            { "from 68000 Hz keeps 8192", 44100, 68000.0f, false, 10000, 0, 8192 },
            { "peak in the middle of the kept samples", 44100, 44100.0f, false, 10000, 2048, 4096 },
            { "of two equal peaks the first", 44100, 44100.0f, false, 10000, 1000, 4096, 3000 },
            { "converted to 96 kHz: 21768 samples, the first 8192 kept", 44100, 96000.0f, true, 10000, 300, 8192 },
            { "converted at equal rates: still low-passed", 44100, 44100.0f, true, 3000, 100, 3000 },
            { "converted down", 96000, 44100.0f, true, 3000, 100, 1378 },
            { "a file rate the resampler refuses plays unconverted", 500, 44100.0f, true, 3000, 100, 3000 },
            { "peak on the last kept sample: no window", 44100, 48000.0f, false, 5000, 4095, 4096 },
            { "a single sample", 44100, 44100.0f, false, 1, 0, 1 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.label);
            auto samples = decayingNoise (c.length, c.peakAt, 5);
            if (c.equalPeakAt >= 0)
                samples[static_cast<std::size_t> (c.equalPeakAt)] = -samples[static_cast<std::size_t> (c.peakAt)];
            const TempFile file (floatFile (samples, 1, c.fileRate));

            // What the kept samples are before the window: the file, or the whole file converted.
            std::vector<double> kept (samples.begin(), samples.end());
            if (c.resample && IrResampler::canConvert (c.fileRate, static_cast<int> (c.hostRate)))
            {
                IrResampler reference (kept.data(), c.length, c.fileRate, static_cast<int> (c.hostRate));
                const double* converted = reference.resample();
                kept.assign (converted, converted + reference.getOutputLength());
            }
            ASSERT_GE (static_cast<int> (kept.size()), c.expectedCount);
            const int peak = peakOf (kept, {}, c.expectedCount);

            IRLoader2 loader;
            loader.setSampleRate (c.hostRate);
            loader.reset();
            loader.setAutoResample (c.resample);
            ASSERT_TRUE (loader.setFilePath (file.c_str()));
            const auto [left, right] = loadAndInstall (loader);

            EXPECT_EQ (loader.getChannelMode(), 1);
            for (int k = 0; k < ConvolutionEngine::maxResponseLength; ++k)
            {
                const auto i = static_cast<std::size_t> (k);
                const double expected = k < c.expectedCount ? kept[i] * windowAt (k, peak, c.expectedCount) : 0.0;
                ASSERT_NEAR (left[i], expected, 1e-12) << "sample " << k;
                ASSERT_EQ (right[i], left[i]) << "sample " << k;
            }
        }
    }

    TEST (IRLoader2, KeepsStereoChannelsApartAndPlaysThem)
    {
        // The strongest sample sits in the right channel: the window centres on it for both.
        const int frames = 3000;
        const auto l = decayingNoise (frames, 10, 6), r = decayingNoise (frames, 700, 7);
        std::vector<float> interleaved;
        for (int k = 0; k < frames; ++k)
        {
            interleaved.push_back (l[static_cast<std::size_t> (k)] * 0.5f);
            interleaved.push_back (r[static_cast<std::size_t> (k)]);
        }
        const TempFile file (floatFile (interleaved, 2, 48000));

        IRLoader2 loader;
        loader.setSampleRate (48000.0f);
        loader.reset();
        ASSERT_TRUE (loader.setFilePath (file.c_str()));
        const auto [left, right] = loadAndInstall (loader);
        EXPECT_EQ (loader.getChannelMode(), 2);
        for (int k = 0; k < frames; ++k)
        {
            const auto i = static_cast<std::size_t> (k);
            ASSERT_NEAR (left[i], interleaved[2 * i] * windowAt (k, 700, frames), 1e-12) << k;
            ASSERT_NEAR (right[i], interleaved[2 * i + 1] * windowAt (k, 700, frames), 1e-12) << k;
        }

        // The response plays with no delay: an impulse gives 0.2 times it from the first sample.
        std::vector<float> bufferLeft (4096, 0.0f), bufferRight (4096, 0.0f);
        bufferLeft[0] = bufferRight[0] = 1.0f;
        loader.process (bufferLeft.data(), bufferRight.data(), 4096);
        for (std::size_t k = 0; k < 4096; ++k)
        {
            ASSERT_NEAR (bufferLeft[k], 0.2 * left[k], 1e-7) << k;
            ASSERT_NEAR (bufferRight[k], 0.2 * right[k], 1e-7) << k;
        }
    }

    TEST (IRLoader2, SplitsAFourChannelFileAsTwoInterleavedChannels)
    {
        std::vector<float> samples (4 * 50);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float> (i % 2 == 0 ? i : -static_cast<double> (i)) / 1000.0f;
        const TempFile file (floatFile (samples, 4, 44100));

        IRLoader2 loader;
        loader.setSampleRate (44100.0f);
        ASSERT_TRUE (loader.setFilePath (file.c_str()));
        const auto [left, right] = loadAndInstall (loader);
        EXPECT_EQ (loader.getChannelMode(), 2);
        const int count = 100, peak = 99; // 100 pairs; the largest magnitude is the last one
        for (int k = 0; k < count; ++k)
        {
            const auto i = static_cast<std::size_t> (k);
            ASSERT_EQ (left[i], samples[2 * i] * windowAt (k, peak, count)) << k;
            ASSERT_EQ (right[i], samples[2 * i + 1] * windowAt (k, peak, count)) << k;
        }
        EXPECT_EQ (left[100], 0.0);
    }

    TEST (IRLoader2, NoFileOrAnUnreadableOneStagesSilence)
    {
        const TempFile stereo (floatFile ({ 0.5f, -0.5f, 0.25f, 0.1f }, 2, 44100));
        const TempFile broken (Bytes { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E' });
        for (const char* path : { "", broken.c_str(), "/nonexistent/vaskirin.wav" })
        {
            SCOPED_TRACE (path);
            IRLoader2 loader;
            ASSERT_TRUE (loader.setFilePath (stereo.c_str()));
            loadAndInstall (loader);
            ASSERT_EQ (loader.getChannelMode(), 2);

            loader.reset();
            ASSERT_TRUE (loader.setFilePath (path));
            const auto [left, right] = loadAndInstall (loader);
            EXPECT_EQ (loader.getChannelMode(), 1);
            for (std::size_t k = 0; k < left.size(); ++k)
                ASSERT_TRUE (left[k] == 0.0 && right[k] == 0.0) << k;
        }
    }

    // The processor resets the loader on the message thread while audio may run: nothing is
    // cleared until the audio thread's next call, which then starts from silence.
    TEST (IRLoader2, ResetWaitsForTheNextProcessCall)
    {
        const TempFile file (floatFile (decayingNoise (2000, 0, 8), 1, 44100));
        IRLoader2 loader;
        ASSERT_TRUE (loader.setFilePath (file.c_str()));
        loadAndInstall (loader);
        std::vector<float> block (3000, 0.0f);
        block[0] = 1.0f;
        loader.process (block.data(), 1000);
        ASSERT_NE (block[999], 0.0f);

        loader.reset();
        EXPECT_EQ (loader.getEngine().getLiveLeft()[0], 3.0); // untouched until the next call
        loader.process (block.data() + 1000, 2000);
        for (std::size_t k = 1000; k < block.size(); ++k)
            ASSERT_EQ (block[k], 0.0f) << k; // the tail of the first block is gone too
        EXPECT_EQ (loader.getEngine().getLiveLeft()[0], 0.0);
    }

    // The limit is 259 bytes of UTF-8, whatever the number of characters, and a longer path is
    // refused rather than cut short.
    TEST (IRLoader2, PathLimitCountsBytes)
    {
        const std::string twoByte = "\xC3\xA9"; // e acute
        std::string bytes259 (259, 'a'), accents259, accents260;
        for (int i = 0; i < 129; ++i)
            accents259 += twoByte;
        accents259 += 'a';
        accents260 = accents259.substr (0, 258) + twoByte;

        IRLoader2 loader;
        EXPECT_TRUE (loader.setFilePath (bytes259.c_str()));
        EXPECT_EQ (loader.getFilePath(), bytes259);
        EXPECT_TRUE (loader.setFilePath (accents259.c_str()));
        EXPECT_EQ (loader.getFilePath(), accents259);

        for (const auto& tooLong : { bytes259 + "a", accents260 })
        {
            ASSERT_TRUE (loader.setFilePath (bytes259.c_str()));
            EXPECT_FALSE (loader.setFilePath (tooLong.c_str())) << tooLong.size() << " bytes";
            EXPECT_STREQ (loader.getFilePath(), "");
        }
    }

    TEST (IRLoader2, NameAndParameters)
    {
        IRLoader2 loader;
        EXPECT_STREQ (loader.getName(), "Vaskirin IRLoader 2");
        loader.setParameter (0, 0.5f);
        loader.setParameter (1, 0.7f);
        loader.setParameter (-1, 0.7f);
        EXPECT_EQ (loader.getParameter (0), 0.5f);
        EXPECT_EQ (loader.getParameter (1), 0.0f);
    }
}
