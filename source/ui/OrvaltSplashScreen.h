#pragma once

#include "ui/Orvalt2StateKickButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The about box (460 x 532): the about picture, the version text and a close button. Hidden
// until shown; modal while shown. Message thread.
class OrvaltSplashScreen final : public juce::Component,
                                 public juce::Button::Listener
{
public:
    explicit OrvaltSplashScreen (const juce::String& name);
    ~OrvaltSplashScreen() override;

    void setVersionText (const juce::String& text);
    juce::String getVersionText() const { return versionLabel.getText(); }

    virtual void show();
    virtual void hide();

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

private:
    juce::Image background;
    Orvalt2StateKickButton closeButton { "closeButton_" };
    juce::Label versionLabel { "versionLabel_" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltSplashScreen)
};
