#pragma once

#include "ui/OrvaltOptionMenuTree.h"

// The impulse-response file in the bottom strip ("irMenu_"): the WAV files of the current
// file's folder as a menu (no subfolders). A file that is not found, or no file at all, is
// shown in dark grey. Message thread.
class OrvaltIrMenu final : public OrvaltOptionMenuTree
{
public:
    static constexpr const char* noFileText = "(Load Impulse Response...)";

    explicit OrvaltIrMenu (const juce::String& name);

    // Shows a file (a full path) and lists its folder; an empty path shows the no-file text.
    void setIrFile (const juce::String& path);
};
