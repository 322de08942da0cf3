/*
 * Keeps one selection in step across three places: the item list, the id held in currentId and the
 * label's text. setSelectedId is the one path that changes all three, and every change of
 * selection or text ends in a posted update that calls the listeners. showPopup builds the menu
 * from the items and hands it to the menu launcher. The answer comes back through
 * popupMenuFinished, which reaches the box only through a SafePointer. The label is built anew on
 * each look-and-feel, parent or colour change, and every member function after the constructor
 * expects it to exist.
 */
#include "ui/ComboBoxCustom.h"

namespace
{
// The default launcher; it takes the menu by value because the launcher type passes it that way.
void showAsynchronously (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> done)
{
    menu.showMenuAsync (options, std::move (done));
}
} // namespace

ComboBoxCustom::ComboBoxCustom (const juce::String& name)
    : juce::Component (name), noChoicesMessage ("(no choices)"), menuLauncher (showAsynchronously)
{
    setRepaintsOnMouseActivity (true);
    // Creates the first label, which the rest of the class dereferences without checking.
    lookAndFeelChanged();
    // A write to currentId from outside the box reaches valueChanged and selects that id.
    currentId.addListener (this);
}

ComboBoxCustom::~ComboBoxCustom()
{
    currentId.removeListener (this);
    // dismissAllActiveMenus closes every open pop-up menu, not only this box's menu.
    if (menuActive)
        juce::PopupMenu::dismissAllActiveMenus();
    label.reset();
}

//==============================================================================
void ComboBoxCustom::addItem (const juce::String& text, int id)
{
    // Ids are not checked, so a duplicate id is stored as a second item.
    if (text.isNotEmpty())
        items.push_back ({ text, id });
}

int ComboBoxCustom::getNumItems() const noexcept
{
    return static_cast<int> (items.size());
}

const ComboBoxCustom::ComboBoxItem* ComboBoxCustom::itemForId (int id) const
{
    if (id == 0)
        return nullptr;
    // Searching from the back means that with a duplicated id, the item added last gives the text.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (item->id == id)
            return &*item;
    return nullptr;
}

void ComboBoxCustom::setSelectedId (int id, juce::NotificationType notification)
{
    const auto* item = itemForId (id);
    const juce::String newText = item != nullptr ? item->text : juce::String();
    // Nothing changes and nobody is told when both id and text already match; for example, id 0
    // with an empty label returns here.
    if (lastCurrentId == id && label->getText() == newText)
        return;

    label->setText (newText, juce::dontSendNotification);
    // lastCurrentId is set before currentId so that the valueChanged this write causes finds them
    // equal and does not select again.
    lastCurrentId = id;
    currentId = id;
    repaint();
    sendChange (notification);
}

void ComboBoxCustom::setSelectedItemIndex (int index, juce::NotificationType notification)
{
    const bool inRange = index >= 0 && index < getNumItems();
    // With three items, index 3 or -1 selects id 0 and empties the label.
    setSelectedId (inRange ? items[static_cast<size_t> (index)].id : 0, notification);
}

int ComboBoxCustom::getSelectedId() const
{
    const auto* item = itemForId (currentId.getValue());
    // An editable label may have been typed over, and then no item is selected even though
    // currentId still holds an id.
    return item != nullptr && label->getText() == item->text ? item->id : 0;
}

int ComboBoxCustom::getSelectedItemIndex() const
{
    const int id = currentId.getValue();
    // Unlike itemForId, this searches from the front and stops at the first matching id, giving -1
    // if its text differs.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id)
            return label->getText() == items[i].text ? static_cast<int> (i) : -1;
    return -1;
}

juce::String ComboBoxCustom::getText() const
{
    return label->getText();
}

bool ComboBoxCustom::nudgeSelectedItem (int delta)
{
    // With nothing selected the index is -1: +1 gives 0, the first item, and -1 gives -2, which is
    // refused.
    const int index = getSelectedItemIndex() + delta;
    if (index < 0 || index >= getNumItems())
        return false;
    setSelectedItemIndex (index, juce::sendNotificationAsync);
    return true;
}

void ComboBoxCustom::sendChange (juce::NotificationType notification)
{
    if (notification == juce::dontSendNotification)
        return;
    // Posting first lets several async changes reach listeners once; a sync request then delivers
    // the pending update at once.
    triggerAsyncUpdate();
    if (notification == juce::sendNotificationSync)
        handleUpdateNowIfNeeded();
}

void ComboBoxCustom::handleAsyncUpdate()
{
    // A listener may delete the box: the calls stop as soon as it is gone.
    const juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.comboBoxChanged (this); });
}

void ComboBoxCustom::labelTextChanged (juce::Label*)
{
    // Typed text notifies listeners but leaves currentId as it was.
    triggerAsyncUpdate();
}

void ComboBoxCustom::valueChanged (juce::Value&)
{
    const int id = currentId.getValue();
    if (lastCurrentId != id)
        setSelectedId (id, juce::sendNotificationAsync);
}

void ComboBoxCustom::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ComboBoxCustom::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
void ComboBoxCustom::showPopup()
{
    if (menuActive)
        return;
    auto menu = createPopupMenu();
    // This is set before launching because a launcher that calls back at once clears it in
    // popupMenuFinished; setting it afterwards would leave the box locked with no menu open.
    menuActive = true;
    menuLauncher (std::move (menu), createPopupMenuOptions(),
                  [box = juce::Component::SafePointer<ComboBoxCustom> (this)] (int result) { popupMenuFinished (result, box.getComponent()); });
}

juce::PopupMenu ComboBoxCustom::createPopupMenu() const
{
    juce::PopupMenu menu;
    // The menu uses the box's look and feel, not the default one.
    menu.setLookAndFeel (&getLookAndFeel());
    const int selectedId = getSelectedId();
    for (const auto& item : items)
        menu.addItem (item.id, item.text, true, item.id == selectedId);
    if (items.empty())
        menu.addItem (1, noChoicesMessage, false, false);
    return menu;
}

juce::PopupMenu::Options ComboBoxCustom::createPopupMenuOptions()
{
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withItemThatMustBeVisible (getSelectedId())
        .withMinimumWidth (getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (juce::jlimit (12, 24, getHeight()));
}

void ComboBoxCustom::popupMenuFinished (int result, ComboBoxCustom* box)
{
    if (box == nullptr)
        return;
    box->menuActive = false;
    // A result of 0 means the menu was dismissed and keeps the selection.
    if (result != 0)
        box->setSelectedId (result, juce::sendNotificationAsync);
}

void ComboBoxCustom::setMenuLauncher (MenuLauncher launcher)
{
    menuLauncher = std::move (launcher);
}

//==============================================================================
void ComboBoxCustom::setEditableText (bool isEditable)
{
    if (label->isEditableOnSingleClick() == isEditable && label->isEditableOnDoubleClick() == isEditable)
        return;
    label->setEditable (isEditable, isEditable, false);
    // An editable label takes the keyboard focus itself, so the box wants the focus only when its
    // label is not editable.
    setWantsKeyboardFocus (! isEditable);
    resized();
}

void ComboBoxCustom::setJustificationType (juce::Justification justification)
{
    label->setJustificationType (justification);
}

void ComboBoxCustom::setTextWhenNothingSelected (const juce::String& text)
{
    if (textWhenNothingSelected == text)
        return;
    textWhenNothingSelected = text;
    repaint();
}

void ComboBoxCustom::setTooltip (const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip (newTooltip);
    label->setTooltip (newTooltip);
}

//==============================================================================
void ComboBoxCustom::lookAndFeelChanged()
{
    repaint();

    // A fresh label takes the old one's settings and text.
    auto newLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
    if (label != nullptr)
    {
        // Editability carries over as single-click editing only.
        newLabel->setEditable (label->isEditable(), false, false);
        newLabel->setJustificationType (label->getJustificationType());
        newLabel->setTooltip (label->getTooltip());
        newLabel->setText (label->getText(), juce::dontSendNotification);
    }
    // The old label is destroyed here, after its settings have been copied.
    label = std::move (newLabel);

    addAndMakeVisible (label.get());
    setWantsKeyboardFocus (! label->isEditable());
    label->addListener (this);
    // Clicks on the label reach the box's mouse handlers, with the label as e.eventComponent.
    label->addMouseListener (this, false);

    // The label's backgrounds and outline are transparent because paint draws the box's background
    // and outline beneath it.
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId, findColour (juce::ComboBox::textColourId));
    label->setColour (juce::TextEditor::textColourId, findColour (juce::ComboBox::textColourId));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::highlightColourId));
    label->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);

    resized();
}

void ComboBoxCustom::parentHierarchyChanged()
{
    lookAndFeelChanged();
}

void ComboBoxCustom::colourChanged()
{
    lookAndFeelChanged();
}

void ComboBoxCustom::resized()
{
    // Before the first layout the size is zero, and the label keeps its bounds and font.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    label->setBounds (getLocalBounds());
    // Height 20 gives 17, capped at 13; height 10 gives 8.5.
    label->setFont (juce::Font (juce::jmin (0.85f * static_cast<float> (getHeight()), 13.0f)));
}

void ComboBoxCustom::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ComboBox::backgroundColourId));

    // Focused and enabled, the box shows no outline.
    if (! (isEnabled() && hasKeyboardFocus (false)))
    {
        g.setColour (findColour (juce::ComboBox::outlineColourId));
        g.drawRect (getLocalBounds(), 1);
    }

    if (textWhenNothingSelected.isNotEmpty() && label->getText().isEmpty() && ! label->isBeingEdited())
    {
        const auto font = label->getFont();
        g.setColour (findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.5f));
        g.setFont (font);
        // Line count is the label's height divided by the font height, at least 1.
        g.drawFittedText (textWhenNothingSelected, label->getBounds().reduced (2, 1), label->getJustificationType(),
                          juce::jmax (1, static_cast<int> (static_cast<float> (label->getHeight()) / font.getHeight())));
    }
}

void ComboBoxCustom::enablementChanged()
{
    repaint();
}

void ComboBoxCustom::focusGained (FocusChangeType)
{
    repaint();
}

void ComboBoxCustom::focusLost (FocusChangeType)
{
    repaint();
}

//==============================================================================
void ComboBoxCustom::mouseDown (const juce::MouseEvent& e)
{
    // Keeps mouseDrag coming while the button is held.
    beginDragAutoRepeat (300);
    // A pop-up-menu click (right button) opens nothing here or on release.
    isButtonDown = isEnabled() && ! e.mods.isPopupMenu();
    // On an editable label, a press on the label starts editing, and only a press on the box's own
    // area opens the menu.
    if (isButtonDown && (e.eventComponent == this || ! label->isEditable()))
        showPopup();
}

void ComboBoxCustom::mouseDrag (const juce::MouseEvent& e)
{
    beginDragAutoRepeat (50);
    if (isButtonDown && e.mouseWasDraggedSinceMouseDown())
        showPopup();
}

void ComboBoxCustom::mouseUp (const juce::MouseEvent& e)
{
    if (! isButtonDown)
        return;
    isButtonDown = false;
    repaint();
    const auto relative = e.getEventRelativeTo (this);
    // The press has usually opened the menu already; showPopup then returns at once because
    // menuActive is still set.
    if (reallyContains (relative.getPosition(), true) && (relative.eventComponent == this || ! label->isEditable()))
        showPopup();
}

void ComboBoxCustom::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel does not change the selection: it goes on to the parent.
    juce::Component::mouseWheelMove (e, wheel);
}

bool ComboBoxCustom::keyPressed (const juce::KeyPress& key)
{
    // Any one of shift, ctrl or alt held leaves the key to others.
    if (key.getModifiers().testFlags (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier))
        return false;

    const int code = key.getKeyCode();
    // A step past either end still consumes the key.
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
        nudgeSelectedItem (-1);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey)
        nudgeSelectedItem (1);
    else if (code == juce::KeyPress::returnKey)
        showPopup();
    else
        return false;
    return true;
}

bool ComboBoxCustom::keyStateChanged (bool isKeyDown)
{
    // While an arrow key is held down, the key-state change is claimed.
    return isKeyDown
        && (juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::upKey) || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::leftKey)
            || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::downKey) || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::rightKey));
}
