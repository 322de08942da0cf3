/*
 * Wraps the framework's file browser in an image panel with OK and CANCEL buttons, plus a New
 * Folder button and its dialog when saving. The constructor turns the mode into browser flags and
 * builds all of this only for modes 1 to 5; any other mode leaves no browser, and the methods that
 * would use it skip it. show enters the modal state, refreshes the listing, clears the file name
 * and starts a 200 ms timer that enables OK only for a usable choice; hide leaves the modal state
 * and stops the timer. OK and CANCEL both end in hide unless a subclass overrides them.
 */
#include "ui/OrvaltFileBrowser.h"

#include "ui/OrvaltNewFolderComponent.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayImages.h"
#include "ui/OverlayModality.h"

using vaskirin::images::ImageId;

namespace
{
    juce::String usableWildcard (const juce::String& pattern)
    {
        // An empty or whitespace-only pattern becomes "*", which matches every file name.
        return pattern.containsOnly (" \t\n\v\f\r") ? juce::String ("*") : pattern;
    }
}

OrvaltFileBrowser::OrvaltFileBrowser (const juce::String& name, const juce::String&,
                                      const juce::File& startFolder, const juce::String& pattern,
                                      int browserMode, int titleStyleToShow, int okStyleToShow)
    : juce::Component (name),
      wildcard (usableWildcard (pattern)),
      initialFolder (startFolder),
      mode (browserMode),
      titleStyle (titleStyleToShow),
      okStyle (okStyleToShow)
{
    // Without flags no browser is built, so the component keeps a zero size and paint draws
    // nothing.
    if (const int browserFlags = flagsForMode (mode); browserFlags != 0)
        buildBrowser (browserFlags);
}

OrvaltFileBrowser::~OrvaltFileBrowser()
{
    stopTimer();
    if (browser != nullptr)
        browser->removeListener (this);
}

int OrvaltFileBrowser::flagsForMode (int browserMode) noexcept
{
    using B = juce::FileBrowserComponent;
    switch (browserMode)
    {
        // Modes: 1 one file, 2 several files, 3 files and folders, 4 one folder, 5 save with an
        // overwrite warning.
        case 1: return B::openMode | B::canSelectFiles;
        case 2: return B::openMode | B::canSelectFiles | B::canSelectMultipleItems;
        case 3: return B::openMode | B::canSelectFiles | B::canSelectDirectories | B::canSelectMultipleItems;
        case 4: return B::openMode | B::canSelectDirectories;
        case 5: return B::saveMode | B::canSelectFiles | B::warnAboutOverwriting;
        default: return 0;
    }
}

void OrvaltFileBrowser::buildBrowser (int browserFlags)
{
    using B = juce::FileBrowserComponent;
    // Each pattern is filled only when the mode can select that kind of item; mode 4 gets an empty
    // file pattern and mode 1 an empty folder pattern.
    filter = std::make_unique<juce::WildcardFileFilter> ((browserFlags & B::canSelectFiles) != 0 ? wildcard : juce::String(),
                                                         (browserFlags & B::canSelectDirectories) != 0 ? "*" : juce::String(),
                                                         juce::String());

    background = OverlayImages::load (ImageId::browserPanel);
    setSize (background.getWidth(), background.getHeight());
    if (OverlayImages::hasTitle (titleStyle))
        title = OverlayImages::load (OverlayImages::titleImageForStyle (titleStyle));

    // The browser gets the filter as a raw pointer, so filter has to stay alive for as long as
    // browser does.
    browser = std::make_unique<B> (browserFlags, initialFolder, filter.get(), nullptr);
    // The listing runs from y 50 to 425, across the full panel width, above the buttons at 435.
    browser->setBounds (0, 50, background.getWidth(), 375);
    browser->addListener (this);
    addAndMakeVisible (*browser);

    OverlayButton::prepare (okButton, okStyle, { 375, 435, 108, 30 }, *this, *this);
    OverlayButton::prepare (cancelButton, OverlayImages::cancelStyle, { 494, 435, 108, 30 }, *this, *this);

    // Only the save mode gets New Folder; its dialog takes the modal state over from this browser
    // and stays hidden until newFolderPressed shows it.
    if (mode == saveFile)
    {
        newFolderButton = std::make_unique<Orvalt2StateKickButton> ("New Folder");
        OverlayButton::prepare (*newFolderButton, OverlayImages::newFolderStyle, { 37, 435, 108, 30 }, *this, *this);

        newFolderComponent = std::make_unique<OrvaltNewFolderComponent> ("newFolderComponent_", browser.get(),
                                                                         "Please enter the name of the new folder:");
        newFolderComponent->setExitParentModal (true);
        addChildComponent (*newFolderComponent);
    }
}

void OrvaltFileBrowser::setExitParentModal (bool shouldExitParentModal)
{
    exitParentModal = shouldExitParentModal;
}

void OrvaltFileBrowser::show()
{
    OverlayModality::enter (*this, exitParentModal);
    if (browser != nullptr)
    {
        browser->refresh();
        // Each showing starts with an empty file name.
        browser->setFileName ({});
    }
    if (newFolderComponent != nullptr)
        newFolderComponent->setBounds (77, 130, 486, 200);
    setVisible (true);
    // One tick runs at once, so OK is in the right state immediately instead of after 200 ms.
    timerCallback();
    startTimer (200);
}

void OrvaltFileBrowser::hide()
{
    OverlayModality::leave (*this, exitParentModal);
    stopTimer();
    setVisible (false);
}

void OrvaltFileBrowser::okPressed() { hide(); }
void OrvaltFileBrowser::cancelPressed() { hide(); }

void OrvaltFileBrowser::newFolderPressed()
{
    // The dialog opens only while the browser's current root is an existing directory.
    if (browser != nullptr && newFolderComponent != nullptr && browser->getRoot().isDirectory())
        newFolderComponent->show();
}

void OrvaltFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        okPressed();
    else if (button == &cancelButton)
        cancelPressed();
    else if (button != nullptr && button == newFolderButton.get())
        newFolderPressed();
}

// A double-click confirms like OK, and so does nothing while OK is disabled. Its first click
// selected the file a moment ago, sooner than the next tick, so OK is judged again first.
void OrvaltFileBrowser::fileDoubleClicked (const juce::File&)
{
    timerCallback();
    okButton.triggerClick();
}

void OrvaltFileBrowser::timerCallback()
{
    // Modes 2 to 4 never change OK here, so it stays as prepared.
    if (browser == nullptr)
        return;
    if (mode == saveFile)
    {
        // In save mode OK follows the browser's own judgement of the chosen file.
        OverlayButton::setUsable (okButton, browser->currentFileIsValid());
    }
    else if (mode == openOneFile)
    {
        const auto selected = browser->getSelectedFile (0);
        // Mode 1 needs a selected file that exists; an empty path fails first.
        OverlayButton::setUsable (okButton, selected.getFullPathName().isNotEmpty() && selected.existsAsFile());
    }
}

void OrvaltFileBrowser::paint (juce::Graphics& g)
{
    // A browser that was never built has no background, so nothing is drawn.
    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat());
    // The title is centred horizontally, 12 pixels from the top.
    if (title.isValid())
        g.drawImageAt (title, juce::roundToInt (getWidth() * 0.5) - title.getWidth() / 2, 12);
}
