/*
 * Builds the presets folder's path below a documents folder, creates it on request, and turns a
 * stored preset name into a program name by string work alone on the name's last path component.
 * Both separators are accepted because stored names may use either.
 */
#include "processor/PresetsFolder.h"

namespace
{
    bool isSeparator (juce::juce_wchar c) noexcept { return c == '/' || c == '\\'; }
}

juce::File PresetsFolder::locationIn (const juce::File& documentsFolder)
{
    return documentsFolder.getChildFile ("Orvalt").getChildFile ("Presets").getChildFile (folderName);
}

juce::File PresetsFolder::location()
{
    return locationIn (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

bool PresetsFolder::ensure (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    return folder.createDirectory().wasOk() && folder.isDirectory();
}

juce::String PresetsFolder::programName (const juce::String& presetName)
{
    // The name stands below the presets folder: with nothing left after its trailing
    // separators, the path ends at the folder itself.
    int end = presetName.length();
    // Example: "Slap\Bright.ovbp/" drops the trailing '/', so end stops before it. The next loop
    // stops start just after '\'. This leaves "Bright.ovbp", whose last dot at 6 gives "Bright".
    while (end > 0 && isSeparator (presetName[end - 1]))
        --end;
    if (end == 0)
        return folderName;

    int start = end;
    while (start > 0 && ! isSeparator (presetName[start - 1]))
        --start;

    const auto fileName = presetName.substring (start, end);
    const int dot = fileName.lastIndexOfChar ('.');
    // A dot at position 0, as in ".ovbp", keeps the whole name instead of giving an empty one. A
    // name with no dot (-1) is also returned whole.
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

void ensurePresetsFolder()
{
    PresetsFolder::ensure (PresetsFolder::location());
}
