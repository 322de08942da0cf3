// Runs a fuzz target over the files of its corpus folders (or single files) given as arguments,
// in name order: the committed corpus as an ordinary test in the normal build. A failed check
// aborts with its message.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, std::size_t size);

int main (int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const fs::path argument (argv[i]);
        if (fs::is_directory (argument))
        {
            for (const auto& entry : fs::directory_iterator (argument))
                if (entry.is_regular_file())
                    inputs.push_back (entry.path());
        }
        else
        {
            inputs.push_back (argument);
        }
    }
    std::sort (inputs.begin(), inputs.end());
    if (inputs.empty())
    {
        std::fprintf (stderr, "no corpus inputs found\n");
        return 1;
    }

    for (const auto& path : inputs)
    {
        std::ifstream file (path, std::ios::binary);
        if (! file)
        {
            std::fprintf (stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
        // A copy of exactly the input's size, so that reading past it is seen.
        std::vector<uint8_t> input (bytes.begin(), bytes.end());
        LLVMFuzzerTestOneInput (input.empty() ? nullptr : input.data(), input.size());
    }
    std::printf ("%zu inputs replayed\n", inputs.size());
    return 0;
}
