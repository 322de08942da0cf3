#pragma once

#include "ui/Orvalt2StateKickButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class OrvaltNewFolderComponent;

// The in-window file panel (640 x 480): the framework's file browser (folder list, path box,
// file-name field) on the panel picture, with image buttons and, for saving, a new-folder
// prompt. Never a native dialog: a hidden child that show makes visible and modal. While shown,
// a 200 ms timer keeps the OK button's state current (disabled OK is drawn at alpha 0.5).
//
// Modes: 1 open one file, 2 open several files, 3 open files or folders, 4 choose a folder,
// 5 save a file; any other mode builds nothing. Message thread (the framework's browser lists
// folders on a thread of its own and hands its results over on the message thread).
class OrvaltFileBrowser : public juce::Component,
                          public juce::Button::Listener,
                          public juce::FileBrowserListener,
                          public juce::Timer
{
public:
    static constexpr int openOneFile = 1;
    static constexpr int saveFile = 5;

    // The title text is not shown (the title is a picture chosen by titleStyle: 1 SAVE AS,
    // 2 LOAD, others none).
    OrvaltFileBrowser (const juce::String& name, const juce::String& titleText,
                       const juce::File& initialFolder, const juce::String& wildcard,
                       int mode, int titleStyle, int okStyle);
    ~OrvaltFileBrowser() override;

    virtual void show();
    virtual void hide();
    virtual void buildBrowser (int browserFlags);
    virtual void okPressed();
    virtual void cancelPressed();
    virtual void newFolderPressed();
    virtual void setExitParentModal (bool shouldExitParentModal);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}
    void timerCallback() override;

    // The browser inside the panel (null when the mode built nothing).
    juce::FileBrowserComponent* getFileBrowser() const noexcept { return browser.get(); }
    int getMode() const noexcept { return mode; }

    // The framework's browser flags for a mode, or 0 for a mode that builds nothing.
    static int flagsForMode (int mode) noexcept;

protected:
    Orvalt2StateKickButton okButton { "OK" };
    Orvalt2StateKickButton cancelButton { "CANCEL" };
    std::unique_ptr<Orvalt2StateKickButton> newFolderButton;
    std::unique_ptr<OrvaltNewFolderComponent> newFolderComponent;

private:
    juce::String wildcard;
    juce::File initialFolder;
    int mode;
    int titleStyle;
    int okStyle;
    bool exitParentModal = false;
    juce::Image background;
    juce::Image title;
    // The filter outlives the browser, which keeps a pointer to it.
    std::unique_ptr<juce::WildcardFileFilter> filter;
    std::unique_ptr<juce::FileBrowserComponent> browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltFileBrowser)
};
