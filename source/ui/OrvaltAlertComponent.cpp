/*
 * Builds the message panel at its background image's size, with a centred black label and OK and
 * CANCEL buttons reported to this component. show enters the modal state, swaps the icon when its
 * type changes and lays out the buttons for the type; hide leaves the modal state again. Both
 * buttons end in hide unless a subclass overrides okPressed or cancelPressed.
 */
#include "ui/OrvaltAlertComponent.h"

#include "ui/OverlayButton.h"
#include "ui/OverlayImages.h"
#include "ui/OverlayModality.h"

using vaskirin::images::ImageId;

OrvaltAlertComponent::OrvaltAlertComponent (const juce::String& name)
    : juce::Component (name),
      background (OverlayImages::load (ImageId::alertPanel)),
      icon (OverlayImages::load (OverlayImages::alertIconForType (warningIcon)))
{
    setSize (background.getWidth(), background.getHeight());

    textLabel.setJustificationType (juce::Justification::centred);
    textLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible (textLabel);

    // Placed by show, after the type is known.
    OverlayButton::prepare (okButton, OverlayImages::okStyle, {}, *this, *this);
    OverlayButton::prepare (cancelButton, OverlayImages::cancelStyle, {}, *this, *this);
}

OrvaltAlertComponent::~OrvaltAlertComponent()
{
    okButton.removeListener (this);
    cancelButton.removeListener (this);
}

void OrvaltAlertComponent::setText (const juce::String& text)
{
    textLabel.setText (text, juce::dontSendNotification);
}

void OrvaltAlertComponent::setExitParentModal (bool shouldExitParentModal)
{
    exitParentModal = shouldExitParentModal;
}

void OrvaltAlertComponent::show (int type, int newIconType)
{
    // Any other type returns before the modal state is entered, so nothing about the panel
    // changes.
    if (type != okOnly && type != okAndCancel)
        return;

    OverlayModality::enter (*this, exitParentModal);

    // The constructor loaded the warning icon, so a first warning alert loads nothing here.
    if (newIconType != iconType)
    {
        iconType = newIconType;
        icon = OverlayImages::load (OverlayImages::alertIconForType (iconType));
    }

    textLabel.setBounds (6, 56, 472, 92);
    if (type == okAndCancel)
    {
        // Two buttons sit side by side around the middle: OK spans 129 to 237 and CANCEL 248 to
        // 356, a midpoint near 243; alone, OK at 189 has its centre at 189 + 54 = 243, half of
        // 486.
        okButton.setBounds (129, 154, 108, 30);
        cancelButton.setBounds (248, 154, 108, 30);
        cancelButton.setVisible (true);
    }
    else
    {
        okButton.setBounds (189, 154, 108, 30);
        cancelButton.setVisible (false);
    }
    setVisible (true);
    repaint();
}

void OrvaltAlertComponent::hide()
{
    OverlayModality::leave (*this, exitParentModal);
    setVisible (false);
}

void OrvaltAlertComponent::okPressed() { hide(); }
void OrvaltAlertComponent::cancelPressed() { hide(); }

// Clicks from any other button are ignored.
void OrvaltAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        okPressed();
    else if (button == &cancelButton)
        cancelPressed();
}

void OrvaltAlertComponent::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat());
    // The icon is centred horizontally, 12 pixels from the top: on a 486-wide panel with a
    // 100-wide icon, x = 243 - 50 = 193.
    const int x = juce::roundToInt (getWidth() * 0.5) - icon.getWidth() / 2;
    g.drawImageAt (icon, x, 12);
}
