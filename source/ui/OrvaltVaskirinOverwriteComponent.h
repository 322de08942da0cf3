#pragma once

#include "ui/OrvaltAlertComponent.h"

class OrvaltVaskirinPresetMenu;
class VaskirinBassAmpAudioProcessor;

// The question asked before a preset file is overwritten; its OK writes the file. A write that
// fails shows a message above the question ("failureAlert_", which hands the modal state back), so
// the question stays open and the preset name stays as it was. Message thread.
class OrvaltVaskirinOverwriteComponent : public OrvaltAlertComponent
{
public:
    static constexpr const char* saveFailedText = "Couldn't save the preset! Check that the folder can be written to.";

    OrvaltVaskirinOverwriteComponent (const juce::String& name,
                                      VaskirinBassAmpAudioProcessor* processor,
                                      OrvaltVaskirinPresetMenu* presetMenu);
    ~OrvaltVaskirinOverwriteComponent() override;

    // The full path of the file to write; the owner sets it before show.
    void setPendingPath (const juce::String& path) { pendingPath = path; }
    const juce::String& getPendingPath() const noexcept { return pendingPath; }

    void okPressed() override;
    void cancelPressed() override;

protected:
    // Writes the pending preset and names it in the processor; false (with the failure shown)
    // when it could not be written. With no processor or menu nothing is written.
    bool savePendingPreset();

private:
    juce::String pendingPath;
    VaskirinBassAmpAudioProcessor* processor;
    OrvaltVaskirinPresetMenu* presetMenu;
    OrvaltAlertComponent failureAlert { "failureAlert_" };
};
