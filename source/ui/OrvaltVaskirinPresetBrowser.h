#pragma once

#include "ui/OrvaltAlertComponent.h"
#include "ui/OrvaltFileBrowser.h"
#include "ui/OrvaltVaskirinOverwriteComponent2.h"

class OrvaltVaskirinPresetMenu;
class VaskirinBassAmpAudioProcessor;

// The save panel for presets ("savePresetBrowser_"): saves the processor's active set as a
// preset file inside the presets folder, asking before it overwrites a file. OK and New Folder
// are usable only while the chosen file (and, for New Folder, the shown folder) lies inside the
// presets folder; a write that fails is reported and leaves the panel open. It opens in the
// folder the user last went to inside the presets folder, else in the presets folder itself.
// Message thread.
class OrvaltVaskirinPresetBrowser final : public OrvaltFileBrowser
{
public:
    static constexpr const char* overwriteQuestion = "Are you sure you want to overwrite this preset?";

    OrvaltVaskirinPresetBrowser (const juce::String& name, const juce::String& titleText,
                                 const juce::File& startFolder, const juce::String& pattern,
                                 VaskirinBassAmpAudioProcessor* processor, OrvaltVaskirinPresetMenu* presetMenu);
    ~OrvaltVaskirinPresetBrowser() override;

    void show() override;
    void okPressed() override;
    void cancelPressed() override;
    void timerCallback() override;

    const juce::File& getPresetsRoot() const noexcept { return presetsRoot; }

private:
    void savePresetToChosenFile();

    VaskirinBassAmpAudioProcessor* processor;
    OrvaltVaskirinPresetMenu* presetMenu;
    const juce::File presetsRoot;
    OrvaltVaskirinOverwriteComponent2 overwriteComponent;
    OrvaltAlertComponent alert { "alert_" };
};
