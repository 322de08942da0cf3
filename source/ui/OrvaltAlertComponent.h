#pragma once

#include "ui/Orvalt2StateKickButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The in-window message panel (486 x 200): an icon, a text and an OK button, optionally with
// CANCEL. Hidden until shown; a shown alert is modal, so what lies below takes no input. With
// exitParentModal it takes the modal state over from a modal parent and gives it back when it
// hides. Message thread.
class OrvaltAlertComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    static constexpr int okOnly = 1;
    static constexpr int okAndCancel = 2;
    static constexpr int warningIcon = 1;
    static constexpr int sadIcon = 4;

    explicit OrvaltAlertComponent (const juce::String& name);
    ~OrvaltAlertComponent() override;

    virtual void setText (const juce::String& text);
    // type 1: OK only, centred; type 2: OK and CANCEL. Any other type does nothing at all.
    virtual void show (int type, int iconType);
    virtual void hide();
    virtual void okPressed();
    virtual void cancelPressed();
    virtual void setExitParentModal (bool shouldExitParentModal);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    juce::String getText() const { return textLabel.getText(); }
    int getIconType() const noexcept { return iconType; }

private:
    juce::Image background;
    juce::Image icon;
    bool exitParentModal = false;
    int iconType = warningIcon;
    juce::Label textLabel { "titleText_" };
    Orvalt2StateKickButton okButton { "OK" };
    Orvalt2StateKickButton cancelButton { "CANCEL" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltAlertComponent)
};
