/*
 * Gives an overlay push button its picture by style, its place, the listener and its parent in one
 * call. It also dims a button that cannot be used yet.
 */
#include "ui/OverlayButton.h"

#include "ui/OverlayImages.h"

void OverlayButton::prepare (Orvalt2StateKickButton& button, int style, juce::Rectangle<int> bounds,
                             juce::Button::Listener& listener, juce::Component& overlay)
{
    button.setImage (OverlayImages::load (OverlayImages::buttonImageForStyle (style)));
    button.setBounds (bounds);
    button.addListener (&listener);
    overlay.addAndMakeVisible (button);
}

void OverlayButton::setUsable (juce::Button& button, bool usable)
{
    button.setEnabled (usable);
    button.setAlpha (usable ? 1.0f : 0.5f);
}
