#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A drop-down list for the window's choice parameters, drawn flat: the picture of the box and
// its arrows is part of the image behind it. It keeps the framework combo box's selection model
// (items with ids, the selected id held in a juce::Value, a label showing the selected text,
// asynchronous listener calls, a pop-up menu) but is its own component: the label fills the box
// with a font of at most 13 pixels, no arrow is drawn, the menu's items are as high as the box
// (12 to 24 pixels), arrow keys step without wrapping and the wheel goes to the parent.
// Several changes before the posted update is delivered reach each listener once. Message thread.
class ComboBoxCustom : public juce::Component,
                       public juce::SettableTooltipClient,
                       private juce::Label::Listener,
                       private juce::Value::Listener,
                       private juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void comboBoxChanged (ComboBoxCustom* box) = 0;
    };

    // Shows a built menu and calls back with the chosen id (0 when dismissed). The default
    // shows it asynchronously through the framework; tests put in their own.
    using MenuLauncher = std::function<void (juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void (int)>)>;

    explicit ComboBoxCustom (const juce::String& name);
    ~ComboBoxCustom() override;

    // Appends an item; an empty text is ignored. Ids are the caller's to keep unique and not 0.
    void addItem (const juce::String& text, int id);
    int getNumItems() const noexcept;

    void setSelectedId (int id, juce::NotificationType notification = juce::sendNotificationAsync);
    // Out of range selects nothing (id 0, empty text).
    void setSelectedItemIndex (int index, juce::NotificationType notification = juce::sendNotificationAsync);
    // 0 or -1 when nothing is selected, or when the label shows another text than the item's.
    int getSelectedId() const;
    int getSelectedItemIndex() const;
    juce::String getText() const;

    // Selects the item delta places away with an asynchronous notification, if there is one;
    // no wrap-around. With nothing selected, +1 selects the first item.
    bool nudgeSelectedItem (int delta);

    // Opens the menu unless it is already open.
    virtual void showPopup();

    // The menu showPopup shows: every item with its id, the selected one ticked, or one disabled
    // "(no choices)" entry; and how it is shown.
    juce::PopupMenu createPopupMenu() const;
    juce::PopupMenu::Options createPopupMenuOptions();
    // What a closed menu hands back: none for a box deleted meanwhile; a non-zero result
    // selects that id with an asynchronous notification.
    static void popupMenuFinished (int result, ComboBoxCustom* box);
    void setMenuLauncher (MenuLauncher launcher);

    void setEditableText (bool isEditable);
    void setJustificationType (juce::Justification justification);
    void setTextWhenNothingSelected (const juce::String& text);
    void setTooltip (const juce::String& newTooltip) override;

    // Each listener is added once; they are called from the last added to the first.
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void resized() override;
    void colourChanged() override;

private:
    struct ComboBoxItem
    {
        juce::String text;
        int id;
    };

    void labelTextChanged (juce::Label* labelThatChanged) override;
    void valueChanged (juce::Value& value) override;
    void handleAsyncUpdate() override;

    const ComboBoxItem* itemForId (int id) const;
    void sendChange (juce::NotificationType notification);

    std::vector<ComboBoxItem> items;
    juce::Value currentId;
    juce::ListenerList<Listener> listeners;
    int lastCurrentId = 0;
    bool isButtonDown = false;
    bool menuActive = false;
    std::unique_ptr<juce::Label> label;
    juce::String textWhenNothingSelected;
    juce::String noChoicesMessage;
    MenuLauncher menuLauncher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxCustom)
};
