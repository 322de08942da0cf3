// Nothing on the audio thread allocates: every heap allocation of this test program is counted
// (the replaced operator new of AllocationCounter), and processBlock must make none, whatever the parameters do
// between blocks: double rate toggled, amplifier types crossfading, switches flipped, every
// parameter swept, the power switched, programs changed, and cabinet and impulse responses
// rebuilt by the timer between blocks and installed by the audio thread.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "AllocationCounter.h"

using namespace processor_test;

TEST (RealTime, CountingSeesAllocations)
{
    long seen = 0;
    {
        const AllocationCounter::CountingScope counting;
        AllocationCounter::CountingScope::allocateOnce();
        seen = counting.count();
    }
    EXPECT_GE (seen, 1);
}

TEST (RealTime, ProcessBlockAllocatesNothing)
{
    constexpr int block = 256;
    const auto irFile = juce::File::createTempFile (".wav");
    {
        juce::AudioBuffer<float> response (2, 3000);
        for (int k = 0; k < 3000; ++k)
            for (int c = 0; c < 2; ++c)
                response.setSample (c, k, static_cast<float> (std::exp (-k / 300.0) * std::cos (0.2 * k + c)));
        juce::WavAudioFormat format;
        auto stream = irFile.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 48000.0, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (response, 0, 3000);
    }

    Harness h (2, 2);
    h.prepare (48000.0, block);

    juce::AudioBuffer<float> buffer (2, 20000);
    juce::MidiBuffer midi;
    const auto tone = bassTone (20000, 48000.0, 0.8f);

    long during = 0;
    const auto runBlock = [&] (int n) {
        buffer.setSize (2, n, false, false, true);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, tone.data(), n);
        const AllocationCounter::CountingScope counting;
        h->processBlock (buffer, midi);
        during += counting.count();
    };

    for (int step = 0; step < 240; ++step)
    {
        switch (step % 12)
        {
            case 0:  h->setParameter (P::hiq, step % 24 == 0 ? 1.0f : 0.0f); break;
            case 1:  h->setParameter (P::ampType, static_cast<float> ((step / 12) % 3) * 0.5f); break;
            case 2:  h->setParameter (P::ampOn, step % 48 == 2 ? 0.0f : 1.0f); break;
            case 3:  h->setParameter (P::gateOn, (step / 12) % 2 == 0 ? 1.0f : 0.0f); break;
            case 4:  h->setParameter (P::geqOn, (step / 12) % 2 == 0 ? 0.0f : 1.0f); break;
            case 5:  h->setParameter (P::limOn, (step / 12) % 2 == 0 ? 0.0f : 1.0f); break;
            case 6:  h->setParameter (P::inChannel, static_cast<float> ((step / 12) % 4) / 3.0f); break;
            case 7:  h->setParameter (P::bypass, (step / 12) % 5 == 4 ? 0.0f : 1.0f); break;
            case 8:  h->setCurrentProgram ((step / 12) % 12); break;
            case 10: h->setCurrentIrPath ((step / 12) % 3 == 0 ? juce::String() : irFile.getFullPathName()); break;
            default:
                for (int i = 0; i < ParameterTable::count; ++i)
                    if (i != P::bypass)
                        h->setParameter (i, static_cast<float> ((step * 7 + i * 13) % 101) / 100.0f);
                break;
        }
        h->timerCallback();
        runBlock (step % 17 == 0 ? 20000 : (step % 5 == 0 ? 1 : block));
    }
    irFile.deleteFile();
    EXPECT_EQ (during, 0);
}
