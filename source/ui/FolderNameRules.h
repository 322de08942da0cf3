#pragma once

#include <juce_core/juce_core.h>

// Which names a new folder may take: never "." or ".." (they name existing folders), nothing
// ending in a dot or a space (Windows drops those, so the folder would get another name), and
// none of Windows' reserved device names, alone or with an extension, in any letter case
// (presets folders travel between machines). Any thread.
class FolderNameRules final
{
public:
    static bool isAcceptableFolderName (const juce::String& name);

    FolderNameRules() = delete;
};
