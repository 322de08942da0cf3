#pragma once

#include "images/ImageInventory.h"

#include <juce_core/juce_core.h>

#include <vector>

// Writes the C++ sources that carry the PNG bytes into the program: one index file defining
// embeddedImage () and a fixed number of data files, so the compiler works on them in parallel.
// Files are rewritten only when their text changes, so an unchanged image set compiles nothing.
class EmbeddingWriter final
{
public:
    static constexpr int dataFileCount = 8;

    static bool write (const std::vector<juce::MemoryBlock>& pngs, const juce::File& indexFile);

    // Writes text to a file unless the file already holds exactly that text.
    static bool writeIfChanged (const juce::File& file, const juce::String& text);
    static bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& data);
};
