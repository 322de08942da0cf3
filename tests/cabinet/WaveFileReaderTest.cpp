// The WAV reader on files built byte by byte: every accepted sample format with its scaling,
// chunk placement, the refusals (each with the same answer from checkFile and readFile), and
// random damage to a valid file.

#include "cabinet/WaveFileReader.h"

#include "WavFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace wav_fixture;

namespace
{
    // One readable file and what the reader must give back: its channel count, its rate and every
    // sample in file order, interleaved, as doubles.
    struct AcceptedCase
    {
        const char* label;
        Bytes file;
        int channels;
        int sampleRate;
        std::vector<double> expected;
    };

    // The expected values show the scaling: a negative integer sample is divided by 2^(bits-1) and
    // a positive one by 2^(bits-1) - 1, so both ends land exactly on -1 and 1. 32-bit float
    // samples pass through unscaled, even beyond ±1.
    std::vector<AcceptedCase> acceptedCases()
    {
        Bytes pcm24, pcm32;
        // These are 24-bit raw words. 0x800000 gives -8388608 / 8388608 = -1, and 0x7FFFFF gives
        // 1. 0xFFFFFF is -1 and gives -1 / 8388608, while 0x400000 gives 4194304 / 8388607.
        for (const uint32_t v : { 0x800000u, 0x7FFFFFu, 0u, 0xFFFFFFu, 1u, 0x400000u })
            put24 (pcm24, v);
        for (const uint32_t v : { 0x80000000u, 0x7FFFFFFFu, 0u, 0xFFFFFFFFu })
            put32 (pcm32, v);

        const Bytes stereo16 = pcm16 ({ 100, -100, 200, -200 });
        Bytes junk { 'J', 'U', 'N', 'K', 3, 0, 0, 0, 1, 2, 3 }; // odd size: what follows is unaligned
        // A LIST chunk whose 12-byte payload is itself a data header of size 4 followed by two
        // 16-bit samples, 0x4000 and 0xC000. The expected values below show the reader stopping at
        // these bytes, giving 16384 / 32767 and -16384 / 32768, and never reaching the real data
        // chunk's 1, 2, 3.
        Bytes listWithDataText { 'L', 'I', 'S', 'T', 12, 0, 0, 0 };
        putText (listWithDataText, "data");
        put32 (listWithDataText, 4);
        put16 (listWithDataText, 0x4000);
        put16 (listWithDataText, 0xC000);

        // In the last case the data chunk claims 1,000,000 bytes but holds six. With 4-byte stereo
        // frames, one whole frame is read (7 and 8) and the lone 9 is dropped. The float-tag case
        // shows that a 16-bit depth is decoded as integer whatever the tag.
        return {
            { "16-bit ends, zero, -1 and 1", riff ({ fmtChunk ({ 1, 1, 44100, 16 }), dataChunk (pcm16 ({ -32768, 32767, 0, -1, 1 })) }), 1, 44100,
              { -1.0, 1.0, 0.0, -1.0 / 32768.0, 1.0 / 32767.0 } },
            { "24-bit, two channels", riff ({ fmtChunk ({ 1, 2, 48000, 24 }), dataChunk (pcm24) }), 2, 48000,
              { -1.0, 1.0, 0.0, -1.0 / 8388608.0, 1.0 / 8388607.0, 4194304.0 / 8388607.0 } },
            { "32-bit integer", riff ({ fmtChunk ({ 1, 1, 96000, 32 }), dataChunk (pcm32) }), 1, 96000,
              { -1.0, 1.0, 0.0, -1.0 / 2147483648.0 } },
            { "32-bit float kept beyond +-1", floatFile ({ 0.5f, -2.5f, 1e-3f }, 1, 88200), 1, 88200,
              { 0.5, -2.5, static_cast<double> (1e-3f) } },
            { "16-bit under the float tag reads as integer", riff ({ fmtChunk ({ 3, 1, 44100, 16 }), dataChunk (pcm16 ({ 16384 })) }), 1, 44100,
              { 16384.0 / 32767.0 } },
            { "data before fmt, unaligned", riff ({ junk, dataChunk (stereo16), fmtChunk ({ 1, 2, 44100, 16 }) }), 2, 44100,
              { 100.0 / 32767.0, -100.0 / 32768.0, 200.0 / 32767.0, -200.0 / 32768.0 } },
            { "the text data in an earlier chunk is taken as the data chunk",
              riff ({ fmtChunk ({ 1, 1, 44100, 16 }), listWithDataText, dataChunk (pcm16 ({ 1, 2, 3 })) }), 1, 44100,
              { 16384.0 / 32767.0, -16384.0 / 32768.0 } },
            { "a data size past the end counts the frames present",
              riff ({ fmtChunk ({ 1, 2, 44100, 16 }), dataChunk (pcm16 ({ 7, 8, 9 }), 1000000) }), 2, 44100,
              { 7.0 / 32767.0, 8.0 / 32767.0 } },
        };
    }

    // Each case goes through checkFile first, which must report the sample count without loading
    // anything (no samples, not valid). Only then does it go through readFile.
    TEST (WaveFileReader, ReadsEveryAcceptedFormat)
    {
        for (const auto& c : acceptedCases())
        {
            SCOPED_TRACE (c.label);
            const TempFile file (c.file);
            WaveFileReader reader;
            ASSERT_TRUE (reader.checkFile (file.c_str()));
            EXPECT_FALSE (reader.isValid());
            EXPECT_EQ (reader.getFileSampleCount(), static_cast<int> (c.expected.size()));
            EXPECT_EQ (reader.getSamples(), nullptr);

            ASSERT_TRUE (reader.readFile (file.c_str()));
            EXPECT_TRUE (reader.isValid());
            EXPECT_EQ (reader.getNumChannels(), c.channels);
            EXPECT_EQ (reader.getSampleRate(), c.sampleRate);
            ASSERT_EQ (reader.getNumSamples(), static_cast<int> (c.expected.size()));
            for (int i = 0; i < reader.getNumSamples(); ++i)
                EXPECT_EQ (reader.getSample (i), c.expected[static_cast<std::size_t> (i)]) << "sample " << i;
            // Indices outside 0..getNumSamples()-1 give 0.0 instead of failing.
            EXPECT_EQ (reader.getSample (-1), 0.0);
            EXPECT_EQ (reader.getSample (reader.getNumSamples()), 0.0);
        }
    }

    TEST (WaveFileReader, StereoTwentyFourBitFileOfHundredFramesGivesTwoHundredInterleavedSamples)
    {
        // 100 stereo frames of 24-bit words: left is frame x 1000 and right its negative as a
        // 24-bit two's-complement word. That makes 100 x 2 x 3 = 600 bytes with a 6-byte block.
        Bytes payload;
        for (int frame = 0; frame < 100; ++frame)
        {
            put24 (payload, uint32_t (frame * 1000));
            put24 (payload, uint32_t (-frame * 1000));
        }
        const TempFile file (riff ({ fmtChunk ({ 1, 2, 48000, 24 }), dataChunk (payload) }));
        WaveFileReader reader;
        ASSERT_TRUE (reader.readFile (file.c_str()));
        ASSERT_EQ (reader.getNumSamples(), 200);
        EXPECT_EQ (reader.getHeader().blockAlign, 6);
        EXPECT_EQ (reader.getHeader().dataSize, 600);
        // Frame 37 sits at samples 74 and 75. The positive left sample is divided by 8388607 and
        // the negative right one by 8388608.
        EXPECT_EQ (reader.getSample (2 * 37), 37000.0 / 8388607.0);
        EXPECT_EQ (reader.getSample (2 * 37 + 1), -37000.0 / 8388608.0);
    }

    // Paths are UTF-8 everywhere. On Windows a narrow path would be read in the ANSI code page,
    // where these letters are missing or mean other ones.
    TEST (WaveFileReader, ReadsAFileWhoseNameIsNotAscii)
    {
        // The name mixes Latin, Greek and CJK letters. TempFile writes it through u8path, and the
        // reader is handed the same UTF-8 bytes.
        const TempFile file (floatFile ({ 0.5f, -0.25f }, 1, 44100), "B\u00e4sse \u03a9 \u4f4e\u97f3.wav");
        WaveFileReader reader;
        ASSERT_TRUE (reader.checkFile (file.c_str())) << file.path;
        ASSERT_TRUE (reader.readFile (file.c_str())) << file.path;
        ASSERT_EQ (reader.getNumSamples(), 2);
        EXPECT_EQ (reader.getSample (1), -0.25);

        // Bytes that are not UTF-8 name no file.
        EXPECT_FALSE (reader.readFile ("\xff\xfe.wav"));
    }

    TEST (WaveFileReader, ReadsNoMoreWholeFramesThanAsked)
    {
        // 2000 samples make 1000 stereo frames, each sample equal to its index, so sample i reads
        // as i / 32767.
        std::vector<int> values (2000);
        for (int i = 0; i < 2000; ++i)
            values[static_cast<std::size_t> (i)] = i;
        const TempFile file (riff ({ fmtChunk ({ 1, 2, 44100, 16 }), dataChunk (pcm16 (values)) }));
        WaveFileReader reader;
        ASSERT_TRUE (reader.readFile (file.c_str(), 301)); // rounded up to 151 frames
        // Asking for 301 samples yields 302, a whole last frame; sample 301 is the right channel
        // of frame 150.
        EXPECT_EQ (reader.getNumSamples(), 302);
        EXPECT_EQ (reader.getSample (301), 301.0 / 32767.0);
    }

    struct RefusedCase
    {
        const char* label;
        Bytes file;
    };

    // Each file breaks one rule. The good two-chunk file is the base for the cases that alter
    // single bytes or cut it short.
    std::vector<RefusedCase> refusedCases()
    {
        const Bytes fmt16 = fmtChunk ({ 1, 1, 44100, 16 });
        const Bytes data16 = dataChunk (pcm16 ({ 1, 2, 3, 4 }));
        const Bytes good = riff ({ fmt16, data16 });
        Bytes noRiff = good, noWave = good;
        // Offset 0 is the R of RIFF, and offset 8, after the 4-byte tag and the 4-byte size, is
        // the W of WAVE.
        noRiff[0] = 'X';
        noWave[8] = 'X';
        // The data header is appended after riff() has written its size, so the RIFF size does not
        // cover it. The declared data size 0x80000000 is 2^31, and only two payload bytes follow.
        Bytes bigData = riff ({ fmt16 });
        putText (bigData, "data");
        put32 (bigData, 0x80000000u);
        put16 (bigData, 1);

        // Cutting at 30 bytes ends inside the fmt body, which runs from byte 20 to 36. The short
        // data header keeps only two of its four size bytes. Block align 2 falls short of a 4-byte
        // stereo 16-bit frame, and three bytes are less than one such frame.
        return {
            { "empty file", {} },
            { "no RIFF", noRiff },
            { "no WAVE", noWave },
            { "8-bit PCM", riff ({ fmtChunk ({ 1, 1, 44100, 8 }), dataChunk ({ 1, 2, 3 }) }) },
            { "format tag 2", riff ({ fmtChunk ({ 2, 1, 44100, 16 }), data16 }) },
            { "32-bit under tag 2", riff ({ fmtChunk ({ 2, 1, 44100, 32 }), data16 }) },
            { "no data chunk", riff ({ fmt16 }) },
            { "no fmt chunk", riff ({ data16 }) },
            { "two fmt chunks and no data", riff ({ fmt16, fmt16 }) },
            { "data size 0", riff ({ fmt16, dataChunk ({}) }) },
            { "less than one frame", riff ({ fmtChunk ({ 1, 2, 44100, 16 }), dataChunk ({ 1, 2, 3 }) }) },
            { "block align 0", riff ({ fmtChunk ({ 1, 1, 44100, 16, 0 }), data16 }) },
            { "block align short of the frame", riff ({ fmtChunk ({ 1, 2, 44100, 16, 2 }), data16 }) },
            { "no channels", riff ({ fmtChunk ({ 1, 0, 44100, 16, 0 }), data16 }) },
            { "data size of 2^31", bigData },
            { "file ends inside the fmt chunk", Bytes (good.begin(), good.begin() + 30) },
            { "file ends inside the data chunk's size", riff ({ fmt16, Bytes { 'd', 'a', 't', 'a', 8, 0 } }) },
            // Only the samples show these: a browser must not list a file that loads as silence.
            { "NaN sample", floatFile ({ 0.1f, std::numeric_limits<float>::quiet_NaN() }, 1, 44100) },
            { "infinite sample", floatFile ({ 0.5f, 0.25f, -std::numeric_limits<float>::infinity() }, 1, 44100) },
        };
    }

    // Before each bad file the reader holds a good stereo float file, so each refusal must also
    // drop it. checkFile leaves no samples, and a failed readFile brings back the defaults: rate
    // 1, one channel, no samples and a zeroed header.
    TEST (WaveFileReader, RefusesMalformedFilesAndForgetsTheFileBefore)
    {
        const TempFile goodFile (floatFile ({ 0.25f, 0.5f, 0.75f, 1.0f }, 2, 96000));
        for (const auto& c : refusedCases())
        {
            SCOPED_TRACE (c.label);
            const TempFile file (c.file);
            WaveFileReader reader;

            ASSERT_TRUE (reader.readFile (goodFile.c_str()));
            EXPECT_FALSE (reader.checkFile (file.c_str()));
            EXPECT_EQ (reader.getSamples(), nullptr);

            ASSERT_TRUE (reader.readFile (goodFile.c_str()));
            EXPECT_FALSE (reader.readFile (file.c_str()));
            EXPECT_FALSE (reader.isValid());
            EXPECT_EQ (reader.getSampleRate(), 1);
            EXPECT_EQ (reader.getNumChannels(), 1);
            EXPECT_EQ (reader.getNumSamples(), 0);
            EXPECT_EQ (reader.getSamples(), nullptr);
            EXPECT_EQ (reader.getSample (0), 0.0);
            EXPECT_EQ (reader.getHeader().sampleRate, 0);
            EXPECT_EQ (reader.getFileSampleCount(), 0);
        }
        WaveFileReader reader;
        // A path to no file and a null path are refused as well.
        EXPECT_FALSE (reader.readFile ((goodFile.path + ".missing").c_str()));
        EXPECT_FALSE (reader.checkFile (nullptr));
    }

    // Random damage to a valid file (bytes overwritten, cut short, bytes inserted) must never
    // crash; whatever is accepted must be self-consistent and finite.
    TEST (WaveFileReader, SurvivesRandomDamage)
    {
        // 64 samples of a sine, all within -1..1, in a stereo float file. A 2-byte LIST chunk sits
        // between fmt and data, so damage can also hit the walk over an extra chunk.
        std::vector<float> values (64);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float> (std::sin (0.3 * static_cast<double> (i)));
        const Bytes valid = riff ({ fmtChunk ({ 3, 2, 48000, 32 }), Bytes { 'L', 'I', 'S', 'T', 2, 0, 0, 0, 'x', 'y' }, dataChunk (floats (values)) });

        // A fixed seed makes every run damage the files the same way, so a failure can be
        // replayed.
        std::mt19937 random (2024);
        int accepted = 0;
        for (int round = 0; round < 1500; ++round)
        {
            Bytes damaged = valid;
            // One to four edits, each of one kind: overwrite with a random byte, cut the file at
            // the position, insert a random byte, or write 0xFF at even and 0x00 at odd positions.
            const int edits = 1 + static_cast<int> (random() % 4);
            for (int e = 0; e < edits; ++e)
            {
                const auto at = random() % damaged.size();
                switch (random() % 4)
                {
                    case 0: damaged[at] = uint8_t (random()); break;
                    case 1: damaged.resize (at); break;
                    case 2: damaged.insert (damaged.begin() + std::ptrdiff_t (at), uint8_t (random())); break;
                    default: damaged[at] = uint8_t (at % 2 == 0 ? 0xFF : 0x00); break;
                }
                // A cut at position 0 empties the file; stopping here keeps random() %
                // damaged.size() from dividing by zero.
                if (damaged.empty())
                    break;
            }
            const TempFile file (damaged);
            WaveFileReader reader;
            const bool checked = reader.checkFile (file.c_str());
            const bool read = reader.readFile (file.c_str());
            ASSERT_EQ (checked, read); // the check accepts exactly what loads
            if (read)
            {
                ++accepted;
                ASSERT_GT (reader.getNumSamples(), 0);
                // Every accepted format has at least two bytes per sample, since 8-bit is refused,
                // so the samples can't outnumber half the file's bytes.
                ASSERT_LE (static_cast<std::size_t> (reader.getNumSamples()) * 2, damaged.size());
                for (int i = 0; i < reader.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (reader.getSample (i)));
            }
        }
        EXPECT_GT (accepted, 0); // the damage left some files readable
    }
}
