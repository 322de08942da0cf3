#pragma once

#include "ui/Orvalt2StateKickButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The overlays' push buttons: a kick button with the picture of a button style, placed, heard
// and shown on its overlay; and the usable look of a button that waits for valid input.
// Message thread.
class OverlayButton final
{
public:
    static void prepare (Orvalt2StateKickButton& button, int style, juce::Rectangle<int> bounds,
                         juce::Button::Listener& listener, juce::Component& overlay);

    // Enabled at full opacity, or disabled at half.
    static void setUsable (juce::Button& button, bool usable);

    OverlayButton() = delete;
};
