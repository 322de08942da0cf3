/*
 * Paints frame 1 of its two-frame strip while pressed and frame 0 otherwise, stretched over its
 * bounds; clicking never changes its toggle state.
 */
#include "ui/Orvalt2StateKickButton.h"

Orvalt2StateKickButton::Orvalt2StateKickButton (const juce::String& name) : juce::Button (name)
{
    setClickingTogglesState (false);
}

Orvalt2StateKickButton::~Orvalt2StateKickButton() = default;

void Orvalt2StateKickButton::setImage (const juce::Image& twoFrameImage)
{
    filmstrip.setImage (twoFrameImage, 2);
    // Repainted so the new image shows at once.
    repaint();
}

void Orvalt2StateKickButton::paintButton (juce::Graphics& g, bool, bool isButtonDown)
{
    filmstrip.drawFrame (g, isButtonDown ? 1 : 0, getLocalBounds());
}
