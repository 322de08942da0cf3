// The in-window file browsers: the OK and New Folder rules their timers keep, saving a preset
// with every refusal and the overwrite question, the new-folder prompt, and loading an impulse
// response with its path-length and header checks. Timers and clicks are driven directly.

#include "OverlayTestSupport.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/OrvaltIrMenu.h"
#include "ui/OrvaltNewFolderComponent.h"
#include "ui/OrvaltVaskirinIrBrowser.h"
#include "ui/OrvaltVaskirinOverwriteComponent.h"
#include "ui/OrvaltVaskirinPresetBrowser.h"
#include "ui/OrvaltVaskirinPresetMenu.h"

#include <gtest/gtest.h>

using namespace overlay_test;
using vaskirin::images::ImageId;

namespace
{
// The index of the parameter that the overwrite test sets and reads back through the processor.
constexpr int ampGain = 10;

// Sets what the browser shows and what is typed, then lets the timer judge it.
void choose (OrvaltFileBrowser& browser, const juce::File& folder, const juce::String& typed)
{
    // The browser's timer decides whether OK and New Folder are usable. Calling it after setting
    // the folder and the name makes the buttons reflect this choice rather than an earlier one.
    browser.getFileBrowser()->setRoot (folder);
    browser.getFileBrowser()->setFileName (typed);
    browser.timerCallback();
}

class BrowserTest : public ::testing::Test
{
protected:
    BrowserTest()
    {
        presetMenu.setRootFolder (root);
        presetMenu.setWildcard ("*.ovbp");
        irMenu.setWildcard ("*.wav");
        for (auto* overlay : { static_cast<juce::Component*> (&presetBrowser), static_cast<juce::Component*> (&irBrowser) })
        {
            editor.addChildComponent (*overlay);
            overlay->setTopLeftPosition (79, 53);
        }
        presetBrowser.setExitParentModal (false);
        irBrowser.setExitParentModal (false);
    }

    // A browser, question or alert that a test leaves modal is ended here, so it does not block
    // the next test.
    ~BrowserTest() override { endAllModalStates(); }

    juce::Component* overwriteQuestion() { return findChild (presetBrowser, "overwriteComponent_"); }
    OrvaltAlertComponent* alertOf (juce::Component& owner) { return findChild<OrvaltAlertComponent> (owner, "alert_"); }

    // Members are built in the order they are declared. The home folder comes before root, which
    // is made inside it. The processor and both menus come before the browsers that take their
    // addresses.
    ScopedHome home;
    const juce::File root = makeFolder (home.presets());
    VaskirinBassAmpAudioProcessor processor;
    EditorStandIn editor;
    OrvaltVaskirinPresetMenu presetMenu { "presetMenu_" };
    OrvaltIrMenu irMenu { "irMenu_" };
    // After a save, the preset browser updates this menu and the processor's preset name.
    OrvaltVaskirinPresetBrowser presetBrowser { "savePresetBrowser_", "Save", root, "*.ovbp", &processor, &presetMenu };
    OrvaltVaskirinIrBrowser irBrowser { "irBrowser_", "Load IR", home.documents(), "*.wav", &processor, &irMenu };
};

//==============================================================================
// The panel

// The framework's browser flags by their numbers, and the wildcard the file list applies.
TEST (FileBrowserPanel, ModesMapToTheirFlagsAndAnEmptyPatternShowsEveryFile)
{
    for (const auto& [mode, flags] : std::vector<std::pair<int, int>> { { 1, 5 }, { 2, 21 }, { 3, 29 }, { 4, 9 }, { 5, 134 }, { 0, 0 }, { 6, 0 }, { -1, 0 } })
        EXPECT_EQ (OrvaltFileBrowser::flagsForMode (mode), flags) << "mode " << mode;

    // Built with mode 6, whose flags are 0 above, and with an empty root, the panel holds no file
    // browser and no child components.
    OrvaltFileBrowser empty ("empty_", "", {}, "*", 6, 1, 1);
    EXPECT_EQ (empty.getFileBrowser(), nullptr);
    EXPECT_EQ (empty.getNumChildComponents(), 0);

    ScopedHome home;
    const auto text = touch (home.documents().getChildFile ("notes.txt"));
    const auto wave = writeWav (home.documents().getChildFile ("cab.WAV"));
    // An empty or all-whitespace pattern lets the text file through. "*.wav" rejects it but still
    // accepts "cab.WAV", so the extension is matched without regard to letter case.
    for (const auto& [pattern, showsText] : std::vector<std::pair<const char*, bool>> { { "", true }, { " \t\r\n", true }, { "*.wav", false } })
    {
        OrvaltFileBrowser panel ("panel_", "", home.documents(), pattern, OrvaltFileBrowser::openOneFile, 2, 6);
        EXPECT_EQ (panel.getFileBrowser()->isFileSuitable (text), showsText) << "'" << pattern << "'";
        EXPECT_TRUE (panel.getFileBrowser()->isFileSuitable (wave)) << "'" << pattern << "'";
    }
}

// Each button shows the resting frame of the picture with its caption.
TEST_F (BrowserTest, ButtonsShowTheirCaptions)
{
    // The new-folder prompt is a child of the preset browser, so its buttons are looked up inside
    // it.
    auto& prompt = *findChild<OrvaltNewFolderComponent> (presetBrowser, "newFolderComponent_");
    struct Case { juce::Component& owner; const char* button; ImageId picture; };
    for (const auto& c : { Case { presetBrowser, "OK", ImageId::buttonSave }, Case { presetBrowser, "CANCEL", ImageId::buttonCancel },
                           Case { presetBrowser, "New Folder", ImageId::buttonNewFolder }, Case { irBrowser, "OK", ImageId::buttonLoad },
                           Case { irBrowser, "CANCEL", ImageId::buttonCancel }, Case { prompt, "OK", ImageId::buttonOk },
                           Case { prompt, "CANCEL", ImageId::buttonCancel } })
    {
        SCOPED_TRACE (c.owner.getName() + " " + c.button);
        auto* button = findChild<juce::Button> (c.owner, c.button);
        ASSERT_NE (button, nullptr);
        // Each button picture has two frames, and a button at rest shows frame 0.
        EXPECT_EQ (control_test::shownFrame (control_test::paintOf (*button), control_test::decode (c.picture), 2), 0);
    }
}

//==============================================================================
// Preset browser

TEST_F (BrowserTest, PresetBrowserSavesTheTypedNameWithItsExtensionOnce)
{
    // ".ovbp" is added unless the typed name already ends with it in the same letters. "Loud.OVBP"
    // is not recognised and becomes "Loud.OVBP.ovbp".
    const std::vector<std::pair<const char*, const char*>> cases {
        { "mine", "mine.ovbp" }, { "kept.ovbp", "kept.ovbp" }, { "Loud.OVBP", "Loud.OVBP.ovbp" },
    };
    const auto slap = makeFolder (root.getChildFile ("Slap"));
    for (const auto& [typed, saved] : cases)
    {
        SCOPED_TRACE (typed);
        // Showing the browser makes it the top modal component, which blocks input to the editor's
        // own control.
        presetBrowser.show();
        EXPECT_TRUE (presetBrowser.isVisible());
        EXPECT_EQ (topModal(), &presetBrowser);
        EXPECT_TRUE (editor.control.isCurrentlyBlockedByAnotherModalComponent());

        choose (presetBrowser, slap, typed);
        ASSERT_TRUE (isUsable (presetBrowser, "OK"));
        click (presetBrowser, "OK");

        EXPECT_TRUE (slap.getChildFile (saved).existsAsFile());
        EXPECT_FALSE (presetBrowser.isVisible());
        EXPECT_EQ (modalCount(), 0);
        // The stored name is relative to the presets folder and uses a backslash on every
        // platform. The overwrite question, by contrast, uses the platform's separator.
        EXPECT_EQ (presetMenu.getCurrentFile(), juce::String ("Slap\\") + saved);
        EXPECT_EQ (processor.getCurrentPresetName(), juce::String ("Slap\\") + saved);
        // The menu shows the file name without its last extension, so "Loud.OVBP.ovbp" shows as
        // "Loud.OVBP".
        EXPECT_EQ (presetMenu.getText(), juce::File (slap.getChildFile (saved)).getFileNameWithoutExtension());
    }
}

TEST_F (BrowserTest, PresetBrowserAsksBeforeOverwriting)
{
    const auto existing = touch (root.getChildFile ("Slap").getChildFile ("Old.ovbp"), "old text");
    // The gain at the time of saving is 0.25. It is changed after the overwrite and then reloaded
    // from the file, which proves the file holds the state from when it was written.
    processor.setParameter (ampGain, 0.25f);
    presetBrowser.show();
    choose (presetBrowser, existing.getParentDirectory(), "Old");
    click (presetBrowser, "OK");

    auto* question = dynamic_cast<OrvaltVaskirinOverwriteComponent*> (overwriteQuestion());
    ASSERT_NE (question, nullptr);
    EXPECT_TRUE (question->isVisible());
    // The name as the user reads paths: with the platform's separator.
    EXPECT_EQ (question->getText(), "Are you sure you want to overwrite this preset?\n\n\"Slap" + juce::String (juce::File::getSeparatorString()) + "Old.ovbp\"");
    EXPECT_EQ (question->getPendingPath(), existing.getFullPathName());
    EXPECT_TRUE (findChild (*question, "CANCEL")->isVisible());
    // While the question is up it is the only modal component, yet the browser behind it stays
    // visible.
    EXPECT_EQ (modalCount(), 1);
    EXPECT_EQ (topModal(), question);
    EXPECT_TRUE (presetBrowser.isVisible());

    // Cancel closes only the question. The browser becomes the top modal again and the existing
    // file keeps its old text.
    click (*question, "CANCEL");
    EXPECT_FALSE (question->isVisible());
    EXPECT_EQ (topModal(), &presetBrowser);
    EXPECT_EQ (modalCount(), 1);
    EXPECT_EQ (existing.loadFileAsString(), "old text");

    // A second OK on the browser asks again. OK on the question then writes the file and closes
    // both.
    click (presetBrowser, "OK");
    click (*question, "OK");
    EXPECT_FALSE (question->isVisible());
    EXPECT_FALSE (presetBrowser.isVisible());
    EXPECT_EQ (modalCount(), 0);
    EXPECT_NE (existing.loadFileAsString(), "old text");
    EXPECT_EQ (presetMenu.getText(), "Old");
    EXPECT_EQ (processor.getCurrentPresetName(), "Slap\\Old.ovbp");

    processor.setParameter (ampGain, 0.75f);
    // loadPreset returns a plain int, so the expected result is cast for the comparison.
    EXPECT_EQ (presetMenu.loadPreset (&processor, "Slap\\Old.ovbp"), static_cast<int> (PatchLoadResult::presetOk));
    EXPECT_NEAR (processor.getParameter (ampGain), 0.25f, 1e-5f);
}

// Every way a chosen file can lie outside the presets folder, or fail to be written. OK is
// pressed through the button (ignored while disabled) and also called directly, which must
// not write outside either.
TEST_F (BrowserTest, PresetBrowserSavesOnlyInsideThePresetsFolderAndReportsFailures)
{
    makeFolder (home.outside());
    // A folder next to the presets folder rather than inside it, so saving there must be refused.
    const auto sibling = makeFolder (root.getSiblingFile ("VaskirinBassAmp-old"));
    const auto otherCase = makeFolder (root.getSiblingFile ("vaskirinbassamp"));
    // A plain file named "Blocked", so "Blocked/x" needs a folder where a file already stands, and
    // the write fails.
    touch (root.getChildFile ("Blocked"));
    const auto readOnly = makeFolder (root.getChildFile ("ReadOnly"));
    readOnly.setReadOnly (true);
    // Root writes anywhere, and Windows keeps no file out of a read-only folder.
    const auto probe = readOnly.getChildFile ("probe");
    // If the probe can be created, the read-only flag does not stop writes here. The read-only
    // case then expects a normal save.
    const bool permissionsBind = ! probe.create().wasOk();
    probe.deleteFile();
    // Windows: the folder in other letters is the presets folder itself.
    const bool sameInOtherLetters = ! juce::File::areFileNamesCaseSensitive();

    const juce::String nonAscii (juce::CharPointer_UTF8 ("B\xc3\xa4sse \xe2\x99\xaa"));
    const juce::String longName = juce::String::repeatedString ("n", 300);

    struct Case
    {
        const char* what;
        juce::File folder;
        juce::String typed;
        // The expected states of the two buttons after the timer has judged this folder and name.
        bool okUsable;
        bool newFolderUsable;
        juce::File written;   // none: nothing may be written
        // Whether a refused case shows the save-failed alert. Refusals of a place outside the
        // presets folder show nothing.
        bool failureShown;
    };
    std::vector<Case> cases {
        { "plain name", root, "plain", true, true, root.getChildFile ("plain.ovbp"), false },
        { "non-ASCII name", root, nonAscii, true, true, root.getChildFile (nonAscii + ".ovbp"), false },
        { "traversal", root, "../../escape", false, false, {}, false },
        { "absolute path", root, home.outside().getChildFile ("abs").getFullPathName(), false, false, {}, false },
        { "sibling folder", sibling, "x", false, false, {}, false },
        { "letter case", otherCase, "x", sameInOtherLetters, sameInOtherLetters, sameInOtherLetters ? root.getChildFile ("x.ovbp") : juce::File(), false },
        { "name too long to write", root, longName, true, true, {}, true },
        { "folder is a file", root, "Blocked/x", true, true, {}, true },
        { "read-only folder", readOnly, "x", true, true, permissionsBind ? juce::File() : readOnly.getChildFile ("x.ovbp"), permissionsBind },
    };
   #if ! defined(_WIN32)
    // A link inside the presets folder that points outside it. Its path lies under root, but
    // saving through it must still be refused.
    const auto linkOut = root.getChildFile ("LinkOut");
    ASSERT_TRUE (makeLink (home.outside(), linkOut));
    cases.push_back ({ "link out of the tree", linkOut, "x", false, false, {}, false });
   #endif

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from the same current file, so a refused save is seen to leave the menu
        // text as this line leaves it.
        presetMenu.setCurrentFile ("Before.ovbp");
        presetBrowser.show();
        choose (presetBrowser, c.folder, c.typed);
        EXPECT_EQ (isUsable (presetBrowser, "OK"), c.okUsable);
        EXPECT_EQ (isUsable (presetBrowser, "New Folder"), c.newFolderUsable);

        click (presetBrowser, "OK");
        // An empty juce::File means no file may be written in this case.
        if (c.written != juce::File())
        {
            EXPECT_TRUE (c.written.existsAsFile());
            EXPECT_FALSE (presetBrowser.isVisible());
            // A successful save has already closed the browser, so the failure checks below do not
            // apply.
            continue;
        }
        // This goes past the disabled button. Even called directly, OK must not write outside the
        // presets folder.
        presetBrowser.okPressed();

        auto* alert = alertOf (presetBrowser);
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->isVisible(), c.failureShown);
        EXPECT_TRUE (presetBrowser.isVisible());
        EXPECT_EQ (presetMenu.getText(), "Before*");
        if (c.failureShown)
        {
            EXPECT_EQ (alert->getText(), OrvaltVaskirinOverwriteComponent::saveFailedText);
            EXPECT_EQ (topModal(), alert);
            click (*alert, "OK");
            EXPECT_EQ (topModal(), &presetBrowser);
        }
        // Hiding the browser returns it to its closed state before the next case shows it again.
        presetBrowser.hide();
    }

    // Writing is allowed again before the tree is counted below.
    readOnly.setReadOnly (false);
    EXPECT_EQ (home.outside().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 0);
    EXPECT_EQ (sibling.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    if (! sameInOtherLetters)
    {
        EXPECT_EQ (otherCase.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }
    EXPECT_FALSE (root.getSiblingFile ("escape.ovbp").exists());
    EXPECT_EQ (readOnly.getNumberOfChildFiles (juce::File::findFilesAndDirectories), permissionsBind ? 0 : 1);
    // No file with the .part extension is left anywhere under the presets folder by the failed
    // writes.
    EXPECT_EQ (root.findChildFiles (juce::File::findFiles, true, "*.part").size(), 0);
}

TEST_F (BrowserTest, DoubleClickConfirmsOnlyWhileOkIsUsable)
{
    presetBrowser.show();
    // With no name typed, OK stays disabled, so double-clicking the shown folder neither saves nor
    // closes the browser.
    choose (presetBrowser, root, "");
    ASSERT_FALSE (isUsable (presetBrowser, "OK"));
    presetBrowser.fileDoubleClicked (root);
    control_test::deliverPendingMessages();
    EXPECT_TRUE (presetBrowser.isVisible());

    // Once "twice" is typed and judged, OK is usable, and a double-click on that entry saves
    // "twice.ovbp" and closes the browser.
    choose (presetBrowser, root, "twice");
    presetBrowser.fileDoubleClicked (root.getChildFile ("twice"));
    control_test::deliverPendingMessages();
    EXPECT_TRUE (root.getChildFile ("twice.ovbp").existsAsFile());
    EXPECT_FALSE (presetBrowser.isVisible());
}

// The double-click follows the click that selected the file within the timer's 200 ms: it
// confirms that file even though no tick has judged the selection yet.
TEST_F (BrowserTest, DoubleClickConfirmsAFileSelectedSinceTheLastTick)
{
    const auto file = writeWav (home.documents().getChildFile ("cab.wav"));
    irBrowser.show();
    // No tick has run since show(), so OK is still disabled here. Setting the name below without
    // calling the timer leaves it disabled.
    ASSERT_FALSE (isUsable (irBrowser, "OK"));
    irBrowser.getFileBrowser()->setFileName (file.getFileName());
    irBrowser.fileDoubleClicked (file);
    control_test::deliverPendingMessages();
    EXPECT_EQ (processor.getCurrentIrPath(), file.getFullPathName());
    EXPECT_FALSE (irBrowser.isVisible());
}

//==============================================================================
// New-folder prompt

class NewFolderTest : public BrowserTest
{
protected:
    OrvaltNewFolderComponent& prompt() { return *findChild<OrvaltNewFolderComponent> (presetBrowser, "newFolderComponent_"); }
    // The text field is found inside the prompt by its name.
    juce::TextEditor& field() { return *findChild<juce::TextEditor> (prompt(), "textEditor_"); }

    void openPrompt (const juce::File& folder)
    {
        // An empty name is enough for New Folder to be usable, because that button depends on the
        // shown folder.
        presetBrowser.show();
        choose (presetBrowser, folder, "");
        click (presetBrowser, "New Folder");
        ASSERT_TRUE (prompt().isVisible());
    }

    void type (const juce::String& text)
    {
        // The text is set with a change notification, then the prompt's own timer judges it and
        // enables or disables OK.
        field().setText (text, true);
        prompt().timerCallback();
    }
};

TEST_F (NewFolderTest, CreatesTheFolderInTheShownFolderAndReturnsToThePanel)
{
    openPrompt (root);
    EXPECT_EQ (topModal(), &prompt());
    EXPECT_EQ (modalCount(), 1);
    // The prompt is placed at fixed bounds within the browser.
    EXPECT_EQ (prompt().getBounds(), juce::Rectangle<int> (77, 130, 486, 200));
    EXPECT_FALSE (isUsable (prompt(), "OK"));

    type ("Slap");
    EXPECT_TRUE (isUsable (prompt(), "OK"));
    // Pressing Return does the same as OK: the folder is created and the prompt closes.
    prompt().textEditorReturnKeyPressed (field());
    control_test::deliverPendingMessages();

    EXPECT_TRUE (root.getChildFile ("Slap").isDirectory());
    EXPECT_FALSE (prompt().isVisible());
    EXPECT_EQ (topModal(), &presetBrowser);
    EXPECT_EQ (presetBrowser.getFileBrowser()->getRoot(), root);   // the new folder is not entered

    // Shown again, the field starts empty.
    click (presetBrowser, "New Folder");
    // Shown again, the field does not keep "Slap" from the previous prompt.
    EXPECT_EQ (field().getText(), juce::String());
}

TEST_F (NewFolderTest, EscapeClosesWithoutCreatingAndThePanelTakesInputAgain)
{
    openPrompt (root);
    type ("Never");
    // Escape closes the prompt without creating "Never". Modal state returns to the browser, whose
    // buttons take input while the editor stays blocked.
    prompt().textEditorEscapeKeyPressed (field());
    control_test::deliverPendingMessages();

    EXPECT_FALSE (root.getChildFile ("Never").exists());
    EXPECT_FALSE (prompt().isVisible());
    EXPECT_TRUE (presetBrowser.isCurrentlyModal());
    EXPECT_FALSE (findChild (presetBrowser, "CANCEL")->isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (editor.control.isCurrentlyBlockedByAnotherModalComponent());
}

TEST_F (NewFolderTest, RefusesTakenAndUnusableNames)
{
    makeFolder (root.getChildFile ("Taken"));
    touch (root.getChildFile ("File"));
    // Names already in use, whether by a folder or a file, get existsText. Names the platform or
    // the browser will not accept get failedText.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "Taken", OrvaltNewFolderComponent::existsText },
        { "File", OrvaltNewFolderComponent::existsText },
        { ".", OrvaltNewFolderComponent::failedText },
        { "..", OrvaltNewFolderComponent::failedText },
        { "trailing.", OrvaltNewFolderComponent::failedText },
        { "trailing ", OrvaltNewFolderComponent::failedText },
        { "CON", OrvaltNewFolderComponent::failedText },
        { "lpt1.txt", OrvaltNewFolderComponent::failedText },
   #if ! defined(_WIN32)
        { "~", OrvaltNewFolderComponent::failedText },   // the home folder (an ordinary name on Windows)
   #endif
    };
    // The number of files and folders before the prompt opens. The loop must leave it unchanged.
    const auto before = root.findChildFiles (juce::File::findFilesAndDirectories, true).size();
    openPrompt (root);
    for (const auto& [name, message] : cases)
    {
        SCOPED_TRACE (name);
        type (name);
        click (prompt(), "OK");
        // The prompt's alert is named differently from the browsers' "alert_", which is why the
        // lookup uses its own name.
        auto* alert = findChild<OrvaltAlertComponent> (prompt(), "alertComponent_");
        ASSERT_NE (alert, nullptr);
        EXPECT_TRUE (alert->isVisible());
        EXPECT_EQ (alert->getText(), message);
        EXPECT_EQ (topModal(), alert);
        // While the alert is up it is the only modal component. Its OK hands modal state back to
        // the prompt, which stays open for the next name.
        EXPECT_EQ (modalCount(), 1);
        click (*alert, "OK");
        EXPECT_EQ (topModal(), &prompt());
        EXPECT_TRUE (prompt().isVisible());
    }
    EXPECT_EQ (root.findChildFiles (juce::File::findFilesAndDirectories, true).size(), before);
}

// New Folder creates where the list points, so it needs that folder inside the presets folder,
// and OK checks it again: the list may have moved after the button was pressed.
TEST_F (NewFolderTest, CreatesNothingOutsideThePresetsFolder)
{
    makeFolder (home.outside());
    presetBrowser.show();
    // With an outside folder shown, New Folder is disabled even though no name is typed.
    choose (presetBrowser, home.outside(), "");
    EXPECT_FALSE (isUsable (presetBrowser, "New Folder"));

    openPrompt (root);
    // The list is moved outside after the prompt was opened at root. OK must still refuse, and it
    // reports failedText.
    presetBrowser.getFileBrowser()->setRoot (home.outside());
    type ("Escaped");
    click (prompt(), "OK");
    EXPECT_FALSE (home.outside().getChildFile ("Escaped").exists());
    EXPECT_EQ (findChild<OrvaltAlertComponent> (prompt(), "alertComponent_")->getText(), OrvaltNewFolderComponent::failedText);
}

//==============================================================================
// Impulse-response browser

TEST_F (BrowserTest, IrBrowserOkNeedsAnExistingFile)
{
    const auto folder = makeFolder (home.documents().getChildFile ("IRs"));
    writeWav (folder.getChildFile ("cab.wav"));
    irBrowser.show();
    // With no impulse response loaded, the browser opens at the folder it was given.
    EXPECT_EQ (irBrowser.getFileBrowser()->getRoot(), home.documents());
    for (const auto& [typed, usable] : std::vector<std::pair<const char*, bool>> { { "", false }, { "missing.wav", false }, { "cab.wav", true } })
    {
        choose (irBrowser, folder, typed);
        EXPECT_EQ (isUsable (irBrowser, "OK"), usable) << "'" << typed << "'";
    }
    // The name of a folder is not a usable file, so OK stays disabled.
    choose (irBrowser, home.documents(), "IRs");
    EXPECT_FALSE (isUsable (irBrowser, "OK"));
}

TEST_F (BrowserTest, IrBrowserLoadsAUsableFileAndTellsTheEditor)
{
    const auto folder = makeFolder (home.documents().getChildFile ("IRs"));
    const auto file = writeWav (folder.getChildFile ("Cab 4x10.WAV"));
    writeWav (folder.getChildFile ("other.wav"));
    // The browser sets this flag through the pointer on a successful load.
    bool skipRefresh = false;
    irBrowser.setSkipRefreshFlag (&skipRefresh);
    // Both processor flags are cleared first, so the test can see that the load raised them.
    processor.parametersChanged.store (false);
    processor.irFileChanged.store (false);

    irBrowser.show();
    choose (irBrowser, folder, file.getFileName());
    click (irBrowser, "OK");

    EXPECT_FALSE (irBrowser.isVisible());
    EXPECT_EQ (modalCount(), 0);
    EXPECT_EQ (processor.getCurrentIrPath(), file.getFullPathName());
    EXPECT_EQ (irMenu.getText(), "Cab 4x10");
    EXPECT_EQ (irMenu.getNextItemId(), 3);
    EXPECT_TRUE (skipRefresh);
    EXPECT_TRUE (processor.irFileChanged.load());
    EXPECT_TRUE (processor.parametersChanged.load());

    // The flag is handed over once: a later load leaves it alone. The panel opens at the
    // current file's folder.
    skipRefresh = false;
    irBrowser.show();
    // The panel now opens at the folder of the file just loaded, not at the documents folder.
    EXPECT_EQ (irBrowser.getFileBrowser()->getRoot(), folder);
    choose (irBrowser, folder, "other.wav");
    click (irBrowser, "OK");
    EXPECT_EQ (processor.getCurrentIrPath(), folder.getChildFile ("other.wav").getFullPathName());
    EXPECT_FALSE (skipRefresh);
}

TEST_F (BrowserTest, IrBrowserRefusesFilesInItsOrder)
{
    const auto folder = makeFolder (home.documents().getChildFile ("IRs"));
    // The file has a .wav name but not wave content. It is the only case below that gets an alert;
    // a wrong extension, a missing file and a folder are refused without one.
    touch (folder.getChildFile ("notes.wav"), "not a wave file");
    writeWav (folder.getChildFile ("wave.txt"));
    makeFolder (folder.getChildFile ("folder.wav"));
    const auto loaded = writeWav (folder.getChildFile ("loaded.wav")).getFullPathName();
    // A file is loaded beforehand, so each refusal can be shown to keep it in both the processor
    // and the menu.
    processor.setCurrentIrPath (loaded);
    irMenu.setIrFile (loaded);

    struct Case { const char* typed; const char* alertText; };
    for (const auto& c : { Case { "notes.wav", OrvaltVaskirinIrBrowser::unrecognisedText }, Case { "wave.txt", nullptr },
                           Case { "missing.wav", nullptr }, Case { "folder.wav", nullptr } })
    {
        SCOPED_TRACE (c.typed);
        irBrowser.show();
        choose (irBrowser, folder, c.typed);
        irBrowser.okPressed();
        auto* alert = alertOf (irBrowser);
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->isVisible(), c.alertText != nullptr);
        EXPECT_TRUE (irBrowser.isVisible());
        // What is loaded stays, and so does the field that shows it.
        EXPECT_EQ (processor.getCurrentIrPath(), loaded);
        EXPECT_EQ (irMenu.getCurrentFile(), "loaded.wav");
        EXPECT_EQ (irMenu.getText(), "loaded");
        if (c.alertText != nullptr)
        {
            EXPECT_EQ (alert->getText(), c.alertText);
            // The alert offers only OK, and the browser stays modal beneath it.
            EXPECT_FALSE (findChild (*alert, "CANCEL")->isVisible());
            // Modal above the panel, which stays modal below it.
            EXPECT_EQ (topModal(), alert);
            EXPECT_TRUE (irBrowser.isCurrentlyModal (false));
            click (*alert, "OK");
            EXPECT_EQ (topModal(), &irBrowser);
        }
        irBrowser.hide();
    }
}

// The limit is the 259 UTF-8 bytes the processor keeps: counted in bytes, never cut, and
// checked before the file is even looked at.
TEST_F (BrowserTest, IrBrowserPathLimitIsCountedInUtf8Bytes)
{
    const auto folderFor = [this] (int pathBytes, const juce::String& name) {
        // Each folder level is counted together with its separator (part + 1), and the loop stops
        // at -1. Together with the +2 this makes the path exactly pathBytes long. For example,
        // with a documents path of 40 bytes and "a.wav": fixed is 47 and remaining is 212. The
        // parts are 100, 100 and 10, and the path is 40 + 100 + 100 + 10 + 5 + 4 separators = 259.
        const int fixed = static_cast<int> (home.documents().getFullPathName().getNumBytesAsUTF8() + name.getNumBytesAsUTF8()) + 2;
        auto folder = home.documents();
        for (int remaining = pathBytes - fixed; remaining > 0;)
        {
            // Without the step below, a remaining of 101 would take a part of 100 and end at 0,
            // leaving the path one byte short. With 99 instead, remaining drops to 1, then a part
            // of 1 brings it to -1.
            int part = std::min (remaining, 100);
            if (remaining - part == 1)
                --part;   // no room would be left for the next separator and a name
            folder = folder.getChildFile (juce::String::repeatedString ("p", part));
            remaining -= part + 1;
        }
        return folder.getChildFile (name);
    };
    // A non-ASCII character, so the last case's path is one byte longer in UTF-8 than in
    // characters, as the final check asserts.
    const juce::String accent (juce::CharPointer_UTF8 ("\xc3\xa9"));
    struct Case { const char* what; juce::File file; bool written; bool loads; };
    // A missing file at 260 bytes still gets tooLongText rather than a silent refusal.
    const std::vector<Case> cases {
        { "259 bytes", folderFor (259, "a.wav"), true, true },
        { "260 bytes", folderFor (260, "a.wav"), true, false },
        { "260 bytes, file missing", folderFor (260, "b.wav"), false, false },
        { "259 characters, more bytes", folderFor (260, accent + ".wav"), true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.written)
            writeWav (c.file);
        // The loaded path is cleared before each case, so a refused case shows an empty path
        // rather than the previous case's file.
        processor.setCurrentIrPath ("");
        irBrowser.show();
        // The folder and name are set directly and okPressed is called without a tick, so the
        // button's state plays no part here.
        irBrowser.getFileBrowser()->setRoot (c.file.getParentDirectory());
        irBrowser.getFileBrowser()->setFileName (c.file.getFileName());
        irBrowser.okPressed();

        auto* alert = alertOf (irBrowser);
        EXPECT_EQ (processor.getCurrentIrPath(), c.loads ? c.file.getFullPathName() : juce::String());
        EXPECT_EQ (alert->isVisible(), ! c.loads);
        if (! c.loads)
        {
            EXPECT_EQ (alert->getText(), OrvaltVaskirinIrBrowser::tooLongText);
            click (*alert, "OK");
        }
        irBrowser.hide();
    }
    // These checks confirm that folderFor produced the byte and character lengths the cases are
    // named for.
    EXPECT_EQ (cases[0].file.getFullPathName().getNumBytesAsUTF8(), 259u);
    EXPECT_EQ (cases[1].file.getFullPathName().getNumBytesAsUTF8(), 260u);
    EXPECT_EQ (cases[3].file.getFullPathName().length(), 259);
}

TEST_F (BrowserTest, IrBrowserWithoutProcessorOrMenuStaysClosed)
{
    // Built with a null processor. show() then leaves it hidden and makes nothing modal.
    OrvaltVaskirinIrBrowser orphan ("irBrowser_", "Load IR", home.documents(), "*.wav", nullptr, &irMenu);
    editor.addChildComponent (orphan);
    orphan.show();
    EXPECT_FALSE (orphan.isVisible());
    EXPECT_EQ (modalCount(), 0);
}
} // namespace
