#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// The block of bytes a host keeps with its project: the magic number 0x21324356 ("VC2!"), the
// length n of the text, the patch as UTF-8 on one line without an XML declaration, and a zero
// byte; integers little-endian, n = block size - 9. Reading accepts text with or without a
// declaration and gives no element for anything that is not such a block: among others one
// whose text is shorter than n (cut off, or a zero byte inside) or is not a whole document.
// Pure functions, any thread.
class HostStateBlock final
{
public:
    static constexpr uint32_t magicNumber = 0x21324356;
    static constexpr int headerBytes = 8;

    static void pack (const juce::XmlElement& xml, juce::MemoryBlock& destData);
    static std::unique_ptr<juce::XmlElement> unpack (const void* data, int sizeInBytes);

    HostStateBlock() = delete;
};
