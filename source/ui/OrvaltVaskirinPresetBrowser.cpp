#include "ui/OrvaltVaskirinPresetBrowser.h"

#include "processor/PresetFile.h"
#include "processor/PresetsFolder.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/FolderContainment.h"
#include "ui/OrvaltNewFolderComponent.h"
#include "ui/OrvaltVaskirinPresetMenu.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayImages.h"

OrvaltVaskirinPresetBrowser::OrvaltVaskirinPresetBrowser (const juce::String& name, const juce::String& titleText,
                                                          const juce::File& startFolder, const juce::String& pattern,
                                                          VaskirinBassAmpAudioProcessor* processorToSave,
                                                          OrvaltVaskirinPresetMenu* menu)
    : OrvaltFileBrowser (name, titleText, startFolder, pattern, saveFile, 1, OverlayImages::saveStyle),
      processor (processorToSave),
      presetMenu (menu),
      presetsRoot (PresetsFolder::location()),
      overwriteComponent ("overwriteComponent_", processorToSave, menu)
{
    newFolderComponent->setContainingFolder (presetsRoot);

    for (auto* prompt : { static_cast<OrvaltAlertComponent*> (&overwriteComponent), &alert })
    {
        prompt->setExitParentModal (true);
        prompt->setBounds (77, 130, 486, 200);
        addChildComponent (*prompt);
    }
    alert.setText (OrvaltVaskirinOverwriteComponent::saveFailedText);
}

OrvaltVaskirinPresetBrowser::~OrvaltVaskirinPresetBrowser() = default;

void OrvaltVaskirinPresetBrowser::cancelPressed() { hide(); }

// The panel is built with the window, on a first start before the presets folder exists, and
// the framework's list then starts in its parent, where nothing can be saved; the user may
// also have left the list elsewhere or in a folder since removed.
void OrvaltVaskirinPresetBrowser::show()
{
    auto& fileBrowser = *getFileBrowser();
    const auto shown = fileBrowser.getRoot();
    if (presetsRoot.isDirectory() && ! (shown.isDirectory() && FolderContainment::isInsideOrRoot (presetsRoot, shown)))
        fileBrowser.setRoot (presetsRoot);
    OrvaltFileBrowser::show();
}

// Saving is limited to the presets folder and its subfolders. New Folder creates its folder in
// the folder the list shows, so that folder must lie inside as well.
void OrvaltVaskirinPresetBrowser::timerCallback()
{
    const auto& fileBrowser = *getFileBrowser();
    const bool chosenInside = FolderContainment::isInsideOrRoot (presetsRoot, fileBrowser.getSelectedFile (0));
    const bool shownInside = FolderContainment::isInsideOrRoot (presetsRoot, fileBrowser.getRoot());
    OverlayButton::setUsable (okButton, chosenInside && fileBrowser.currentFileIsValid());
    OverlayButton::setUsable (*newFolderButton, chosenInside && shownInside);
}

void OrvaltVaskirinPresetBrowser::okPressed()
{
    savePresetToChosenFile();
    if (processor != nullptr)
        processor->updateHostDisplay();
}

void OrvaltVaskirinPresetBrowser::savePresetToChosenFile()
{
    auto& fileBrowser = *getFileBrowser();
    if (processor == nullptr || presetMenu == nullptr)
        return;

    auto chosen = fileBrowser.getSelectedFile (0);
    if (! FolderContainment::isInside (presetsRoot, chosen) || chosen == fileBrowser.getRoot())
        return;

    // Exactly ".ovbp" counts as the extension: a name typed as "x.OVBP" becomes "x.OVBP.ovbp".
    if (! chosen.getFileName().endsWith (PresetFile::extension))
        chosen = chosen.getSiblingFile (chosen.getFileName() + PresetFile::extension);

    if (chosen.existsAsFile())
    {
        overwriteComponent.setPendingPath (chosen.getFullPathName());
        overwriteComponent.setText (juce::String (overwriteQuestion) + "\n\n\""
                                    + FolderContainment::toShownForm (FolderContainment::relativeName (presetsRoot, chosen)) + "\"");
        overwriteComponent.show (OrvaltAlertComponent::okAndCancel, OrvaltAlertComponent::warningIcon);
        return;
    }

    if (! presetMenu->savePreset (processor, chosen.getFullPathName()))
    {
        alert.show (OrvaltAlertComponent::okOnly, OrvaltAlertComponent::warningIcon);
        return;
    }
    processor->setCurrentPresetName (presetMenu->getCurrentFile());
    fileBrowser.refresh();
    hide();
}
