/*
 * Converts the processor's state block to and from the framework's base64 text. encode leaves
 * everything to the framework. decode checks the count prefix, the character count it implies and
 * each character before the framework decodes. Only then is the result swapped into the caller's
 * block.
 */
#include "standalone/FilterStateText.h"

#include <cstring>
#include <limits>

namespace
{
    // The framework's alphabet, in the order of the six-bit values.
    constexpr const char* alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    bool inAlphabet (juce::juce_wchar c) noexcept
    {
        // strchr also finds the terminating null, hence the test against 0.
        return c != 0 && c < 128 && std::strchr (alphabet, static_cast<int> (c)) != nullptr;
    }
}

juce::String FilterStateText::encode (const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

bool FilterStateText::decode (const juce::String& text, juce::MemoryBlock& block)
{
    const int dot = text.indexOfChar ('.');
    constexpr int maxCountDigits = 10;
    // A missing point (-1) or an empty count is refused; ten digits cover the largest int.
    if (dot < 1 || dot > maxCountDigits)
        return false;

    const auto count = text.substring (0, dot);
    if (! count.containsOnly ("0123456789"))
        return false;
    const auto byteCount = static_cast<juce::uint64> (count.getLargeIntValue());
    if (byteCount == 0 || byteCount > static_cast<juce::uint64> (std::numeric_limits<int>::max()))
        return false;

    const auto characters = text.substring (dot + 1);
    // Six bits per character, rounded up: 3 bytes need 4 characters, 4 bytes need (32 + 5) / 6 =
    // 6.
    const auto expected = (byteCount * 8 + 5) / 6;
    if (static_cast<juce::uint64> (characters.length()) != expected)
        return false;
    for (auto p = characters.getCharPointer(); ! p.isEmpty();)
        if (! inAlphabet (p.getAndAdvance()))
            return false;

    juce::MemoryBlock decoded;
    // Decoding into a local leaves block untouched when the framework fails.
    if (! decoded.fromBase64Encoding (text))
        return false;
    block.swapWith (decoded);
    return true;
}
