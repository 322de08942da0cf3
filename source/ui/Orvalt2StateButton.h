#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A toggling image button: each click flips the toggle state; the picture is frame 0 (off) or
// frame 1 (on) of a two-frame filmstrip, whatever the mouse does. Message thread.
class Orvalt2StateButton final : public juce::Button
{
public:
    explicit Orvalt2StateButton (const juce::String& name);
    ~Orvalt2StateButton() override;

    void setImage (const juce::Image& twoFrameImage);

    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    Filmstrip filmstrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvalt2StateButton)
};
