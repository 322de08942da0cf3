// The folder-tree menus: scan order and ids, the menu's shape, choices and their notifications,
// stepping through the items, letter case, symbolic links, and the impulse-response menu.

#include "OverlayTestSupport.h"

#include "ui/OrvaltIrMenu.h"
#include "ui/OrvaltOptionMenuTree.h"

#include <gtest/gtest.h>

#include <optional>

using namespace overlay_test;

namespace
{
struct ChoiceCounter final : juce::Label::Listener
{
    int calls = 0;
    void labelTextChanged (juce::Label*) override { ++calls; }
};

struct MenuEntry
{
    std::string text;
    int id;
    bool ticked;
    bool isSubmenu;
};

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text.toStdString(), item.itemID, item.isTicked, item.subMenu != nullptr });
    }
    return entries;
}

std::vector<std::string> itemNamesOf (const OrvaltOptionMenuTree& menu)
{
    std::vector<std::string> names;
    for (int i = 0; i < menu.getNextItemId() - 1; ++i)
        names.push_back (menu.getItemName (i).toStdString());
    return names;
}

class OptionMenuTreeTest : public ::testing::Test
{
protected:
    // The worked example: a.ovbp and b.ovbp in the root and c.ovbp in the subfolder Bass.
    OptionMenuTreeTest()
    {
        touch (root.getChildFile ("a.ovbp"));
        touch (root.getChildFile ("b.ovbp"));
        touch (root.getChildFile ("Bass").getChildFile ("c.ovbp"));
        menu.setRootFolder (root);
        menu.setWildcard ("*.ovbp");
        menu.addListener (&counter);
    }

    ScopedHome home;
    const juce::File root = makeFolder (home.presets());
    OrvaltOptionMenuTree menu { "presetMenu_" };
    ChoiceCounter counter;
};

TEST_F (OptionMenuTreeTest, NumbersSubfolderFilesFirstAndListsSubmenusBeforeFiles)
{
    menu.rebuildMenu();
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "c", "a", "b" }));
    EXPECT_EQ (menu.getNextItemId(), 4);
    EXPECT_EQ (menu.getItemPath (0), root.getChildFile ("Bass").getChildFile ("c.ovbp").getFullPathName());
    EXPECT_EQ (menu.getItemPath (3), juce::String());
    EXPECT_EQ (menu.getItemName (-1), juce::String());

    const auto entries = entriesOf (*menu.getRootMenu());
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].text, "Bass");
    EXPECT_TRUE (entries[0].isSubmenu);
    EXPECT_EQ (entries[1].text, "a.ovbp");
    EXPECT_EQ (entries[1].id, 2);
    EXPECT_EQ (entries[2].text, "b.ovbp");
    EXPECT_EQ (entries[2].id, 3);

    juce::PopupMenu::MenuItemIterator it (*menu.getRootMenu());
    ASSERT_TRUE (it.next());
    const auto inBass = entriesOf (*it.getItem().subMenu);
    ASSERT_EQ (inBass.size(), 1u);
    EXPECT_EQ (inBass[0].text, "c.ovbp");
    EXPECT_EQ (inBass[0].id, 1);
}

TEST_F (OptionMenuTreeTest, ChoosingAnItemNamesItRelativeToTheRootAndNotifiesOnce)
{
    menu.rebuildMenu();
    menu.menuItemChosen (1);
    EXPECT_EQ (menu.getCurrentFile(), "Bass\\c.ovbp");
    EXPECT_EQ (menu.getText(), "c");
    EXPECT_EQ (menu.getCurrentItemId(), 1);
    EXPECT_EQ (counter.calls, 1);

    // The same file again, with the same name shown: nothing to reload.
    menu.menuItemChosen (1);
    EXPECT_EQ (counter.calls, 1);

    // Nothing chosen, or an id the scan did not hand out.
    menu.menuItemChosen (0);
    menu.menuItemChosen (4);
    EXPECT_EQ (menu.getCurrentFile(), "Bass\\c.ovbp");
    EXPECT_EQ (counter.calls, 1);

    menu.menuItemChosen (2);
    EXPECT_EQ (menu.getCurrentFile(), "a.ovbp");
    EXPECT_EQ (counter.calls, 2);
}

// A press rescans and shows the root's menu; the choice arrives later, when the list may have
// been scanned again (the editor's timer does so after a program change): it is the file the
// shown menu held under that id, or nothing once that file has gone.
TEST_F (OptionMenuTreeTest, APressShowsTheFreshTreeAndItsChoiceIsTheFileThatWasShown)
{
    std::optional<juce::PopupMenu> shown;
    std::function<void (int)> choose;
    menu.setMenuLauncher ([&] (juce::PopupMenu m, const juce::PopupMenu::Options& options, std::function<void (int)> done) {
        EXPECT_EQ (options.getTargetComponent(), &menu);
        shown = std::move (m);
        choose = std::move (done);
    });
    const auto press = [this] { menu.mouseDown (control_test::mouseEvent (menu, { { 5, 5 } })); };

    menu.rebuildMenu();
    touch (root.getChildFile ("d.ovbp"));
    press();
    ASSERT_TRUE (shown.has_value());
    const auto entries = entriesOf (*shown);
    ASSERT_EQ (entries.size(), 4u);
    EXPECT_EQ (entries[1].text, "a.ovbp");
    EXPECT_EQ (entries[1].id, 2);
    EXPECT_EQ (entries[3].text, "d.ovbp");

    // While the menu is open a folder sorting before Bass appears and a rescan shifts the ids.
    touch (root.getChildFile ("Aa").getChildFile ("x.ovbp"));
    menu.setCurrentFile ("b.ovbp");
    ASSERT_EQ (menu.getItemName (1), "c");
    choose (2);
    EXPECT_EQ (menu.getCurrentFile(), "a.ovbp");
    EXPECT_EQ (menu.getText(), "a");
    EXPECT_EQ (counter.calls, 1);

    // A file that has gone by the time it is chosen: nothing happens.
    press();
    root.getChildFile ("d.ovbp").deleteFile();
    menu.rebuildMenu();
    choose (5);
    EXPECT_EQ (menu.getCurrentFile(), "a.ovbp");
    choose (0);
    EXPECT_EQ (counter.calls, 1);
}

TEST_F (OptionMenuTreeTest, StepsWrapAroundAndNeedItems)
{
    menu.rebuildMenu();
    struct Step { int from; bool next; int to; };
    for (const auto& s : { Step { 3, true, 1 }, Step { 1, false, 3 }, Step { 1, true, 2 }, Step { 2, false, 1 }, Step { 0, true, 1 }, Step { 0, false, 3 } })
    {
        if (s.from == 0)
        {
            OrvaltOptionMenuTree fresh ("fresh_");
            fresh.setRootFolder (root);
            fresh.setWildcard ("*.ovbp");
            fresh.rebuildMenu();
            s.next ? fresh.selectNext() : fresh.selectPrevious();
            EXPECT_EQ (fresh.getCurrentItemId(), s.to) << "from no item, next " << s.next;
            continue;
        }
        menu.selectItem (s.from);
        s.next ? menu.selectNext() : menu.selectPrevious();
        EXPECT_EQ (menu.getCurrentItemId(), s.to) << "from " << s.from << ", next " << s.next;
    }
    menu.selectItem (1);
    EXPECT_EQ (menu.getCurrentFile(), "Bass\\c.ovbp");
    EXPECT_EQ (menu.getText(), "c");
    EXPECT_EQ (counter.calls, 0);   // stepping does not notify: the caller loads

    OrvaltOptionMenuTree empty ("empty_");
    empty.setRootFolder (home.outside());
    empty.rebuildMenu();
    empty.selectNext();
    empty.selectPrevious();
    EXPECT_EQ (empty.getCurrentItemId(), 0);
    EXPECT_EQ (empty.getCurrentFile(), juce::String());
}

TEST_F (OptionMenuTreeTest, FindsTheCurrentFileWhicheverSeparatorItIsGiven)
{
    for (const char* name : { "Bass/c.ovbp", "Bass\\c.ovbp" })
    {
        menu.setCurrentFile (name);
        EXPECT_EQ (menu.getCurrentItemId(), 1) << name;
        EXPECT_EQ (menu.getCurrentFile(), "Bass\\c.ovbp");
        EXPECT_EQ (menu.getText(), "c");
        EXPECT_TRUE (entriesOf (*menu.getRootMenu())[0].isSubmenu);
    }
    EXPECT_EQ (counter.calls, 0);

    // A file that is not there: its name is shown, and the item keeps its id.
    menu.setCurrentFile ("Slap\\Gone.ovbp");
    EXPECT_EQ (menu.getText(), "Gone");
    EXPECT_EQ (menu.getCurrentItemId(), 1);
}

TEST_F (OptionMenuTreeTest, SettingTheCurrentFileRescans)
{
    menu.rebuildMenu();
    touch (root.getChildFile ("d.ovbp"));
    root.getChildFile ("a.ovbp").deleteFile();
    menu.setCurrentFile ("d.ovbp");
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "c", "b", "d" }));
    EXPECT_EQ (menu.getCurrentItemId(), 3);
}

// Ids must not depend on the machine: names sort as Windows lists them (upper-cased, so "_"
// comes after the letters), and the wildcard matches any letter case.
TEST (OptionMenuTreeOrder, SortsIgnoringCaseAndMatchesTheWildcardInAnyCase)
{
    ScopedHome home;
    const auto root = makeFolder (home.documents().getChildFile ("IRs"));
    for (const char* name : { "b.wav", "A.WAV", "_x.wav", "C.Wav", "notes.txt", "a2.wav" })
        touch (root.getChildFile (name));
    touch (root.getChildFile ("zeta").getChildFile ("z.wav"));
    touch (root.getChildFile ("Alpha").getChildFile ("y.WAV"));

    OrvaltOptionMenuTree menu ("menu_");
    menu.setRootFolder (root);
    menu.setWildcard ("*.wav");
    menu.rebuildMenu();
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "y", "z", "A", "a2", "b", "C", "_x" }));

    menu.setIncludeSubfolders (false);
    menu.rebuildMenu();
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "A", "a2", "b", "C", "_x" }));
    EXPECT_EQ (entriesOf (*menu.getRootMenu()).size(), 5u);
}

#if ! defined(_WIN32)
// A scan enters no folder twice and follows no link out of the tree, however the links run.
TEST (OptionMenuTreeLinks, ScanFollowsNoLinkOutOfTheTreeAndCannotLoop)
{
    ScopedHome home;
    const auto root = makeFolder (home.presets());
    touch (root.getChildFile ("Slap").getChildFile ("s.ovbp"));
    touch (home.outside().getChildFile ("secret.ovbp"));
    ASSERT_TRUE (makeLink (root, root.getChildFile ("Slap").getChildFile ("Loop")));
    ASSERT_TRUE (makeLink (root.getChildFile ("Slap"), root.getChildFile ("Again")));
    ASSERT_TRUE (makeLink (home.outside(), root.getChildFile ("Out")));
    ASSERT_TRUE (makeLink (home.outside().getChildFile ("secret.ovbp"), root.getChildFile ("secret.ovbp")));
    ASSERT_TRUE (makeLink (root.getChildFile ("Slap").getChildFile ("Self"), root.getChildFile ("Slap").getChildFile ("Self")));

    OrvaltOptionMenuTree menu ("menu_");
    menu.setRootFolder (root);
    menu.setWildcard ("*.ovbp");
    menu.rebuildMenu();
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "s" }));
    std::vector<std::string> submenus;
    for (const auto& entry : entriesOf (*menu.getRootMenu()))
        submenus.push_back (entry.text);
    EXPECT_EQ (submenus, (std::vector<std::string> { "Slap" }));
}

TEST (OptionMenuTreeLinks, TheImpulseResponseMenuListsALinkedResponseWhereverItLeads)
{
    // Responses are only ever read as WAV files: a link to one kept elsewhere is a response
    // like any other, while the preset tree leaves such a link out.
    ScopedHome home;
    const auto folder = makeFolder (home.documents().getChildFile ("IRs"));
    touch (folder.getChildFile ("own.wav"));
    touch (home.outside().getChildFile ("shared.wav"));
    const auto linked = folder.getChildFile ("linked.wav");
    ASSERT_TRUE (makeLink (home.outside().getChildFile ("shared.wav"), linked));

    OrvaltIrMenu menu ("irMenu_");
    menu.setWildcard ("*.wav");
    menu.setIrFile (linked.getFullPathName());
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "linked", "own" }));
    EXPECT_EQ (menu.getText(), "linked");
    EXPECT_EQ (menu.findColour (juce::Label::textColourId), juce::Colours::white);
}
#endif

TEST (OrvaltIrMenu, ListsTheFilesFolderAndShowsMissingFilesInGrey)
{
    ScopedHome home;
    const auto folder = makeFolder (home.documents().getChildFile ("IRs"));
    for (const char* name : { "one.wav", "Two.WAV", "three.wav", "readme.txt" })
        touch (folder.getChildFile (name));
    touch (folder.getChildFile ("sub").getChildFile ("deeper.wav"));
    const juce::Colour white = juce::Colours::white, grey { 85, 85, 85 };

    OrvaltIrMenu menu ("irMenu_");
    menu.setWildcard ("*.wav");
    ChoiceCounter counter;
    menu.addListener (&counter);

    menu.setIrFile ("");
    EXPECT_EQ (menu.getText(), "(Load Impulse Response...)");
    EXPECT_EQ (menu.findColour (juce::Label::textColourId), grey);
    EXPECT_EQ (menu.getRootFolder(), juce::File());

    menu.setIrFile (folder.getChildFile ("Two.WAV").getFullPathName());
    EXPECT_EQ (itemNamesOf (menu), (std::vector<std::string> { "one", "three", "Two" }));
    EXPECT_EQ (menu.getText(), "Two");
    EXPECT_EQ (menu.findColour (juce::Label::textColourId), white);
    EXPECT_EQ (menu.getCurrentFile(), "Two.WAV");
    const auto entries = entriesOf (*menu.getRootMenu());
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_FALSE (entries[0].ticked);
    EXPECT_FALSE (entries[1].ticked);
    EXPECT_TRUE (entries[2].ticked);

    menu.setIrFile (folder.getChildFile ("gone.wav").getFullPathName());
    EXPECT_EQ (menu.getText(), "gone");
    EXPECT_EQ (menu.findColour (juce::Label::textColourId), grey);

    // A path saved on another system names no file here.
    menu.setIrFile ("C:\\Users\\me\\IRs\\Cab.wav");
    EXPECT_EQ (menu.getText(), "Cab");
    EXPECT_EQ (menu.findColour (juce::Label::textColourId), grey);
    EXPECT_EQ (menu.getNextItemId(), 1);
    EXPECT_EQ (counter.calls, 0);
}
} // namespace
