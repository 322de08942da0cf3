/*
 * Overwrite question whose OK writes the preset at pendingPath through the preset menu. On success
 * it names the preset in the processor and tells the host. A failed write shows failureAlert over
 * the question and keeps the question open.
 */
#include "ui/OrvaltVaskirinOverwriteComponent.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/OrvaltVaskirinPresetMenu.h"

OrvaltVaskirinOverwriteComponent::OrvaltVaskirinOverwriteComponent (const juce::String& name,
                                                                    VaskirinBassAmpAudioProcessor* processorToSave,
                                                                    OrvaltVaskirinPresetMenu* menu)
    : OrvaltAlertComponent (name),
      processor (processorToSave),
      presetMenu (menu)
{
    // When dismissed, the failure message hands the modal state back to this question.
    failureAlert.setExitParentModal (true);
    failureAlert.setText (saveFailedText);
    failureAlert.setBounds (getLocalBounds());
    addChildComponent (failureAlert);
}

OrvaltVaskirinOverwriteComponent::~OrvaltVaskirinOverwriteComponent() = default;

bool OrvaltVaskirinOverwriteComponent::savePendingPreset()
{
    if (processor == nullptr || presetMenu == nullptr)
        return true;   // nothing to write with: the question closes

    // The processor's preset name changes only after the write succeeded, and it is taken from the
    // menu's new current file.
    if (! presetMenu->savePreset (processor, pendingPath))
    {
        failureAlert.show (okOnly, warningIcon);
        return false;
    }
    processor->setCurrentPresetName (presetMenu->getCurrentFile());
    processor->updateHostDisplay();
    return true;
}

void OrvaltVaskirinOverwriteComponent::okPressed()
{
    if (savePendingPreset())
        hide();
}

void OrvaltVaskirinOverwriteComponent::cancelPressed()
{
    hide();
}
