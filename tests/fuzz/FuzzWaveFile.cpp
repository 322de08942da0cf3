// Fuzz target: any bytes as a WAV file. The check accepts exactly what the reader reads; what is
// read is whole frames of finite samples that the file really holds; a bounded read is the start
// of the full one; a refused file leaves nothing behind.

#include "FuzzSupport.h"

#include "cabinet/WaveFileReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using fuzz_support::check;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, std::size_t size)
{
    static const fuzz_support::ScratchFile scratch (".wav");
    const auto& path = scratch.write (data, size);

    WaveFileReader reader;
    const bool checked = reader.checkFile (path.c_str());
    const int32_t fileSamples = reader.getFileSampleCount();
    check (reader.getSamples() == nullptr && ! reader.isValid(), "checkFile kept samples");

    const bool read = reader.readFile (path.c_str());
    check (checked == read, "checkFile and readFile disagree");
    if (! read)
    {
        check (reader.getNumSamples() == 0 && reader.getSamples() == nullptr && reader.getHeader().sampleRate == 0,
               "a refused file left something behind");
        return 0;
    }

    const int n = reader.getNumSamples();
    const int channels = reader.getNumChannels();
    const auto bytesPerSample = static_cast<std::size_t> (reader.getHeader().bitsPerSample / 8);
    check (n > 0 && n == fileSamples && n % channels == 0, "sample count not whole frames of the file");
    check (static_cast<std::size_t> (n) * bytesPerSample <= size, "more samples than the file holds");
    for (int i = 0; i < n; ++i)
        check (std::isfinite (reader.getSample (i)), "non-finite sample");
    check (reader.getSample (-1) == 0.0 && reader.getSample (n) == 0.0, "sample outside the range");

    // A bounded read: the limit rounded up to whole frames, the same values as the full read.
    const int limit = 1 + static_cast<int> (data[size - 1]) % n;
    WaveFileReader part;
    check (part.readFile (path.c_str(), limit), "bounded read refused");
    const int expected = (limit + channels - 1) / channels * channels;
    check (part.getNumSamples() == expected, "bounded read not rounded up to whole frames");
    for (int i = 0; i < expected; ++i)
        check (part.getSample (i) == reader.getSample (i), "bounded read differs from the full read");
    return 0;
}
