#pragma once

#include <juce_core/juce_core.h>

// The processor's state block as text in the settings file: the framework's memory-block base64
// form, the byte count, a point, then six bits per character. Reading checks the text before the
// framework decodes it, since the framework trusts the count it is given.
class FilterStateText final
{
public:
    static juce::String encode (const juce::MemoryBlock& block);

    // False, with block untouched, for text that is not exactly the encoder's form of a
    // non-empty block: a missing or malformed count, a character outside the alphabet, or more
    // or fewer characters than the count needs.
    [[nodiscard]] static bool decode (const juce::String& text, juce::MemoryBlock& block);

    FilterStateText() = delete;
};
