#include "processor/HostStateBlock.h"

#include "processor/PatchXml.h"

#include <cstring>

namespace
{
    void writeLittleEndian (char* destination, uint32_t value) noexcept
    {
        for (int i = 0; i < 4; ++i)
            destination[i] = static_cast<char> ((value >> (8 * i)) & 0xffu);
    }

    uint32_t readLittleEndian (const unsigned char* source) noexcept
    {
        return static_cast<uint32_t> (source[0]) | (static_cast<uint32_t> (source[1]) << 8)
             | (static_cast<uint32_t> (source[2]) << 16) | (static_cast<uint32_t> (source[3]) << 24);
    }
}

void HostStateBlock::pack (const juce::XmlElement& xml, juce::MemoryBlock& destData)
{
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto length = text.getNumBytesAsUTF8();

    destData.setSize (static_cast<std::size_t> (headerBytes) + length + 1, false);
    auto* bytes = static_cast<char*> (destData.getData());
    writeLittleEndian (bytes, magicNumber);
    writeLittleEndian (bytes + 4, static_cast<uint32_t> (length));
    std::memcpy (bytes + headerBytes, text.toRawUTF8(), length);
    bytes[static_cast<std::size_t> (headerBytes) + length] = 0;
}

std::unique_ptr<juce::XmlElement> HostStateBlock::unpack (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return nullptr;

    const auto* bytes = static_cast<const unsigned char*> (data);
    if (readLittleEndian (bytes) != magicNumber)
        return nullptr;

    // The length is a signed count. A block holding less text than it announces (cut short, or
    // with a zero byte inside) is refused: what is left of it could still parse.
    const auto length = static_cast<int32_t> (readLittleEndian (bytes + 4));
    if (length <= 0 || length > sizeInBytes - headerBytes)
        return nullptr;
    const auto* text = bytes + headerBytes;
    if (std::memchr (text, 0, static_cast<std::size_t> (length)) != nullptr)
        return nullptr;

    // A terminated copy: a multi-byte sequence cut off by the text's end cannot make the UTF-8
    // decoder read past it.
    juce::MemoryBlock copy (static_cast<std::size_t> (length) + 4, true);
    std::memcpy (copy.getData(), text, static_cast<std::size_t> (length));
    return PatchXml::parseDocument (juce::String::fromUTF8 (static_cast<const char*> (copy.getData()), length));
}
