#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>

// The three header pieces of a RIFF/WAVE file as read: the 12 bytes at offset 0, the 24 bytes of
// the format chunk and the 8 bytes that open the data chunk, converted to host byte order.
struct WaveHeader
{
    char riffId[4] {};
    int32_t riffSize = 0;
    char waveId[4] {};
    char fmtId[4] {};
    int32_t fmtSize = 0;
    int16_t formatTag = 0;
    int16_t numChannels = 0;
    int32_t sampleRate = 0;
    int32_t byteRate = 0;
    int16_t blockAlign = 0;
    int16_t bitsPerSample = 0;
    char dataId[4] {};
    int32_t dataSize = 0;
};

// Reads user impulse-response files (RIFF/WAVE) into interleaved double samples: integer PCM of
// 16, 24 or 32 bits (format tag 1; 16 and 24 bits whatever the tag) or 32-bit float (tag 3), any
// channel count and rate. The "fmt " and "data" chunks are found by a byte-wise scan for their
// first occurrence, not by walking the chunk list, so they may sit anywhere, unaligned, in either
// order. Integer samples scale asymmetrically so both ends of the range read as +-1:
// v / (2^(b-1) - 1) above zero, v / 2^(b-1) otherwise. Float samples are kept as they are.
//
// Refused (false, nothing of an earlier file left behind): no "RIFF"/"WAVE", a missing chunk, a
// truncated header, another format tag or bit depth, no channels, a block align other than
// channels x bytes per sample, a data size of 2^31 or more, no whole frame in the file, a
// non-finite float sample, or memory that cannot be had. A data size beyond the end of the file
// counts only the frames present.
//
// Message thread only: it opens files and allocates.
class WaveFileReader final
{
public:
    static constexpr int64_t unlimited = std::numeric_limits<int64_t>::max();

    WaveFileReader() = default;
    WaveFileReader (const WaveFileReader&) = delete;
    WaveFileReader& operator= (const WaveFileReader&) = delete;

    // Reads and checks the file. At most maxSamples samples are read, rounded up to whole
    // frames, so a caller that uses only the start of a long file never holds the rest.
    [[nodiscard]] bool readFile (const char* path, int64_t maxSamples = unlimited);
    // The same acceptance test without keeping samples: fills the header and the sample count
    // the file holds; isValid stays false and any samples held are freed. A float file is read
    // through once, to refuse it for any non-finite sample (which readFile refuses too).
    [[nodiscard]] bool checkFile (const char* path);

    bool isValid() const noexcept { return valid; }
    int32_t getSampleRate() const noexcept { return valid ? header.sampleRate : 1; }
    int16_t getNumChannels() const noexcept { return valid ? header.numChannels : int16_t { 1 }; }
    int32_t getNumSamples() const noexcept { return valid ? numSamples : 0; }
    const double* getSamples() const noexcept { return valid ? samples.get() : nullptr; }
    double getSample (int index) const noexcept
    {
        return valid && index >= 0 && index < numSamples ? samples[static_cast<std::size_t> (index)] : 0.0;
    }

    // The header of the last file accepted by readFile or checkFile (all zero otherwise), and
    // the number of samples the file holds (after checkFile too).
    const WaveHeader& getHeader() const noexcept { return header; }
    int32_t getFileSampleCount() const noexcept { return numSamples; }

    void freeSamples() noexcept { samples.reset(); }
    void releaseSamples() noexcept
    {
        if (valid)
            freeSamples();
    }

private:
    bool open (const char* path, bool readSamples, int64_t maxSamples);
    // Decodes frames from dataStart into out (or only checks them when out is null): false on
    // a short read or a non-finite sample.
    bool decodeFrames (std::ifstream& in, int64_t dataStart, int64_t frames, double* out) const;
    void forget() noexcept;

    WaveHeader header;
    bool valid = false;
    int32_t numSamples = 0;
    std::unique_ptr<double[]> samples;
};
