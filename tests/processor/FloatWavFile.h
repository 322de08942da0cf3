#pragma once

// Writes the user impulse-response files the processor tests load.

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace processor_test
{
    // A 32-bit float WAV file whose channels hold the given samples (replacing any file there).
    inline void writeFloatWav (const juce::File& file, double rate, const std::vector<std::vector<float>>& channels)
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
}
