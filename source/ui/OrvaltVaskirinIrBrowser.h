#pragma once

#include "cabinet/WaveFileReader.h"
#include "ui/OrvaltAlertComponent.h"
#include "ui/OrvaltFileBrowser.h"

class OrvaltIrMenu;
class VaskirinBassAmpAudioProcessor;

// The load panel for a user impulse response ("irBrowser_"): opens a WAV file after checking
// its path length (in UTF-8 bytes, the unit the processor keeps; a path is never cut) and its
// header, hands it to the processor and shows it in the impulse-response menu. Its alert is
// modal above the still-modal panel. Message thread.
class OrvaltVaskirinIrBrowser final : public OrvaltFileBrowser
{
public:
    static constexpr const char* tooLongText = "The Impulse Response file path is too long, it won't be loaded.";
    static constexpr const char* unrecognisedText = "Unrecognised *.wav format. Please use another file.";

    OrvaltVaskirinIrBrowser (const juce::String& name, const juce::String& titleText,
                             const juce::File& startFolder, const juce::String& pattern,
                             VaskirinBassAmpAudioProcessor* processor, OrvaltIrMenu* irMenu);
    ~OrvaltVaskirinIrBrowser() override;

    // Opens at the folder of the processor's current file, or the documents folder.
    void show() override;
    void okPressed() override;
    void cancelPressed() override;

    // The editor's flag that a newly loaded file is shown already; set once by the next load.
    void setSkipRefreshFlag (bool* flag) noexcept { skipRefreshFlag = flag; }

    // Whether the WAV header check accepts the file.
    bool isUsableIrFile (const juce::String& path);

private:
    void loadChosenIr();
    void showAlert (const char* text);

    VaskirinBassAmpAudioProcessor* processor;
    OrvaltIrMenu* irMenu;
    bool* skipRefreshFlag = nullptr;
    WaveFileReader reader;
    OrvaltAlertComponent alert { "alert_" };
};
