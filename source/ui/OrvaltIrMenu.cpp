#include "ui/OrvaltIrMenu.h"

#include "ui/FolderContainment.h"

namespace
{
    const juce::Colour missingFileColour { 85, 85, 85 };
}

OrvaltIrMenu::OrvaltIrMenu (const juce::String& name)
    : OrvaltOptionMenuTree (name)
{
    setIncludeSubfolders (false);
    // A response is only ever read, as a WAV file, so a linked one is listed wherever it leads.
    setListsOnlyFilesInsideRoot (false);
    rootFolder = juce::File();
    currentFile = {};
}

void OrvaltIrMenu::setIrFile (const juce::String& path)
{
    if (path.isEmpty())
    {
        rootFolder = juce::File();
        currentFile = {};
        setColour (juce::Label::textColourId, missingFileColour);
        setText (noFileText, juce::dontSendNotification);
        return;
    }

    // A path that is not absolute here (one saved on another system) names no file: its
    // name is shown, and the menu lists nothing.
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    rootFolder = file.getParentDirectory();
    currentFile = file == juce::File() ? juce::String() : file.getFileName();
    const bool found = rebuildMenu();
    setColour (juce::Label::textColourId, found ? juce::Colours::white : missingFileColour);
    if (found)
        setText (getItemName (getCurrentItemId() - 1), juce::dontSendNotification);
    else
        setCurrentFileText (FolderContainment::toStoredForm (path));
}
