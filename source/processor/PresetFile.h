#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Preset files on disk: the patch as a UTF-8 XML document with its declaration, read back
// through the patch parser. A file is replaced as a whole or not at all: the text goes to a
// temporary file beside the target, which then takes the target's place, so a failed write
// leaves the previous file as it was and reports false. Message thread.
class PresetFile final
{
public:
    static constexpr const char* extension = ".ovbp";
    // A preset is a few kilobytes; anything far larger is not one, and reading it whole would
    // stall the window.
    static constexpr juce::int64 maxFileBytes = 1 << 20;

    // Writes a patch to a file, creating missing parent folders; whether it was written.
    static bool write (const juce::File& target, const juce::XmlElement& patch);
    // The document in a file, or none when it is missing, larger than maxFileBytes or not a
    // patch-safe document.
    static std::unique_ptr<juce::XmlElement> read (const juce::File& source);

    // Replaces target with what writeContent writes, if it reports success and the stream
    // took every byte; otherwise the target stays untouched and no temporary file remains.
    static bool replaceAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent);

    // The text layout of a preset file: declaration naming UTF-8, two-space indentation,
    // line feeds, attributes on one line.
    static juce::XmlElement::TextFormat textFormat();

    PresetFile() = delete;
};
