#pragma once

// Writes 8-bit RGB pixels as a PNG file: the signature, IHDR, one zlib-compressed IDAT (each row
// led by filter type 0) and IEND, each chunk with its CRC. Enough for test screenshots.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace screenshot_png
{
    inline void putBigEndian32 (std::vector<unsigned char>& out, uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back (static_cast<unsigned char> (v >> shift));
    }

    inline void putChunk (std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
    {
        putBigEndian32 (out, static_cast<uint32_t> (data.size()));
        const size_t typeAt = out.size();
        out.insert (out.end(), type, type + 4);
        out.insert (out.end(), data.begin(), data.end());
        const auto crc = crc32 (0L, out.data() + typeAt, static_cast<uInt> (4 + data.size()));
        putBigEndian32 (out, static_cast<uint32_t> (crc));
    }

    // rgb holds width x height pixels, three bytes each, rows top to bottom.
    inline bool write (const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
    {
        const size_t rowBytes = 3 * static_cast<size_t> (width);
        std::vector<unsigned char> raw;
        raw.reserve ((rowBytes + 1) * static_cast<size_t> (height));
        for (size_t y = 0; y < static_cast<size_t> (height); ++y)
        {
            raw.push_back (0);
            raw.insert (raw.end(), rgb.begin() + static_cast<std::ptrdiff_t> (y * rowBytes),
                        rgb.begin() + static_cast<std::ptrdiff_t> ((y + 1) * rowBytes));
        }
        uLongf packedSize = compressBound (static_cast<uLong> (raw.size()));
        std::vector<unsigned char> packed (packedSize);
        if (compress2 (packed.data(), &packedSize, raw.data(), static_cast<uLong> (raw.size()), 6) != Z_OK)
            return false;
        packed.resize (packedSize);

        std::vector<unsigned char> header;
        putBigEndian32 (header, static_cast<uint32_t> (width));
        putBigEndian32 (header, static_cast<uint32_t> (height));
        header.insert (header.end(), { 8, 2, 0, 0, 0 });   // 8 bits, RGB, deflate, no filter set, not interlaced

        std::vector<unsigned char> file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
        putChunk (file, "IHDR", header);
        putChunk (file, "IDAT", packed);
        putChunk (file, "IEND", {});
        std::ofstream out (path, std::ios::binary);
        out.write (reinterpret_cast<const char*> (file.data()), static_cast<std::streamsize> (file.size()));
        return out.good();
    }
}
