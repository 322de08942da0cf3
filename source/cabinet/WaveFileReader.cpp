/*
 * Reads a RIFF/WAVE file in stages. open checks the RIFF and WAVE tags, scanForChunks finds the
 * first "fmt " and "data" tags, the fixed header fields are read from those offsets and checked,
 * and decodeFrames streams whole frames through a buffer of about 64 KiB, turning each sample into
 * a double with decodeSample. The helpers build little-endian integers byte by byte, so the host
 * byte order does not matter. Each open starts with forget, and each refusal after that calls
 * forget again through refuse, so the header, count and samples never mix two files.
 */
#include "WaveFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

namespace
{
    uint32_t readLittle32 (const unsigned char* p) noexcept
    {
        // The value is built from single bytes instead of by casting the pointer, so it needs no
        // alignment and is the same on any host: bytes 1, 0, 0, 0 give 1.
        return static_cast<uint32_t> (p[0]) | static_cast<uint32_t> (p[1]) << 8
             | static_cast<uint32_t> (p[2]) << 16 | static_cast<uint32_t> (p[3]) << 24;
    }

    uint16_t readLittle16 (const unsigned char* p) noexcept
    {
        return static_cast<uint16_t> (p[0] | p[1] << 8);
    }

    // The bits are copied into the signed type, so 65535 read as 16 bits becomes -1 without going
    // through a narrowing conversion.
    int32_t asSigned32 (uint32_t v) noexcept
    {
        int32_t s;
        std::memcpy (&s, &v, sizeof s);
        return s;
    }

    int16_t asSigned16 (uint16_t v) noexcept
    {
        int16_t s;
        std::memcpy (&s, &v, sizeof s);
        return s;
    }

    // Exactly n bytes at offset, or false.
    bool readAt (std::ifstream& in, int64_t offset, void* to, std::streamsize n)
    {
        // The clear must come first: a read that hit the end leaves failbit set, and with failbit
        // set the seek and the read would do nothing.
        in.clear();
        in.seekg (offset);
        in.read (static_cast<char*> (to), n);
        return in.gcount() == n;
    }

    // First file offsets of "fmt " and "data" (-1 when absent), scanning byte by byte.
    void scanForChunks (std::ifstream& in, int64_t& fmtAt, int64_t& dataAt)
    {
        fmtAt = dataAt = -1;
        constexpr std::size_t chunk = 1 << 16;
        std::vector<char> buffer (chunk + 3);
        int64_t bufferStart = 0; // file offset of buffer[0]
        std::size_t kept = 0;    // bytes carried over from the previous read
        in.clear();
        in.seekg (0);
        while (fmtAt < 0 || dataAt < 0)
        {
            in.read (buffer.data() + kept, static_cast<std::streamsize> (chunk));
            const auto got = static_cast<std::size_t> (in.gcount());
            if (got == 0)
                return;
            const std::size_t total = kept + got;
            // The loop stops four bytes before the end, so a tag cut off by the read boundary is
            // checked only once the next read joins its bytes.
            for (std::size_t i = 0; i + 4 <= total; ++i)
            {
                const char* p = buffer.data() + i;
                if (fmtAt < 0 && std::memcmp (p, "fmt ", 4) == 0)
                    fmtAt = bufferStart + static_cast<int64_t> (i);
                else if (dataAt < 0 && std::memcmp (p, "data", 4) == 0)
                    dataAt = bufferStart + static_cast<int64_t> (i);
            }
            // The last three bytes move to the front, and bufferStart moves past the rest, so
            // buffer[i] still sits at file offset bufferStart + i. For example, a first read of
            // 65536 bytes keeps 3 and leaves bufferStart at 65533.
            kept = std::min<std::size_t> (3, total);
            std::memmove (buffer.data(), buffer.data() + total - kept, kept);
            bufferStart += static_cast<int64_t> (total - kept);
        }
    }

    // Integer scaling: v / (2^(b-1) - 1) above zero, v * 2^-(b-1) otherwise.
    double scaleInteger (int32_t v, double positiveDivisor, double negativeScale) noexcept
    {
        // For 16 bits, 32767 gives 1.0 and -32768 gives -1.0, while 16384 gives about 0.500015 and
        // -16384 gives exactly -0.5.
        return v > 0 ? v / positiveDivisor : v * negativeScale;
    }

    double decodeSample (const unsigned char* p, int bits, bool isFloat) noexcept
    {
        switch (bits)
        {
            case 16: return scaleInteger (asSigned16 (readLittle16 (p)), 32767.0, 1.0 / 32768.0);
            case 24:
            {
                // Three bytes into the top of a 32-bit word, then an arithmetic shift back.
                const uint32_t u = static_cast<uint32_t> (p[0]) << 8 | static_cast<uint32_t> (p[1]) << 16 | static_cast<uint32_t> (p[2]) << 24;
                // For example, bytes 255, 255, 255 form -256 as a signed word, and the shift gives
                // -1.
                return scaleInteger (asSigned32 (u) >> 8, 8388607.0, 1.0 / 8388608.0);
            }
            // Only 32-bit samples reach here once open has checked the format: integers, or IEEE
            // floats under tag 3, whose bits are copied and widened to double without scaling.
            default:
            {
                const uint32_t u = readLittle32 (p);
                if (isFloat)
                {
                    float f;
                    std::memcpy (&f, &u, sizeof f);
                    return static_cast<double> (f);
                }
                return scaleInteger (asSigned32 (u), 2147483647.0, 1.0 / 2147483648.0);
            }
        }
    }
}

bool WaveFileReader::decodeFrames (std::ifstream& in, int64_t dataStart, int64_t frames, double* out) const
{
    // Whole frames through a bounded buffer.
    const int bits = header.bitsPerSample;
    const int channels = header.numChannels;
    const int bytesPerSample = bits / 8;
    const bool isFloat = header.formatTag == 3 && bits == 32;
    // A stereo 24-bit file has blockAlign 6, which gives 10922 frames (65532 bytes) per read.
    const int64_t framesPerRead = std::max<int64_t> (1, (1 << 16) / header.blockAlign);
    std::vector<unsigned char> bytes (static_cast<std::size_t> (framesPerRead * header.blockAlign));
    in.clear();
    in.seekg (dataStart);
    for (int64_t done = 0; done < frames;)
    {
        const int64_t count = std::min (framesPerRead, frames - done);
        const auto n = static_cast<std::streamsize> (count * header.blockAlign);
        in.read (reinterpret_cast<char*> (bytes.data()), n);
        if (in.gcount() != n)
            return false;
        for (int64_t i = 0; i < count * channels; ++i)
        {
            const double v = decodeSample (bytes.data() + i * bytesPerSample, bits, isFloat);
            if (! std::isfinite (v)) // would poison the convolution state
                return false;
            // With a null out, each sample is decoded only for the finiteness check.
            if (out != nullptr)
                *out++ = v;
        }
        done += count;
    }
    return true;
}

bool WaveFileReader::readFile (const char* path, int64_t maxSamples)
{
    return open (path, true, maxSamples);
}

bool WaveFileReader::checkFile (const char* path)
{
    return open (path, false, unlimited);
}

void WaveFileReader::forget() noexcept
{
    header = WaveHeader {};
    valid = false;
    numSamples = 0;
    samples.reset();
}

bool WaveFileReader::open (const char* path, bool readSamples, int64_t maxSamples)
{
    forget();
    if (path == nullptr)
        return false;

    // Paths arrive as UTF-8. Windows reads a narrow file name in its ANSI code page, so there
    // the stream opens the path's wide form; elsewhere the bytes pass unchanged. A path that is
    // not UTF-8 names no file.
    std::ifstream in;
    try
    {
        in.open (std::filesystem::u8path (path), std::ios::binary);
    }
    catch (const std::exception&)
    {
        return false;
    }
    if (! in)
        return false;
    in.seekg (0, std::ios::end);
    const int64_t fileLength = in.tellg();
    if (fileLength <= 0)
        return false;

    // From here on the header is partly filled, so refusals clear it through forget before
    // returning false.
    const auto refuse = [this] {
        forget();
        return false;
    };

    unsigned char riff[12];
    if (! readAt (in, 0, riff, 12) || std::memcmp (riff, "RIFF", 4) != 0 || std::memcmp (riff + 8, "WAVE", 4) != 0)
        return refuse();

    int64_t fmtAt, dataAt;
    scanForChunks (in, fmtAt, dataAt);
    unsigned char fmt[24], data[8];
    // Each header piece must be fully readable, so a "fmt " tag found within the last 23 bytes of
    // the file cannot supply its 24 bytes and is refused.
    if (fmtAt < 0 || dataAt < 0 || ! readAt (in, fmtAt, fmt, 24) || ! readAt (in, dataAt, data, 8)
        || std::memcmp (fmt, "fmt ", 4) != 0 || std::memcmp (data, "data", 4) != 0)
        return refuse();

    std::memcpy (header.riffId, riff, 4);
    header.riffSize = asSigned32 (readLittle32 (riff + 4));
    std::memcpy (header.waveId, riff + 8, 4);
    std::memcpy (header.fmtId, fmt, 4);
    header.fmtSize = asSigned32 (readLittle32 (fmt + 4));
    header.formatTag = asSigned16 (readLittle16 (fmt + 8));
    header.numChannels = asSigned16 (readLittle16 (fmt + 10));
    header.sampleRate = asSigned32 (readLittle32 (fmt + 12));
    header.byteRate = asSigned32 (readLittle32 (fmt + 16));
    header.blockAlign = asSigned16 (readLittle16 (fmt + 20));
    header.bitsPerSample = asSigned16 (readLittle16 (fmt + 22));
    std::memcpy (header.dataId, data, 4);
    header.dataSize = asSigned32 (readLittle32 (data + 4));

    const int bits = header.bitsPerSample;
    const int channels = header.numChannels;
    // For example, 2 channels at 24 bits need blockAlign 6. A data size of 2^31 or more reads here
    // as negative.
    if ((header.formatTag != 1 && header.formatTag != 3) || (bits != 16 && bits != 24 && bits != 32)
        || channels < 1 || header.blockAlign != channels * (bits / 8) || header.dataSize < 0)
        return refuse();

    // Only the frames the file really holds count.
    const int64_t dataStart = dataAt + 8;
    // For example, a dataSize of 1000 with data starting at offset 44 of a 600-byte file counts
    // 556 bytes, which is 139 frames at blockAlign 4. A trailing partial frame is dropped.
    const int64_t dataBytes = std::min<int64_t> (header.dataSize, std::max<int64_t> (0, fileLength - dataStart));
    const int64_t frames = dataBytes / header.blockAlign;
    if (frames == 0)
        return refuse();
    // This is set before the readSamples branch, so checkFile reports the file's full count while
    // valid stays false.
    numSamples = static_cast<int32_t> (frames * channels); // below 2^30: the data size is below 2^31

    // Only float samples can be non-finite; the check reads them without keeping them.
    const bool isFloat = header.formatTag == 3 && bits == 32;
    if (! readSamples)
        return ! isFloat || decodeFrames (in, dataStart, frames, nullptr) || refuse();

    // The sample limit is rounded up to whole frames: maxSamples 5 with 2 channels reads 3 frames
    // (6 samples), or fewer when the file is shorter. A limit of zero or below is refused.
    const int64_t framesToRead = std::min (frames, maxSamples / channels + (maxSamples % channels != 0 ? 1 : 0));
    if (framesToRead <= 0)
        return refuse();
    numSamples = static_cast<int32_t> (framesToRead * channels);
    // The nothrow form turns a failed allocation into a null pointer, which is refused below
    // instead of throwing.
    samples.reset (new (std::nothrow) double[static_cast<std::size_t> (numSamples)]);
    if (samples == nullptr || ! decodeFrames (in, dataStart, framesToRead, samples.get()))
        return refuse();

    // Only a complete read sets valid, which the rate, channel, count and sample getters check.
    valid = true;
    return true;
}
