/*
 * Builds the about box from its background picture, sized to that picture, with a close button and
 * a version label at fixed pixel positions over it. show and hide pair the overlay's modal entry
 * and exit with visibility, and the close button's click goes back through hide.
 */
#include "ui/OrvaltSplashScreen.h"

#include "ui/OverlayImages.h"
#include "ui/OverlayModality.h"

using vaskirin::images::ImageId;

OrvaltSplashScreen::OrvaltSplashScreen (const juce::String& name)
    : juce::Component (name),
      background (OverlayImages::load (ImageId::aboutPanel))
{
    setSize (background.getWidth(), background.getHeight());

    closeButton.setButtonText ("Close");
    closeButton.setImage (OverlayImages::load (ImageId::aboutCloseButton));
    closeButton.setBounds (210, 467, 40, 48);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    versionLabel.setBounds (92, 175, 360, 16);
    versionLabel.setJustificationType (juce::Justification::bottomLeft);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0x32, 0x32, 0x32));
    addAndMakeVisible (versionLabel);

    // Starts hidden, so adding it to a parent does not display it until show is called.
    setVisible (false);
}

OrvaltSplashScreen::~OrvaltSplashScreen()
{
    closeButton.removeListener (this);
}

void OrvaltSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel.setText (text, juce::dontSendNotification);
}

// The editor below is never modal, so there is no modal state to hand over.
void OrvaltSplashScreen::show()
{
    OverlayModality::enter (*this, false);
    setVisible (true);
}

void OrvaltSplashScreen::hide()
{
    OverlayModality::leave (*this, false);
    setVisible (false);
}

void OrvaltSplashScreen::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        hide();
}

void OrvaltSplashScreen::paint (juce::Graphics& g)
{
    // Stretches the picture over the bounds, which the constructor set to the picture's own size.
    g.drawImage (background, getLocalBounds().toFloat());
}
