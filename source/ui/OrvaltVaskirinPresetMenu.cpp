/*
 * Extends the option menu with preset loading, comparing and saving, and keeps the modified flag
 * in step with the "*" after the shown name. Every path goes through presetFileFor, which resolves
 * the path against the root and rejects anything outside it. So load, compare and save only touch
 * files inside the presets folder.
 */
#include "ui/OrvaltVaskirinPresetMenu.h"

#include "processor/PresetFile.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/FolderContainment.h"

OrvaltVaskirinPresetMenu::OrvaltVaskirinPresetMenu (const juce::String& name)
    : OrvaltOptionMenuTree (name)
{
}

void OrvaltVaskirinPresetMenu::setCurrentFile (const juce::String& relativePath)
{
    OrvaltOptionMenuTree::setCurrentFile (relativePath);
    // The base call has just rewritten the text from the path, dropping any earlier "*", so a file
    // that is not found gets the mark again.
    if (currentFileWasFound())
    {
        modified = false;
    }
    else
    {
        setText (getText() + "*", juce::dontSendNotification);
        modified = true;
    }
}

void OrvaltVaskirinPresetMenu::menuItemChosen (int id)
{
    OrvaltOptionMenuTree::menuItemChosen (id);
    // Only an id from the last scan clears the flag; 0 (nothing chosen) or an id past the last
    // item leaves it as it was.
    if (id > 0 && id < getNextItemId())
        modified = false;
}

void OrvaltVaskirinPresetMenu::markModified()
{
    // Keeps a second call from turning the name into "name**".
    if (modified)
        return;
    setText (getText() + "*", juce::dontSendNotification);
    modified = true;
}

juce::File OrvaltVaskirinPresetMenu::presetFileFor (const juce::String& path) const
{
    const auto file = FolderContainment::resolve (rootFolder, path);
    return FolderContainment::isInside (rootFolder, file) ? file : juce::File();
}

void OrvaltVaskirinPresetMenu::checkModified (VaskirinBassAmpAudioProcessor* processor)
{
    const auto file = presetFileFor (currentFile);
    // No processor, or a current name that lies outside the root or names no file, leaves the mark
    // untouched.
    if (processor == nullptr || ! file.existsAsFile())
        return;
    auto document = PresetFile::read (file);
    if (processor->differsFromPreset (document))
        markModified();
}

int OrvaltVaskirinPresetMenu::loadPreset (VaskirinBassAmpAudioProcessor* processor, const juce::String& path)
{
    const auto file = presetFileFor (path);
    if (processor == nullptr || ! file.existsAsFile())
        return 0;
    auto document = PresetFile::read (file);
    return static_cast<int> (processor->loadPatchXml (document, PatchMode::preset));
}

juce::File OrvaltVaskirinPresetMenu::saveTargetFor (const juce::String& path) const
{
    // In any letter case, as the menu lists preset files.
    const auto file = presetFileFor (path);
    return file.getFileName().endsWithIgnoreCase (PresetFile::extension) ? file : juce::File();
}

bool OrvaltVaskirinPresetMenu::savePreset (VaskirinBassAmpAudioProcessor* processor, const juce::String& path)
{
    // A linked preset is written where the link leads (the whole-or-nothing write would replace
    // the link itself), and that file is the one the menu then names.
    const auto target = FolderContainment::normalised (saveTargetFor (path));
    const auto relativeName = FolderContainment::relativeName (rootFolder, target);
    // An empty relative name means the target was rejected, because it lies outside the root or
    // lacks the extension, so nothing is written.
    if (processor == nullptr || relativeName.isEmpty())
        return false;
    if (! PresetFile::write (target, processor->createPatchXml (PatchMode::preset)))
        return false;
    // Rescans and names the saved file; once the scan finds it, any "*" is cleared.
    setCurrentFile (relativeName);
    return true;
}
