#pragma once

#include "ui/Orvalt2StateKickButton.h"
#include "ui/OrvaltAlertComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The save panel's prompt for a new folder's name (486 x 200). OK creates the folder inside the
// folder the panel's browser shows and re-reads it; OK is disabled (alpha 0.5) while the name
// is empty. Return clicks OK, Escape CANCEL. A name that is taken, unusable ("." or "..", a
// trailing dot or space, a reserved device name) or cannot be created is refused with a
// message; with a containing folder set, no folder is created outside it. Message thread.
class OrvaltNewFolderComponent final : public juce::Component,
                                       public juce::Button::Listener,
                                       public juce::TextEditor::Listener,
                                       public juce::Timer
{
public:
    static constexpr const char* existsText = "The folder name already exist! Try different name.";
    static constexpr const char* failedText = "Couldn't create the folder! Try different name.";

    OrvaltNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* browser,
                              const juce::String& promptText);
    ~OrvaltNewFolderComponent() override;

    virtual void setExitParentModal (bool shouldExitParentModal);
    virtual void show();
    virtual void hide();

    // Folders are created only inside this folder (none: anywhere the browser shows).
    void setContainingFolder (const juce::File& folder) { containingFolder = folder; }

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor&) override {}
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override {}
    void timerCallback() override;

private:
    void createFolder();
    void refuse (const char* message);

    juce::Image background;
    bool exitParentModal = false;
    juce::Label promptLabel { "titleText_" };
    juce::TextEditor textEditor { "textEditor_" };
    Orvalt2StateKickButton okButton { "OK" };
    Orvalt2StateKickButton cancelButton { "CANCEL" };
    OrvaltAlertComponent alert { "alertComponent_" };
    juce::FileBrowserComponent* browser;
    juce::File containingFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltNewFolderComponent)
};
