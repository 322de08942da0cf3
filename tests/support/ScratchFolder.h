#pragma once

// A folder of its own below the system's temporary folder, deleted with the object unless kept (for
// a look at what a failed test left). The name is
// claimed with one mkdir that fails when the name exists, so test processes running in parallel
// never share a folder (choosing a free name first and creating it afterwards races).

#include <juce_core/juce_core.h>

#include <filesystem>
#include <system_error>

struct ScratchFolder
{
    explicit ScratchFolder (const char* tag = "vaskirin-test")
    {
        const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
        temp.createDirectory();
        auto& random = juce::Random::getSystemRandom();
        for (int attempt = 0; attempt < 1000; ++attempt)
        {
            const auto candidate = temp.getChildFile (juce::String (tag) + "-" + juce::String::toHexString (random.nextInt64()));
            std::error_code error;
            if (std::filesystem::create_directory (candidate.getFullPathName().toStdString(), error))
            {
                folder = candidate;
                return;
            }
        }
    }

    ~ScratchFolder()
    {
        if (folder != juce::File() && ! keep)
            folder.deleteRecursively();
    }

    ScratchFolder (const ScratchFolder&) = delete;
    ScratchFolder& operator= (const ScratchFolder&) = delete;

    juce::File folder;   // juce::File() when no folder could be made
    bool keep = false;
};
