#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A momentary image button: it shows frame 1 of a two-frame filmstrip while held down and frame 0
// otherwise, never toggles, and its action is the framework's click (buttonClicked runs when the
// mouse is released over it). Message thread.
class Orvalt2StateKickButton final : public juce::Button
{
public:
    explicit Orvalt2StateKickButton (const juce::String& name);
    ~Orvalt2StateKickButton() override;

    void setImage (const juce::Image& twoFrameImage);

    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    Filmstrip filmstrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvalt2StateKickButton)
};
