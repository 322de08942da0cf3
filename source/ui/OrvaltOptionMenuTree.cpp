#include "ui/OrvaltOptionMenuTree.h"

#include "processor/PresetsFolder.h"
#include "ui/FolderContainment.h"

namespace
{
void showAsynchronously (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> done)
{
    menu.showMenuAsync (options, std::move (done));
}
} // namespace

OrvaltOptionMenuTree::OrvaltOptionMenuTree (const juce::String& name)
    : juce::Label (name, {}),
      rootFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)),
      menuLauncher (showAsynchronously)
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false, false);
    setWantsKeyboardFocus (false);
}

OrvaltOptionMenuTree::~OrvaltOptionMenuTree()
{
    juce::PopupMenu::dismissAllActiveMenus();
}

void OrvaltOptionMenuTree::setRootFolder (const juce::File& folder) { rootFolder = folder; }
void OrvaltOptionMenuTree::setIncludeSubfolders (bool include) { includeSubfolders = include; }
void OrvaltOptionMenuTree::setWildcard (const juce::String& pattern) { wildcard = pattern; }
juce::String OrvaltOptionMenuTree::getCurrentFile() const { return currentFile; }
int OrvaltOptionMenuTree::getCurrentItemId() const { return currentItemId; }
int OrvaltOptionMenuTree::getNextItemId() const { return nextItemId; }

juce::String OrvaltOptionMenuTree::getItemPath (int index) const { return itemPaths[index]; }
juce::String OrvaltOptionMenuTree::getItemName (int index) const { return itemNames[index]; }

const juce::PopupMenu* OrvaltOptionMenuTree::getRootMenu() const noexcept
{
    return menuCount > 0 ? menus[static_cast<std::size_t> (menuCount - 1)].get() : nullptr;
}

void OrvaltOptionMenuTree::setCurrentFile (const juce::String& relativePath)
{
    currentFile = FolderContainment::toStoredForm (relativePath);
    if (rebuildMenu())
        setText (itemNames[currentItemId - 1], juce::dontSendNotification);
    else
        setCurrentFileText (currentFile);
}

void OrvaltOptionMenuTree::setCurrentFileText (const juce::String& relativePath)
{
    setText (relativePath.isEmpty() ? juce::String() : PresetsFolder::programName (relativePath), juce::dontSendNotification);
}

void OrvaltOptionMenuTree::selectItem (int id)
{
    if (id < 1 || id > nextItemId - 1)
        return;
    currentItemId = id;
    currentFile = relativeToRoot (juce::File (itemPaths[id - 1]));
    setText (itemNames[id - 1], juce::dontSendNotification);
}

void OrvaltOptionMenuTree::selectNext()
{
    selectItem (currentItemId < nextItemId - 1 ? currentItemId + 1 : 1);
}

void OrvaltOptionMenuTree::selectPrevious()
{
    selectItem (currentItemId >= 2 ? currentItemId - 1 : nextItemId - 1);
}

void OrvaltOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuildMenu();
    if (menuCount == 0)
        return;

    // The chosen id arrives later, and by then the label may be gone or the list scanned again
    // (the editor's timer follows program changes while the menu is open): the choice is the
    // file the menu showed under that id, found in the current list, or nothing when it has gone.
    menuLauncher (*menus[static_cast<std::size_t> (menuCount - 1)], juce::PopupMenu::Options().withTargetComponent (this),
                  [safeThis = juce::Component::SafePointer<OrvaltOptionMenuTree> (this), shownPaths = itemPaths] (int id) {
                      if (safeThis == nullptr || id <= 0 || id > shownPaths.size())
                          return;
                      safeThis->menuItemChosen (safeThis->itemPaths.indexOf (shownPaths[id - 1]) + 1);
                  });
}

void OrvaltOptionMenuTree::menuItemChosen (int id)
{
    if (id <= 0 || id > nextItemId - 1)
        return;

    currentItemId = id;
    currentFile = relativeToRoot (juce::File (itemPaths[id - 1]));
    if (currentFile != lastChosenFile)
    {
        // A new file: the listeners load it whatever the text shows. A listener that refuses it
        // shows the file that stays loaded instead, and its text is kept.
        const auto chosenRoot = rootFolder;
        const auto chosenFile = currentFile;
        const auto chosenName = itemNames[id - 1];
        callChangeListeners();
        lastChosenFile = currentFile;
        if (rootFolder == chosenRoot && currentFile == chosenFile)
            setText (chosenName, juce::dontSendNotification);
    }
    else
    {
        // The same file again reaches the listeners only when the shown name changes (a
        // modified mark goes away), so choosing the loaded file reloads it only then.
        setText (itemNames[id - 1], juce::sendNotificationSync);
    }
}

//==============================================================================
bool OrvaltOptionMenuTree::rebuildMenu()
{
    itemPaths.clear();
    itemNames.clear();
    menus.clear();
    menuCount = 0;
    nextItemId = 1;
    currentFileFound = false;
    visitedFolders.clear();

    const auto realRoot = FolderContainment::normalised (rootFolder);
    visitedFolders.insert (realRoot.getFullPathName().toStdString());
    addFolderToMenu (rootFolder, realRoot);
    return currentFileFound;
}

int OrvaltOptionMenuTree::addFolderToMenu (const juce::File& folder, const juce::File& realRoot)
{
    auto menu = std::make_unique<juce::PopupMenu>();

    if (includeSubfolders)
    {
        // Subfolder trees first, so their files take the lower ids.
        for (const auto& subfolder : sortedEntries (folder, juce::File::findDirectories))
        {
            if (isLinkOrVisited (subfolder))
                continue;
            const int index = addFolderToMenu (subfolder, realRoot);
            menu->addSubMenu (subfolder.getFileName(), *menus[static_cast<std::size_t> (index)]);
        }
    }

    for (const auto& file : sortedEntries (folder, juce::File::findFiles))
    {
        if (listsOnlyFilesInsideRoot && file.isSymbolicLink() && ! FolderContainment::isInside (realRoot, file))
            continue;
        const bool matched = relativeToRoot (file) == currentFile;
        if (matched)
        {
            currentFileFound = true;
            currentItemId = nextItemId;
        }
        menu->addItem (nextItemId, file.getFileName(), true, matched);
        itemPaths.add (file.getFullPathName());
        itemNames.add (file.getFileNameWithoutExtension());
        ++nextItemId;
    }

    menus.push_back (std::move (menu));
    return menuCount++;
}

// A linked folder either leads out of the tree or to a folder the scan reaches anyway, so links
// are never entered; the visited set keeps any other way round from looping.
bool OrvaltOptionMenuTree::isLinkOrVisited (const juce::File& folder)
{
    if (folder.isSymbolicLink())
        return true;
    return ! visitedFolders.insert (FolderContainment::normalised (folder).getFullPathName().toStdString()).second;
}

juce::Array<juce::File> OrvaltOptionMenuTree::sortedEntries (const juce::File& folder, int whatToLookFor) const
{
    juce::Array<juce::File> entries;
    if (! folder.isDirectory())
        return entries;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", whatToLookFor, juce::File::FollowSymlinks::no))
    {
        const auto& file = entry.getFile();
        if (whatToLookFor == juce::File::findFiles && ! file.getFileName().matchesWildcard (wildcard, true))
            continue;
        entries.add (file);
    }

    // Windows' file system order: names compared as upper case, code unit by code unit; names
    // that differ only in case (possible elsewhere) keep a fixed order among themselves.
    struct ByName
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            const int ignoringCase = a.getFileName().compareIgnoreCase (b.getFileName());
            return ignoringCase != 0 ? ignoringCase : a.getFileName().compare (b.getFileName());
        }
    } byName;
    entries.sort (byName);
    return entries;
}

juce::String OrvaltOptionMenuTree::relativeToRoot (const juce::File& file) const
{
    return file.getRelativePathFrom (rootFolder).replaceCharacter (juce::File::getSeparatorChar(), FolderContainment::storedSeparator);
}
