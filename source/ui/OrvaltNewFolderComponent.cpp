/*
 * Prompts for a folder name and creates that folder inside the folder the owning browser shows.
 * show enters the overlay modal state, clears and focuses the text field, and starts a 200 ms
 * timer that enables OK only while the field holds text; hide leaves the modal state and stops the
 * timer. OK runs createFolder, which cleans the name and checks both the name and its place. It
 * then either refreshes the browser and hides, or shows the child alert with a warning and leaves
 * the prompt open.
 */
#include "ui/OrvaltNewFolderComponent.h"

#include "ui/FolderContainment.h"
#include "ui/FolderNameRules.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayImages.h"
#include "ui/OverlayModality.h"

using vaskirin::images::ImageId;

OrvaltNewFolderComponent::OrvaltNewFolderComponent (const juce::String& name,
                                                    juce::FileBrowserComponent* owningBrowser,
                                                    const juce::String& promptText)
    : juce::Component (name),
      background (OverlayImages::load (ImageId::alertPanel)),
      browser (owningBrowser)
{
    setSize (background.getWidth(), background.getHeight());

    promptLabel.setText (promptText, juce::dontSendNotification);
    promptLabel.setJustificationType (juce::Justification::centred);
    promptLabel.setColour (juce::Label::textColourId, juce::Colours::black.withAlpha (static_cast<juce::uint8> (250)));
    // The label spans 20% to 50% of the height: on a 200-pixel panel, y 40 and height 60.
    promptLabel.setBounds (0, juce::roundToInt (getHeight() * 0.2), getWidth(), juce::roundToInt (getHeight() * 0.3));
    addAndMakeVisible (promptLabel);

    textEditor.setBounds (20, 88, 446, 24);
    textEditor.addListener (this);
    addAndMakeVisible (textEditor);

    OverlayButton::prepare (okButton, OverlayImages::okStyle, { 129, 154, 108, 30 }, *this, *this);
    OverlayButton::prepare (cancelButton, OverlayImages::cancelStyle, { 248, 154, 108, 30 }, *this, *this);

    alert.setBounds (getLocalBounds());
    alert.setExitParentModal (true);
    addChildComponent (alert);
}

OrvaltNewFolderComponent::~OrvaltNewFolderComponent()
{
    stopTimer();
    textEditor.removeListener (this);
}

void OrvaltNewFolderComponent::setExitParentModal (bool shouldExitParentModal)
{
    exitParentModal = shouldExitParentModal;
}

void OrvaltNewFolderComponent::show()
{
    textEditor.clear();   // also clears the undo history
    OverlayModality::enter (*this, exitParentModal);
    setVisible (true);
    textEditor.grabKeyboardFocus();   // so that the name can be typed at once
    // Runs once immediately, so OK starts disabled for the cleared field instead of waiting for
    // the first 200 ms tick.
    timerCallback();
    startTimer (200);
}

void OrvaltNewFolderComponent::hide()
{
    OverlayModality::leave (*this, exitParentModal);
    setVisible (false);
    stopTimer();
}

void OrvaltNewFolderComponent::timerCallback()
{
    OverlayButton::setUsable (okButton, textEditor.getText().isNotEmpty());
}

void OrvaltNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&) { okButton.triggerClick(); }
void OrvaltNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&) { cancelButton.triggerClick(); }

void OrvaltNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
        hide();
    else if (button == &okButton)
        createFolder();
}

void OrvaltNewFolderComponent::refuse (const char* message)
{
    alert.setText (message);
    alert.show (OrvaltAlertComponent::okOnly, OrvaltAlertComponent::warningIcon);
}

void OrvaltNewFolderComponent::createFolder()
{
    // createLegalFileName removes characters not allowed in file names, so text made only of them
    // becomes empty and OK then does nothing.
    const auto name = juce::File::createLegalFileName (textEditor.getText());
    if (name.isEmpty() || browser == nullptr)
        return;

    // The folder the list shows, checked again now: it may have changed since OK was enabled.
    const auto folder = browser->getRoot();
    const auto target = folder.getChildFile (name);
    const bool placeAllowed = containingFolder == juce::File() || FolderContainment::isInsideOrRoot (containingFolder, folder);
    // The parent check refuses any name that getChildFile resolves to something other than a
    // direct child of the shown folder.
    if (! FolderNameRules::isAcceptableFolderName (name) || ! placeAllowed || target.getParentDirectory() != folder)
        return refuse (failedText);
    if (target.exists())
        return refuse (existsText);
    // A failure to create shows the same message as an unusable name, and the prompt stays open so
    // that another name can be tried.
    if (! target.createDirectory().wasOk())
        return refuse (failedText);

    // The browser is refreshed so that it lists the new folder before the prompt closes.
    browser->refresh();
    hide();
}

void OrvaltNewFolderComponent::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat());
}
