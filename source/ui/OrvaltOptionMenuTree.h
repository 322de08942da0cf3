#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

// A label that lists the files matching a wildcard below a root folder as a pop-up menu, every
// subfolder a submenu, and numbers them 1 to n depth-first: the files of a folder's subfolder
// trees get their ids before the folder's own files, so the root's menu is filled last. Names
// are sorted as Windows' file system lists them (letter case ignored), and the wildcard matches
// in any letter case, so the ids are the same on every machine. The folder is scanned again on
// every press; a scan enters no linked folder (so it never leaves the tree), lists no linked
// file that lies outside it, and enters no folder twice.
//
// The current file is kept relative to the root with "\" separators. A choice from the menu
// reaches the label's listeners as labelTextChanged; the listener reads getCurrentFile, since
// the text may not be updated yet. Message thread only.
class OrvaltOptionMenuTree : public juce::Label
{
public:
    explicit OrvaltOptionMenuTree (const juce::String& name);
    ~OrvaltOptionMenuTree() override;

    // A press shows the root's menu (scanned anew) below the label.
    void mouseDown (const juce::MouseEvent& event) override;

    // Shows a menu and reports the chosen id (0 or less: none) later; the framework's
    // asynchronous pop-up unless replaced.
    using MenuLauncher = std::function<void (juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void (int)>)>;
    void setMenuLauncher (MenuLauncher launcher) { menuLauncher = std::move (launcher); }

    virtual void setRootFolder (const juce::File& folder);
    // A path relative to the root ("/" or "\" separators); scans, and shows the file's name.
    virtual void setCurrentFile (const juce::String& relativePath);
    // Makes item id (1..n of the last scan) current without scanning or notifying.
    virtual void selectItem (int id);
    virtual void setIncludeSubfolders (bool include);
    virtual void setWildcard (const juce::String& pattern);
    virtual juce::String getCurrentFile() const;
    virtual int getCurrentItemId() const;
    // Full path and display name of the item at index (from 0); empty out of range.
    virtual juce::String getItemPath (int index) const;
    virtual juce::String getItemName (int index) const;
    virtual int getNextItemId() const;
    // Step through the items of the last scan, wrapping around; with no current item, next
    // gives the first and previous the last.
    virtual void selectNext();
    virtual void selectPrevious();

    // What choosing item id from the shown menu does (0 or less: nothing was chosen).
    virtual void menuItemChosen (int id);

    // Scans the root folder; whether the current file was found.
    bool rebuildMenu();

    const juce::File& getRootFolder() const noexcept { return rootFolder; }
    // The root's menu of the last scan, or none before the first.
    const juce::PopupMenu* getRootMenu() const noexcept;

protected:
    // Whether linked files that lead out of the root folder are left out of the list (on by
    // default: the preset tree is the one place presets are read from and written to).
    void setListsOnlyFilesInsideRoot (bool insideOnly) noexcept { listsOnlyFilesInsideRoot = insideOnly; }

    // Whether the last scan found the current file.
    bool currentFileWasFound() const noexcept { return currentFileFound; }
    void setCurrentFileText (const juce::String& relativePath);

    juce::File rootFolder;
    juce::String currentFile;

private:
    // Fills the menus of a folder's subtree; the index of the folder's own menu.
    int addFolderToMenu (const juce::File& folder, const juce::File& realRoot);
    bool isLinkOrVisited (const juce::File& folder);
    juce::Array<juce::File> sortedEntries (const juce::File& folder, int whatToLookFor) const;
    juce::String relativeToRoot (const juce::File& file) const;

    std::vector<std::unique_ptr<juce::PopupMenu>> menus;
    int menuCount = 0;
    int nextItemId = 1;
    juce::StringArray itemPaths;
    juce::StringArray itemNames;
    juce::String lastChosenFile;
    int currentItemId = 0;
    juce::String wildcard { "*" };
    bool includeSubfolders = true;
    bool listsOnlyFilesInsideRoot = true;
    bool currentFileFound = false;
    std::unordered_set<std::string> visitedFolders;
    MenuLauncher menuLauncher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltOptionMenuTree)
};
