/*
 * Toggles on every click and paints frame 1 or frame 0 of its two-frame strip by toggle state,
 * stretched over its bounds.
 */
#include "ui/Orvalt2StateButton.h"

Orvalt2StateButton::Orvalt2StateButton (const juce::String& name) : juce::Button (name)
{
    setClickingTogglesState (true);
}

Orvalt2StateButton::~Orvalt2StateButton() = default;

void Orvalt2StateButton::setImage (const juce::Image& twoFrameImage)
{
    filmstrip.setImage (twoFrameImage, 2);
    // Repainted so the new image shows at once.
    repaint();
}

void Orvalt2StateButton::paintButton (juce::Graphics& g, bool, bool)
{
    filmstrip.drawFrame (g, getToggleState() ? 1 : 0, getLocalBounds());
}
