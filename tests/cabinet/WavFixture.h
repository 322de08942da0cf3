#pragma once

// Builds RIFF/WAVE files byte by byte for the tests, including malformed ones.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace wav_fixture
{
    using Bytes = std::vector<unsigned char>;

    inline void put16 (Bytes& b, uint32_t v) { b.push_back (uint8_t (v)); b.push_back (uint8_t (v >> 8)); }
    inline void put24 (Bytes& b, uint32_t v) { put16 (b, v); b.push_back (uint8_t (v >> 16)); }
    inline void put32 (Bytes& b, uint32_t v) { put16 (b, v); put16 (b, v >> 16); }
    inline void putText (Bytes& b, const char* text)
    {
        for (; *text != 0; ++text)
            b.push_back (static_cast<unsigned char> (*text));
    }

    inline void putFloat (Bytes& b, float f)
    {
        uint32_t u;
        std::memcpy (&u, &f, 4);
        put32 (b, u);
    }

    struct Format
    {
        int tag = 1;
        int channels = 1;
        int sampleRate = 44100;
        int bits = 16;
        int blockAlign = -1; // -1: channels x bytes per sample
    };

    inline Bytes fmtChunk (const Format& f)
    {
        Bytes b;
        putText (b, "fmt ");
        put32 (b, 16);
        put16 (b, uint32_t (f.tag));
        put16 (b, uint32_t (f.channels));
        put32 (b, uint32_t (f.sampleRate));
        const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
        put32 (b, uint32_t (f.sampleRate * align));
        put16 (b, uint32_t (align));
        put16 (b, uint32_t (f.bits));
        return b;
    }

    // A data chunk; declaredSize < 0 declares the payload's own size.
    inline Bytes dataChunk (const Bytes& payload, int64_t declaredSize = -1)
    {
        Bytes b;
        putText (b, "data");
        put32 (b, uint32_t (declaredSize >= 0 ? declaredSize : int64_t (payload.size())));
        b.insert (b.end(), payload.begin(), payload.end());
        return b;
    }

    // "RIFF", size, "WAVE", then the chunks as given.
    inline Bytes riff (const std::vector<Bytes>& chunks)
    {
        Bytes body;
        putText (body, "WAVE");
        for (const auto& c : chunks)
            body.insert (body.end(), c.begin(), c.end());
        Bytes b;
        putText (b, "RIFF");
        put32 (b, uint32_t (body.size()));
        b.insert (b.end(), body.begin(), body.end());
        return b;
    }

    inline Bytes pcm16 (const std::vector<int>& values)
    {
        Bytes b;
        for (const int v : values)
            put16 (b, uint32_t (v));
        return b;
    }

    inline Bytes floats (const std::vector<float>& values)
    {
        Bytes b;
        for (const float v : values)
            putFloat (b, v);
        return b;
    }

    // A file in the test's temporary folder, removed when the object goes. The name holds the
    // process id: CTest runs tests side by side in separate processes. Names are UTF-8, as the
    // reader's paths are, also on Windows.
    class TempFile
    {
    public:
        explicit TempFile (const Bytes& bytes, const std::string& name = "fixture.wav")
            : path (testing::TempDir() + "vaskirin_" + std::to_string (::getpid()) + "_" + std::to_string (counter()++) + "_" + name)
        {
            std::ofstream out (std::filesystem::u8path (path), std::ios::binary);
            out.write (reinterpret_cast<const char*> (bytes.data()), std::streamsize (bytes.size()));
        }
        ~TempFile()
        {
            std::error_code ignored;
            std::filesystem::remove (std::filesystem::u8path (path), ignored);
        }
        TempFile (const TempFile&) = delete;
        TempFile& operator= (const TempFile&) = delete;

        const char* c_str() const { return path.c_str(); }
        const std::string path;

    private:
        static int& counter()
        {
            static int n = 0;
            return n;
        }
    };

    // A mono or stereo 32-bit float file of the given interleaved samples.
    inline Bytes floatFile (const std::vector<float>& interleaved, int channels, int sampleRate)
    {
        return riff ({ fmtChunk ({ 3, channels, sampleRate, 32 }), dataChunk (floats (interleaved)) });
    }
}
