// The custom combo box: selection by id and index, notifications (asynchronous, coalesced, in
// listener order, stopped by a deleted box), arrow keys without wrap-around, the menu it builds
// and how it is shown, what a closed menu hands back, mouse and wheel, label font and flat drawing.

#include "ControlTestSupport.h"

#include "ui/ComboBoxCustom.h"

#include <gtest/gtest.h>

#include <vector>

using namespace control_test;

namespace
{
// Counts calls and records the id selected at each call. When given a shared vector, it appends
// its tag so the call order across listeners can be checked. onChange lets a test act from inside
// the callback.
struct ChangeListener final : ComboBoxCustom::Listener
{
    explicit ChangeListener (std::vector<int>* callOrder = nullptr, int tag = 0) : order (callOrder), id (tag) {}
    void comboBoxChanged (ComboBoxCustom* box) override
    {
        ++calls;
        selectedId = box->getSelectedId();
        if (order != nullptr)
            order->push_back (id);
        if (onChange)
            onChange();
    }

    std::vector<int>* order;
    int id;
    int calls = 0;
    int selectedId = -1;
    std::function<void()> onChange;
};

// What the box handed to its menu launcher, in place of showing a menu.
struct LaunchedMenus
{
    // How many times the box asked to show a menu; menu and finish hold the latest request, and
    // calling finish with an item id (0 for dismissed) plays the menu's closing.
    int count = 0;
    juce::PopupMenu menu;
    std::function<void (int)> finish;
};

// A comparable copy of one menu item, so EXPECT_EQ can compare whole menus.
struct MenuEntry
{
    int id;
    juce::String text;
    bool enabled, ticked;
    bool operator== (const MenuEntry& other) const
    {
        return id == other.id && text == other.text && enabled == other.enabled && ticked == other.ticked;
    }
};

// Lets gtest print entries that differ, for example 3 "Sum L+R" ticked.
std::ostream& operator<< (std::ostream& os, const MenuEntry& e)
{
    return os << e.id << " \"" << e.text << "\"" << (e.enabled ? "" : " disabled") << (e.ticked ? " ticked" : "");
}

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    // Walks the top-level menu's items in order.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });
    }
    return entries;
}

struct ComboFixture : ::testing::Test
{
    // Held by pointer so a test can delete the box partway through a call and check that it is
    // gone.
    std::unique_ptr<ComboBoxCustom> box = std::make_unique<ComboBoxCustom> ("inChannelMenu_");
    LaunchedMenus launched;

    ComboFixture()
    {
        // Each id follows the current count, so the items get ids 1 to 4 in order: Input L 1,
        // Input R 2, Sum L+R 3, Stereo 4.
        for (const auto* text : { "Input L", "Input R", "Sum L+R", "Stereo" })
            box->addItem (text, box->getNumItems() + 1);
        box->setBounds (0, 0, 52, 20);
        box->setVisible (true);
        // The launcher replaces the real pop-up and only records the request, so each test decides
        // when and how the menu closes.
        box->setMenuLauncher ([this] (juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void (int)> finish) {
            ++launched.count;
            launched.menu = std::move (menu);
            launched.finish = std::move (finish);
        });
    }

    // Runs any notifications still queued while the box and listeners exist, so none fires during
    // a later test.
    ~ComboFixture() override { deliverPendingMessages(); }

    // The box's first child is the label that shows its text.
    juce::Label& label() { return *dynamic_cast<juce::Label*> (box->getChildComponent (0)); }

    void mouseDown (juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // Called through the Component base at (10, 10), inside the 52 by 20 box; the default is a
        // left-button press.
        asComponent().mouseDown (mouseEvent (*box, { { 10, 10 }, mods }));
    }
    void mouseUp () { asComponent().mouseUp (mouseEvent (*box, { { 10, 10 }, juce::ModifierKeys() })); }
    juce::Component& asComponent() { return *box; }
};
} // namespace

TEST_F (ComboFixture, SelectsByIdAndIndexAndShowsTheText)
{
    ChangeListener listener;
    box->addListener (&listener);

    box->setSelectedItemIndex (2, juce::dontSendNotification);
    EXPECT_EQ (box->getText(), "Sum L+R");
    EXPECT_EQ (box->getSelectedId(), 3);
    EXPECT_EQ (box->getSelectedItemIndex(), 2);
    {
        RepaintCounter repaints (*box);
        // Selecting the current index again repaints nothing and notifies no one, even with a
        // synchronous send.
        box->setSelectedItemIndex (2, juce::sendNotificationSync); // the same again: nothing at all
        EXPECT_EQ (repaints.get(), 0);
    }
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 0);

    const struct
    {
        int index;
        int id;
        const char* text;
    } cases[] = { { 9, 0, "" }, { 0, 1, "Input L" }, { -1, 0, "" }, { 3, 4, "Stereo" } };
    // Indexes out of range (9 and -1) clear the selection: empty text, id 0, and index -1, which
    // is the id minus one.
    for (const auto& c : cases)
    {
        box->setSelectedItemIndex (c.index, juce::dontSendNotification);
        EXPECT_EQ (box->getText(), c.text) << c.index;
        EXPECT_EQ (box->getSelectedId(), c.id) << c.index;
        EXPECT_EQ (box->getSelectedItemIndex(), c.id - 1) << c.index;
    }

    // An unknown id clears the selection rather than keeping the previous id 4.
    box->setSelectedId (7, juce::dontSendNotification); // no such item
    EXPECT_EQ (box->getText(), "");
    EXPECT_EQ (box->getSelectedId(), 0);

    // A label showing another text than the item's counts as no selection.
    box->setSelectedId (2, juce::dontSendNotification);
    label().setText ("typed", juce::dontSendNotification);
    // The selection follows from the label's text matching an item, so edited text gives id 0 and
    // index -1.
    EXPECT_EQ (box->getSelectedId(), 0);
    EXPECT_EQ (box->getSelectedItemIndex(), -1);
    box->setSelectedId (2, juce::dontSendNotification); // same id, other text: applied again
    EXPECT_EQ (box->getText(), "Input R");
    box->removeListener (&listener);
}

TEST_F (ComboFixture, EmptyTextsAreNotItems)
{
    // An item with empty text is not added, so the count stays 4.
    box->addItem ({}, 5);
    EXPECT_EQ (box->getNumItems(), 4);
}

TEST_F (ComboFixture, NotifiesLaterOncePerListenerInReverseOrder)
{
    std::vector<int> order;
    ChangeListener first (&order, 1), second (&order, 2);
    box->addListener (&first);
    box->addListener (&second);
    // Adding a listener twice does not make it get called twice.
    box->addListener (&first); // already there

    // Three changes before the loop runs; asynchronous and default sends coalesce into one
    // delivery per listener.
    box->setSelectedId (2, juce::sendNotificationAsync);
    box->setSelectedId (3, juce::sendNotification);
    box->setSelectedItemIndex (3, juce::sendNotificationAsync);
    EXPECT_TRUE (order.empty()) << "not before the message loop runs";
    deliverPendingMessages();
    // Listeners are called last-added first, and each sees the final selection, index 3 (id 4).
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
    EXPECT_EQ (first.selectedId, 4);

    box->setSelectedId (1, juce::sendNotificationSync);
    // A synchronous send calls each of the two listeners at once, adding two entries.
    EXPECT_EQ (order.size(), 4u) << "a synchronous change is delivered at once";
    deliverPendingMessages();
    EXPECT_EQ (order.size(), 4u);

    box->setSelectedId (2, juce::dontSendNotification);
    deliverPendingMessages();
    // dontSendNotification queues nothing.
    EXPECT_EQ (order.size(), 4u);
    box->removeListener (&first);
    box->removeListener (&second);
}

TEST_F (ComboFixture, ListenerThatDeletesTheBoxEndsTheCalls)
{
    ChangeListener notReached, deleter;
    deleter.onChange = [this] { box.reset(); };
    box->addListener (&notReached);
    box->addListener (&deleter); // called first
    // Deleting the box inside the first callback stops the calls before notReached is reached.
    box->setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (box, nullptr);
    EXPECT_EQ (deleter.calls, 1);
    EXPECT_EQ (notReached.calls, 0);
}

TEST_F (ComboFixture, ArrowKeysStepWithoutWrappingAndReturnOpensTheMenu)
{
    ChangeListener listener;
    box->addListener (&listener);
    const auto plain = juce::ModifierKeys();
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    const struct
    {
        int startIndex;
        int key;
        juce::ModifierKeys mods;
        bool consumed;
        int index;
    } cases[] = {
        { 0, juce::KeyPress::upKey, plain, true, 0 },
        { 0, juce::KeyPress::leftKey, plain, true, 0 },
        { 0, juce::KeyPress::downKey, plain, true, 1 },
        { 1, juce::KeyPress::rightKey, plain, true, 2 },
        { 2, juce::KeyPress::upKey, plain, true, 1 },
        { 3, juce::KeyPress::downKey, plain, true, 3 },
        { 3, juce::KeyPress::rightKey, plain, true, 3 },
        { -1, juce::KeyPress::downKey, plain, true, 0 },
        { -1, juce::KeyPress::upKey, plain, true, -1 },
        { 1, juce::KeyPress::downKey, shift, false, 1 },
        { 1, 'a', plain, false, 1 },
    };
    // Up and Left step back and Down and Right step forward, clamped at both ends: index 0 with Up
    // stays 0, and 3 with Down stays 3. With nothing selected, Down picks index 0 and Up keeps
    // nothing. A shifted arrow and other keys are not consumed.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::KeyPress (c.key, c.mods, 0).getTextDescription() + " from " + juce::String (c.startIndex));
        box->setSelectedItemIndex (c.startIndex, juce::dontSendNotification);
        const int callsBefore = listener.calls;
        EXPECT_EQ (box->keyPressed (juce::KeyPress (c.key, c.mods, 0)), c.consumed);
        EXPECT_EQ (box->getSelectedItemIndex(), c.index);
        deliverPendingMessages();
        // A listener hears one asynchronous change only when the index moved.
        EXPECT_EQ (listener.calls - callsBefore, c.index != c.startIndex ? 1 : 0);
    }

    EXPECT_EQ (launched.count, 0);
    // Return is consumed and asks the launcher for the menu.
    EXPECT_TRUE (box->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (launched.count, 1);
    box->removeListener (&listener);
}

TEST_F (ComboFixture, MenuListsTheItemsWithTheSelectedOneTicked)
{
    box->setSelectedId (3, juce::dontSendNotification);
    // Every item is enabled, and only the selected id 3 is ticked.
    EXPECT_EQ (entriesOf (box->createPopupMenu()),
               (std::vector<MenuEntry> { { 1, "Input L", true, false }, { 2, "Input R", true, false },
                                         { 3, "Sum L+R", true, true }, { 4, "Stereo", true, false } }));

    ComboBoxCustom empty ("cabTypeLeft_");
    // A box without items offers a single disabled placeholder entry with id 1.
    EXPECT_EQ (entriesOf (empty.createPopupMenu()), (std::vector<MenuEntry> { { 1, "(no choices)", false, false } }));
}

TEST_F (ComboFixture, MenuItemsAreAsHighAsTheBoxWithinTwelveToTwentyFour)
{
    box->setSelectedId (2, juce::dontSendNotification);
    // The item height is the box height clamped to 12..24: 30 gives 24 and 8 gives 12.
    const std::pair<int, int> heights[] = { { 20, 20 }, { 30, 24 }, { 24, 24 }, { 12, 12 }, { 8, 12 } };
    for (const auto& [boxHeight, itemHeight] : heights)
    {
        box->setSize (289, boxHeight);
        const auto options = box->createPopupMenuOptions();
        EXPECT_EQ (options.getStandardItemHeight(), itemHeight) << boxHeight;
        // The menu is at least as wide as the box, has one column, keeps the selected id 2 in view
        // and is attached to the box.
        EXPECT_EQ (options.getMinimumWidth(), 289);
        EXPECT_EQ (options.getMaximumNumColumns(), 1);
        EXPECT_EQ (options.getItemThatMustBeVisible(), 2);
        EXPECT_EQ (options.getTargetComponent(), box.get());
    }
}

TEST_F (ComboFixture, AClosedMenuSelectsTheChosenItemOrNothing)
{
    ChangeListener listener;
    box->addListener (&listener);
    box->setSelectedId (1, juce::dontSendNotification);

    box->showPopup();
    ASSERT_EQ (launched.count, 1);
    EXPECT_EQ (entriesOf (launched.menu).size(), 4u);
    // 0 is what a dismissed menu returns; the selection and the listener stay untouched.
    launched.finish (0); // dismissed
    deliverPendingMessages();
    EXPECT_EQ (box->getSelectedId(), 1);
    EXPECT_EQ (listener.calls, 0);

    box->showPopup(); // closing let it open again
    ASSERT_EQ (launched.count, 2);
    launched.finish (4);
    // The chosen id is applied at once, while the notification waits for the message loop.
    EXPECT_EQ (box->getSelectedId(), 4);
    EXPECT_EQ (listener.calls, 0) << "told later";
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 1);

    // A box deleted while its menu is open hears nothing of the result.
    box->showPopup();
    // A copy of the callback outlives the box; calling it after the box is deleted delivers
    // nothing to the listener.
    auto finish = launched.finish;
    box->removeListener (&listener);
    box.reset();
    finish (2);
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 1);

    // The static finish handler is called with a null box, which the test expects it to accept.
    ComboBoxCustom::popupMenuFinished (3, nullptr);
}

TEST_F (ComboFixture, LeftPressOpensTheMenuOnceRightPressNever)
{
    // A right-button press and release never launch the menu.
    mouseDown (juce::ModifierKeys::rightButtonModifier);
    mouseUp();
    EXPECT_EQ (launched.count, 0);

    // The menu opens on the press, not on the release.
    mouseDown();
    EXPECT_EQ (launched.count, 1);
    mouseUp();
    mouseDown(); // while it is open
    mouseUp();
    EXPECT_EQ (launched.count, 1);

    // Closing the menu lets the next press open it again.
    launched.finish (0);
    mouseDown();
    EXPECT_EQ (launched.count, 2);
    launched.finish (0);

    // A disabled box ignores presses.
    box->setEnabled (false);
    mouseDown();
    mouseUp();
    EXPECT_EQ (launched.count, 2);
}

TEST_F (ComboFixture, TheWheelGoesToTheParentAndLeavesTheSelection)
{
    // Stands in for a parent that counts the wheel events passed up to it.
    struct WheelCatcher final : juce::Component
    {
        int wheels = 0;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    } parent;
    parent.setBounds (0, 0, 100, 100);
    parent.addAndMakeVisible (*box);
    box->setSelectedId (2, juce::dontSendNotification);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;
    // One wheel step down reaches the parent and leaves the selection at id 2.
    asComponent().mouseWheelMove (mouseEvent (*box, { { 10, 10 }, juce::ModifierKeys() }), wheel);
    EXPECT_EQ (parent.wheels, 1);
    EXPECT_EQ (box->getSelectedId(), 2);
    // The box is detached before the test's local parent is destroyed; the fixture still owns the
    // box.
    parent.removeChildComponent (box.get());
}

TEST_F (ComboFixture, LabelFillsTheBoxWithAFontOfAtMostThirteenPixels)
{
    // The font is 0.85 of the box height, capped at 13: 12 gives 10.2, while 20 (17) and 30 (25.5)
    // both give 13.
    const std::pair<int, float> cases[] = { { 20, 13.0f }, { 12, 10.2f }, { 30, 13.0f } };
    for (const auto& [height, fontHeight] : cases)
    {
        box->setSize (289, height);
        EXPECT_EQ (label().getBounds(), box->getLocalBounds());
        EXPECT_NEAR (label().getFont().getHeight(), fontHeight, 1e-4) << height;
    }

    // The label is made anew when the look changes and keeps text, justification and tooltip.
    box->setSelectedId (4, juce::dontSendNotification);
    box->setJustificationType (juce::Justification::centred);
    box->setTooltip ("Input channel");
    // A look-and-feel change rebuilds the label; the checks below show what carries over to the
    // new one.
    box->sendLookAndFeelChange();
    EXPECT_EQ (label().getText(), "Stereo");
    EXPECT_EQ (label().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (label().getTooltip(), "Input channel");
    EXPECT_EQ (box->getTooltip(), "Input channel");
    // The label is not editable, and the keyboard focus stays with the box.
    EXPECT_FALSE (label().isEditable());
    EXPECT_TRUE (box->getWantsKeyboardFocus());

    // The label draws the box's text colour on a transparent ground, also after a colour change.
    box->setColour (juce::ComboBox::textColourId, juce::Colours::yellow);
    // Setting the box's text colour reaches the label at once, and the label's background stays
    // transparent.
    EXPECT_EQ (label().findColour (juce::Label::textColourId), juce::Colours::yellow);
    EXPECT_EQ (label().findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (label().getText(), "Stereo");
}

TEST_F (ComboFixture, DrawsFlatWithAOnePixelOutlineAndNoArrow)
{
    box->setColour (juce::ComboBox::backgroundColourId, juce::Colours::red);
    box->setColour (juce::ComboBox::outlineColourId, juce::Colours::blue);
    juce::Image painted (juce::Image::ARGB, box->getWidth(), box->getHeight(), true);
    {
        juce::Graphics g (painted);
        box->paint (g); // the box alone, without its label
    }
    for (int y = 0; y < box->getHeight(); ++y)
        for (int x = 0; x < box->getWidth(); ++x)
        {
            // In the 52 by 20 box the outline is the one-pixel ring at x 0 and 51 and at y 0 and
            // 19. Every other pixel is the red background, so nothing else, such as an arrow, is
            // drawn.
            const bool edge = x == 0 || y == 0 || x == box->getWidth() - 1 || y == box->getHeight() - 1;
            ASSERT_EQ (painted.getPixelAt (x, y), edge ? juce::Colours::blue : juce::Colours::red) << x << ", " << y;
        }

    // With nothing selected, the placeholder text is drawn inside.
    box->setTextWhenNothingSelected ("none");
    juce::Image withText (juce::Image::ARGB, box->getWidth(), box->getHeight(), true);
    {
        juce::Graphics g (withText);
        box->paint (g);
    }
    // Nothing is selected in the fixture's box, so once placeholder text is set the painting
    // differs.
    EXPECT_FALSE (samePixels (painted, withText));
}
