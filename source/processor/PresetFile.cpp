#include "processor/PresetFile.h"

#include "processor/PatchXml.h"

#include <limits>

juce::XmlElement::TextFormat PresetFile::textFormat()
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.newLineChars = "\n";
    format.lineWrapLength = std::numeric_limits<int>::max();
    return format;
}

bool PresetFile::replaceAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    if (target.isDirectory())
        return false;
    if (! target.getParentDirectory().createDirectory().wasOk())
        return false;

    // The temporary file lies in the target's folder, so that taking its place is a rename on
    // one file system, and its name ends in ".part", so that no preset list shows it while it
    // is written. Its destructor deletes it whenever it has not taken the target's place.
    juce::TemporaryFile temporary (target, target.getSiblingFile (target.getFileName() + ".part").getNonexistentSibling (false));

    // The content is made in memory first, so its full size is known before the disk is touched.
    juce::MemoryOutputStream content;
    if (! writeContent (content))
        return false;
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk())
            return false;
        if (! out.write (content.getData(), content.getDataSize()))
            return false;
        out.flush();   // also syncs the file to the disk
        if (out.getStatus().failed())
            return false;
    }
    // The stream records no error for a short write (a full disk, a quota or a file-size
    // limit): the size on disk tells whether every byte arrived.
    if (temporary.getFile().getSize() != static_cast<juce::int64> (content.getDataSize()))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

bool PresetFile::write (const juce::File& target, const juce::XmlElement& patch)
{
    return replaceAtomically (target, [&patch] (juce::OutputStream& out) {
        patch.writeTo (out, textFormat());
        return true;
    });
}

std::unique_ptr<juce::XmlElement> PresetFile::read (const juce::File& source)
{
    if (! source.existsAsFile() || source.getSize() > maxFileBytes)
        return nullptr;
    juce::FileInputStream stream (source);
    if (! stream.openedOk())
        return nullptr;
    // Read no more than the limit, however the file grows meanwhile.
    juce::MemoryBlock text;
    stream.readIntoMemoryBlock (text, maxFileBytes + 1);
    if (static_cast<juce::int64> (text.getSize()) > maxFileBytes)
        return nullptr;
    return PatchXml::parseDocument (juce::String::createStringFromData (text.getData(), static_cast<int> (text.getSize())));
}
