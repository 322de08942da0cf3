#pragma once

// Shared pieces of the readers' fuzz targets: a failed check that stops the fuzzer (or the corpus
// replay) with a message, and a scratch file of this process for the readers that take a path.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace fuzz_support
{
    inline void check (bool ok, const char* what)
    {
        if (ok)
            return;
        std::fprintf (stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }

    // A file below the temporary folder, rewritten with each input and removed at exit.
    class ScratchFile final
    {
    public:
        explicit ScratchFile (const char* extension)
        {
            const char* folder = std::getenv ("TMPDIR");
            path = std::string (folder != nullptr && *folder != 0 ? folder : "/tmp") + "/vaskirin-fuzz-"
                 + std::to_string (static_cast<long> (getpid())) + extension;
        }
        ~ScratchFile() { std::remove (path.c_str()); }
        ScratchFile (const ScratchFile&) = delete;
        ScratchFile& operator= (const ScratchFile&) = delete;

        const std::string& write (const uint8_t* data, std::size_t size) const
        {
            std::FILE* file = std::fopen (path.c_str(), "wb");
            check (file != nullptr, "cannot open the scratch file");
            check (size == 0 || std::fwrite (data, 1, size, file) == size, "cannot write the scratch file");
            check (std::fclose (file) == 0, "cannot close the scratch file");
            return path;
        }

    private:
        std::string path;
    };
}
