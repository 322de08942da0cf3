#pragma once

#include "ui/OrvaltOptionMenuTree.h"

class VaskirinBassAmpAudioProcessor;

// The preset name in the top strip ("presetMenu_"): the folder tree of preset files as a menu,
// plus loading a preset into the processor, comparing the processor's settings with the preset
// file, saving, and a "*" after the name while the settings differ from the file. Files are
// read and written only inside the root folder (the presets folder): a stored name that leads
// out of it, from a host's state for instance, is neither read nor written. Message thread.
class OrvaltVaskirinPresetMenu final : public OrvaltOptionMenuTree
{
public:
    explicit OrvaltVaskirinPresetMenu (const juce::String& name);

    // Shows the file's name, with "*" when the file is not in the folder.
    void setCurrentFile (const juce::String& relativePath) override;
    void menuItemChosen (int id) override;

    // Appends "*" to the shown name unless it carries one.
    void markModified();
    // Marks the name when the processor's active set differs from the current preset file.
    void checkModified (VaskirinBassAmpAudioProcessor* processor);
    // Loads a preset (a name relative to the root, or a full path inside it) into the
    // processor: the processor's load result as an int, or 0 when nothing was read.
    int loadPreset (VaskirinBassAmpAudioProcessor* processor, const juce::String& path);
    // The file a preset name (relative to the root, or a full path) may be written as: inside
    // the root and ending in ".ovbp" (any letter case); none for any other name.
    juce::File saveTargetFor (const juce::String& path) const;
    // Writes the processor's active set as a preset (a name as saveTargetFor accepts it) through
    // the whole-or-nothing write, then shows the saved name. On failure nothing is shown
    // differently and any earlier file stays as it was.
    [[nodiscard]] bool savePreset (VaskirinBassAmpAudioProcessor* processor, const juce::String& path);
    void setModifiedFlag (bool isModified) noexcept { modified = isModified; }
    bool isModified() const noexcept { return modified; }

private:
    // The preset file a name stands for, or none when it lies outside the root.
    juce::File presetFileFor (const juce::String& path) const;

    bool modified = false;
};
