// What the window's own buttons, arrows and menus do: the A/B switch (with the copy button's
// picture) and copy, stepping the cabinet and microphone boxes, presets stepped and chosen (a
// preset that does not load keeps the previous name), the options menu with "Save Preset" kept
// inside the presets folder and the save browser on a first start, and the impulse-response
// choice with its path limit and what a refusal leaves shown.

#include "EditorTestSupport.h"

#include "processor/PresetFile.h"
#include "ui/OrvaltVaskirinPresetMenu.h"

#include <functional>

using namespace editor_test;
using namespace overlay_test;
using control_test::deliverPendingMessages;
using vaskirin::images::ImageId;

namespace
{
using P = ParameterIndex;

enum class PresetKind { matching, newer, otherProduct, notAPatch };

// A preset file of the processor's current settings, or one that is not loadable as such.
juce::File writePreset (VaskirinBassAmpAudioProcessor& processor, const juce::File& file, PresetKind kind = PresetKind::matching)
{
    if (kind == PresetKind::notAPatch)
        return touch (file, "<notAPatch/>");
    auto xml = processor.createPatchXml (PatchMode::preset);
    if (auto* properties = xml.getChildByName ("Properties"))
    {
        if (kind == PresetKind::newer)
            properties->setAttribute ("presetVersion", "3.0");
        if (kind == PresetKind::otherProduct)
            properties->setAttribute ("deviceProductID", "com.other.Amp");
    }
    EXPECT_TRUE (PresetFile::write (file, xml));
    return file;
}

struct LauncherCalls
{
    juce::StringArray files;
    juce::StringArray addresses;
};

class RecordingLauncher final : public DesktopLauncher
{
public:
    explicit RecordingLauncher (LauncherCalls& record) : calls (record) {}
    bool openFile (const juce::File& file) override { calls.files.add (file.getFullPathName()); return true; }
    bool openAddress (const juce::URL& address) override { calls.addresses.add (address.toString (false)); return true; }

private:
    LauncherCalls& calls;
};

class EditorActions : public EditorTest
{
protected:
    float setBValue (int index) const { return static_cast<float> (index + 1) / 100.0f; }

    OrvaltAlertComponent& alert() { return control<OrvaltAlertComponent> ("alert_"); }
    OrvaltVaskirinPresetMenu& presetMenu() { return control<OrvaltVaskirinPresetMenu> ("presetMenu_"); }
    OrvaltIrMenu& irMenu() { return control<OrvaltIrMenu> ("irMenu_"); }

    // A press on the impulse-response field as the user makes it, choosing the item of that name
    // from the menu it shows (none: the menu is dismissed); the names of the ticked items.
    juce::String pressIrMenu (const juce::String& choice = {})
    {
        juce::StringArray ticked;
        int chosenId = 0;
        std::function<void (int)> finish;
        irMenu().setMenuLauncher ([&] (juce::PopupMenu shown, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            for (juce::PopupMenu::MenuItemIterator it (shown); it.next();)
            {
                if (it.getItem().isTicked)
                    ticked.add (it.getItem().text);
                if (choice.isNotEmpty() && it.getItem().text == choice)
                    chosenId = it.getItem().itemID;
            }
            finish = std::move (done);
        });
        irMenu().mouseDown (control_test::mouseEvent (irMenu(), { { 5, 5 } }));
        if (finish)
            finish (chosenId);
        deliverPendingMessages();
        return ticked.joinIntoString (", ");
    }
};
}

TEST_F (EditorActions, SwitchingSetsSendsTheNewSetsValuesInIndexOrderWithItsNameAndFile)
{
    const auto bFile = writeWav (home.documents().getChildFile ("IR").getChildFile ("b.wav"));
    processor.setActiveChannel (1);
    for (int i = 0; i < 59; ++i)
        processor.setParameter (i, setBValue (i));
    processor.setCurrentPresetName ("Slap\\Bright.ovbp");
    processor.setCurrentIrPath (bFile.getFullPathName());
    processor.setActiveChannel (0);
    openSettled();

    click ("presetABSwitch_");
    std::vector<HostMessage> expected;
    for (int i = 0; i < 59; ++i)
        expected.push_back ({ i, setBValue (i) });
    EXPECT_EQ (host.take(), expected);
    EXPECT_EQ (processor.getActiveChannel(), 1);
    EXPECT_TRUE (showsPicture ("presetCopyButton_", ImageId::copyBToA));
    EXPECT_EQ (presetMenu().getCurrentFile(), "Slap\\Bright.ovbp");
    EXPECT_EQ (irMenu().getRootFolder(), bFile.getParentDirectory());
    EXPECT_EQ (irMenu().getCurrentFile(), "b.wav");

    click ("presetABSwitch_");
    expected.clear();
    for (int i = 0; i < 59; ++i)
        expected.push_back ({ i, processor.getParameterDefaultValue (i) });
    EXPECT_EQ (host.take(), expected);
    EXPECT_EQ (processor.getActiveChannel(), 0);
    EXPECT_TRUE (showsPicture ("presetCopyButton_", ImageId::copyAToB));
    EXPECT_EQ (presetMenu().getCurrentFile(), "Classic Jbass.ovbp");
    EXPECT_EQ (irMenu().getText(), OrvaltIrMenu::noFileText);
}

TEST_F (EditorActions, CopyGoesFromTheProcessorsActiveSetEvenBeforeTheSwitchShowsItAndSendsNothing)
{
    openSettled();

    // A host makes set B active and changes it; the switch still shows A until a tick sees the
    // change of set (setActiveChannel raises no flag).
    processor.setActiveChannel (1);
    processor.setParameter (P::ampGain, 0.9f);
    tick();
    ASSERT_FALSE (control<juce::Button> ("presetABSwitch_").getToggleState());

    click ("presetCopyButton_");
    EXPECT_TRUE (host.take().empty());
    EXPECT_FALSE (processor.parametersChanged.load());
    EXPECT_FLOAT_EQ (processor.getParameter (P::ampGain), 0.9f);   // what is playing stays
    processor.setActiveChannel (0);
    EXPECT_FLOAT_EQ (processor.getParameter (P::ampGain), 0.9f);   // and reached set A
}

TEST_F (EditorActions, CabinetAndMicrophoneArrowsWrapAroundAndSendTheBoxValue)
{
    processor.setParameter (P::cabTypeA, 0.0f);
    processor.setParameter (P::micTypeB, 1.0f);
    processor.setParameter (P::micTypeA, 0.0f);
    openSettled();

    const struct { const char* button; const char* box; juce::String shows; HostMessage sent; } steps[] = {
        { "cabLeftDec_", "cabTypeLeft_", "Classic USA (8x 10)", { P::cabTypeA, 1.0f } },
        { "cabLeftInc_", "cabTypeLeft_", "D.I.", { P::cabTypeA, 0.0f } },
        { "cabLeftInc_", "cabTypeLeft_", "German (1 x 12)", { P::cabTypeA, 1.0f / 3.0f } },
        { "micRightInc_", "micTypeRight_", "Dynamic 57", { P::micTypeB, 0.0f } },
        { "micLeftDec_", "micTypeLeft_", "Ribbon A", { P::micTypeA, 1.0f } },
        { "micLeftDec_", "micTypeLeft_", "Condenser 990", { P::micTypeA, 0.8f } },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.button);
        click (step.button);
        EXPECT_EQ (control<ComboBoxCustom> (step.box).getText(), step.shows);
        EXPECT_EQ (host.take(), (std::vector<HostMessage> { step.sent }));
    }

    // The raised microphone flag moves the right pad to the first microphone's picture.
    tick();
    EXPECT_EQ (control ("micRight_").getBounds(), juce::Rectangle<int> (425, 362, 375, 238));
}

TEST_F (EditorActions, PresetStepsLoadOnlyPresetsAndKeepTheNameOfTheLastOneThatLoaded)
{
    const auto presets = makeFolder (home.presets());
    processor.setCurrentPresetName ("A.ovbp");
    writePreset (processor, presets.getChildFile ("A.ovbp"));
    processor.setParameter (P::ampGain, 0.8f);
    writePreset (processor, presets.getChildFile ("B.ovbp"), PresetKind::notAPatch);
    writePreset (processor, presets.getChildFile ("C.ovbp"), PresetKind::otherProduct);
    writePreset (processor, presets.getChildFile ("D.ovbp"), PresetKind::newer);
    writePreset (processor, presets.getChildFile ("E.ovbp"));
    processor.setParameter (P::ampGain, 0.1f);
    openSettled();

    // A file that does not load leaves the previous name, marked: the settings are not A's.
    const struct { const char* file; const char* name; float ampGain; bool alert; bool marked; } steps[] = {
        { "B.ovbp", "A.ovbp", 0.1f, false, true },    // not a patch
        { "C.ovbp", "A.ovbp", 0.1f, false, true },    // another product's
        { "D.ovbp", "D.ovbp", 0.8f, true, false },    // a newer version: applied and reported
        { "E.ovbp", "E.ovbp", 0.8f, false, false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.file);
        // The arrow moves the menu to the file; the refresh shows the processor's name.
        presetMenu().setCurrentFile (step.file);
        presetMenu().selectPrevious();
        click ("presetIncButton_");
        EXPECT_EQ (processor.getCurrentPresetName(), step.name);
        EXPECT_FLOAT_EQ (processor.getParameter (P::ampGain), step.ampGain);
        EXPECT_EQ (alert().isVisible(), step.alert);
        tick();
        EXPECT_EQ (presetMenu().getCurrentFile(), step.name);
        EXPECT_EQ (presetMenu().getText().endsWith ("*"), step.marked);
        if (alert().isVisible())
            alert().hide();
    }

    // The alert names the preset as the user sees paths, with the platform's separator.
    writePreset (processor, presets.getChildFile ("Live Rig").getChildFile ("Slap Tone.ovbp"), PresetKind::newer);
    const struct { const char* stored; juce::String shown; } names[] = {
        { "D.ovbp", "D.ovbp" },
        { "Live Rig\\Slap Tone.ovbp", "Live Rig" + juce::String (juce::File::getSeparatorString()) + "Slap Tone.ovbp" },
    };
    for (const auto& name : names)
    {
        SCOPED_TRACE (name.stored);
        presetMenu().setCurrentFile (name.stored);
        editor->labelTextChanged (&presetMenu());
        EXPECT_EQ (alert().getText(), "\"" + name.shown + "\"\nwas made using a newer version of Vaskirin Bass Amp.\n"
                                      "To use this preset correctly, please install the newest version from: "
                                      + VaskirinBassAmpAudioProcessorEditor::downloadAddress);
        EXPECT_EQ (processor.getCurrentPresetName(), name.stored);
        alert().hide();
    }
}

TEST_F (EditorActions, OptionsMenuHasItsFourItemsAndTheHandlerActsOnEach)
{
    std::vector<std::pair<int, juce::String>> items;
    const auto menu = VaskirinBassAmpAudioProcessorEditor::createOptionsMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);
    EXPECT_EQ (items, (std::vector<std::pair<int, juce::String>> {
                          { 1, "Save Preset" }, { 2, "Save Preset As..." }, { 0, "-" }, { 3, "User Manual" }, { 0, "-" }, { 4, "Orvalt Website" } }));

    openSettled();
    LauncherCalls calls;
    editor->setDesktopLauncher (std::make_unique<RecordingLauncher> (calls));

    editor->performOptionsMenuItem (0);   // dismissed
    EXPECT_EQ (modalCount(), 0);

    // No manual: the alert names the path tried, with the sad face.
    const auto manual = VaskirinBassAmpAudioProcessorEditor::userManualFile();
    editor->performOptionsMenuItem (3);
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (alert().getText(), "User manual on: \"" + manual.getFullPathName() + "\" not available.");
    EXPECT_EQ (alert().getIconType(), OrvaltAlertComponent::sadIcon);
    alert().hide();


    touch (manual);
    editor->performOptionsMenuItem (3);
    EXPECT_FALSE (alert().isVisible());
    EXPECT_EQ (calls.files, juce::StringArray (manual.getFullPathName()));

    editor->performOptionsMenuItem (4);
    EXPECT_EQ (calls.addresses, juce::StringArray (VaskirinBassAmpAudioProcessorEditor::websiteAddress));

    // "Save Preset As..." creates the presets folder and opens the save browser.
    editor->performOptionsMenuItem (2);
    EXPECT_TRUE (home.presets().isDirectory());
    EXPECT_TRUE (control ("savePresetBrowser_").isVisible());
}

TEST_F (EditorActions, SavePresetOverwritesOnlyAPresetFileInsideThePresetsFolder)
{
    const auto presets = makeFolder (home.presets());
    const auto outside = touch (home.outside().getChildFile ("somefile.ovbp"), "keep");
    touch (presets.getChildFile ("Notes.txt"), "keep");
    writePreset (processor, presets.getChildFile ("Slap").getChildFile ("Bright.ovbp"));
    writePreset (processor, presets.getChildFile ("Loud.OVBP"));   // the menu lists it as a preset

    const struct { juce::String name; bool asksToOverwrite; } cases[] = {
        { "Slap\\Bright.ovbp", true },
        { "Loud.OVBP", true },
        { "Deleted.ovbp", false },                                   // no such file: save as
        { "..\\..\\..\\..\\elsewhere\\somefile.ovbp", false },       // leads out of the folder
        { outside.getFullPathName(), false },                        // a path elsewhere
        { "Notes.txt", false },                                      // not a preset file
    };
    openSettled();
    auto& overwrite = control<OrvaltVaskirinOverwriteComponent> ("overwritePresetComponent_");
    auto& browser = control<OrvaltFileBrowser> ("savePresetBrowser_");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.setCurrentPresetName (c.name);
        editor->performOptionsMenuItem (1);
        EXPECT_EQ (overwrite.isVisible(), c.asksToOverwrite);
        EXPECT_EQ (browser.isVisible(), ! c.asksToOverwrite);
        if (overwrite.isVisible())
            overwrite.hide();
        if (browser.isVisible())
            browser.hide();
    }

    // The question names the preset with the platform's separator; the name stays stored with "\".
    processor.setCurrentPresetName ("Slap\\Bright.ovbp");
    editor->performOptionsMenuItem (1);
    EXPECT_EQ (overwrite.getText(), "Are you sure you want to overwrite this preset?\n\n\"Slap" + juce::String (juce::File::getSeparatorString()) + "Bright.ovbp\"");
    EXPECT_EQ (overwrite.getPendingPath(), presets.getChildFile ("Slap").getChildFile ("Bright.ovbp").getFullPathName());
    overlay_test::click (overwrite, "OK");
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_EQ (processor.getCurrentPresetName(), "Slap\\Bright.ovbp");
    editor->performOptionsMenuItem (1);

    // The question's OK checks the path again: a file outside the folder is never written.
    overwrite.setPendingPath (outside.getFullPathName());
    overlay_test::click (overwrite, "OK");
    EXPECT_EQ (outside.loadFileAsString(), "keep");
    EXPECT_TRUE (overwrite.isVisible());
}

// A first start: no presets folder yet (on Linux not even a documents folder). Both save items
// open the browser in the presets folder, made for it, where a typed name can be saved and a
// folder made. Reopened, the browser keeps a subfolder of the presets folder the user went to,
// and comes back from anywhere else.
TEST_F (EditorActions, SaveBrowserOpensInThePresetsFolderOnAFirstStart)
{
    for (const int item : { VaskirinBassAmpAudioProcessorEditor::savePresetAs, VaskirinBassAmpAudioProcessorEditor::savePreset })
    {
        SCOPED_TRACE (item);
        endAllModalStates();
       #if defined(_WIN32)
        home.documents().getChildFile ("Orvalt").deleteRecursively();   // the shell's documents folder stays
       #else
        home.documents().deleteRecursively();
       #endif
        processor.setCurrentPresetName (PresetsFolder::factoryPresetName);
        openSettled();

        editor->performOptionsMenuItem (item);
        auto& browser = control<OrvaltFileBrowser> ("savePresetBrowser_");
        ASSERT_TRUE (browser.isVisible());
        EXPECT_TRUE (home.presets().isDirectory());
        EXPECT_EQ (browser.getFileBrowser()->getRoot().getFullPathName(), home.presets().getFullPathName());
        EXPECT_TRUE (isUsable (browser, "New Folder"));

        browser.getFileBrowser()->setFileName ("First");
        browser.timerCallback();
        ASSERT_TRUE (isUsable (browser, "OK"));
        overlay_test::click (browser, "OK");
        EXPECT_TRUE (home.presets().getChildFile ("First.ovbp").existsAsFile());
        EXPECT_EQ (processor.getCurrentPresetName(), "First.ovbp");
    }

    const auto slap = makeFolder (home.presets().getChildFile ("Slap"));
    makeFolder (home.outside());
    const struct { juce::File leftAt; juce::File opensAt; } reopenings[] = {
        { slap, slap },
        { home.presets().getParentDirectory(), home.presets() },
        { home.outside(), home.presets() },
        { home.presets().getChildFile ("Gone"), home.presets() },
    };
    auto& browser = control<OrvaltFileBrowser> ("savePresetBrowser_");
    for (const auto& r : reopenings)
    {
        SCOPED_TRACE (r.leftAt.getFullPathName());
        editor->performOptionsMenuItem (VaskirinBassAmpAudioProcessorEditor::savePresetAs);
        browser.getFileBrowser()->setRoot (r.leftAt);
        browser.cancelPressed();
        editor->performOptionsMenuItem (VaskirinBassAmpAudioProcessorEditor::savePresetAs);
        EXPECT_EQ (browser.getFileBrowser()->getRoot().getFullPathName(), r.opensAt.getFullPathName());
        browser.cancelPressed();
    }
}

TEST_F (EditorActions, ImpulseResponsePathsUpTo259BytesAreTakenLongerOnesRefused)
{
    openSettled();
    const auto folder = home.documents().getChildFile ("IR");
    // A file whose full path has exactly `bytes` bytes in UTF-8, its name starting with
    // `wideCharacters` two-byte characters.
    const auto wavWithPathBytes = [&] (int bytes, int wideCharacters) {
        const auto prefix = folder.getFullPathName() + "/";
        juce::String name = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), wideCharacters);
        while (static_cast<int> ((prefix + name + "x.wav").getNumBytesAsUTF8()) < bytes)
            name += "a";
        const auto path = prefix + name + "x.wav";
        EXPECT_EQ (static_cast<int> (path.getNumBytesAsUTF8()), bytes);
        return writeWav (juce::File (path));
    };

    const struct { juce::File file; bool taken; } cases[] = {
        { wavWithPathBytes (259, 0), true },
        { wavWithPathBytes (260, 0), false },
        { wavWithPathBytes (260, 20), false },   // 240 characters, 260 bytes
        { touch (folder.getChildFile ("broken.wav"), "RIFF"), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFullPathName().toStdString());
        processor.setCurrentIrPath ({});
        processor.irFileChanged = false;
        irMenu().setIrFile (c.file.getFullPathName());
        editor->labelTextChanged (&irMenu());

        EXPECT_EQ (processor.getCurrentIrPath(), c.taken ? c.file.getFullPathName() : juce::String());
        EXPECT_EQ (processor.irFileChanged.load(), c.taken);
        EXPECT_EQ (alert().isVisible(), ! c.taken);
        if (! c.taken)
        {
            EXPECT_EQ (alert().getText(), c.file.getFileName() == "broken.wav"
                                              ? VaskirinBassAmpAudioProcessorEditor::unrecognisedIrText
                                              : VaskirinBassAmpAudioProcessorEditor::irPathTooLongText);
        }
        if (alert().isVisible())
            alert().hide();
    }
}

TEST_F (EditorActions, ImpulseResponseButtonsDoNothingWithoutAFile)
{
    openSettled();
    processor.parametersChanged = false;
    processor.irFileChanged = false;

    click ("irUnloadButton_");
    click ("irDecButton_");
    click ("irIncButton_");
    EXPECT_FALSE (processor.parametersChanged.load());
    EXPECT_FALSE (processor.irFileChanged.load());
    EXPECT_FALSE (alert().isVisible());

    // With a file: unload empties the path and the menu, and the next refresh leaves the menu.
    const auto file = writeWav (home.documents().getChildFile ("IR").getChildFile ("cab.wav"));
    processor.setCurrentIrPath (file.getFullPathName());
    irMenu().setIrFile (file.getFullPathName());
    click ("irUnloadButton_");
    EXPECT_TRUE (processor.getCurrentIrPath().isEmpty());
    EXPECT_TRUE (processor.irFileChanged.load());
    EXPECT_EQ (irMenu().getText(), OrvaltIrMenu::noFileText);
}

TEST_F (EditorActions, ImpulseResponseArrowsStepThroughTheFilesFolder)
{
    const auto folder = home.documents().getChildFile ("IR");
    const juce::File files[] = { writeWav (folder.getChildFile ("a.wav")), writeWav (folder.getChildFile ("b.wav")),
                                 writeWav (folder.getChildFile ("c.wav")) };
    processor.setCurrentIrPath (files[0].getFullPathName());
    openSettled();

    const struct { const char* button; int file; } steps[] = { { "irIncButton_", 1 }, { "irIncButton_", 2 }, { "irDecButton_", 1 } };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.button);
        click (step.button);
        EXPECT_EQ (processor.getCurrentIrPath(), files[step.file].getFullPathName());
        tick();
        EXPECT_EQ (irMenu().getCurrentFile(), files[step.file].getFileName());
    }
}

// A refused response, by either arrow or from the menu, leaves the field and the menu showing
// the one that is loaded: its name in white, ticked, and nothing for the processor to load.
TEST_F (EditorActions, ARefusedImpulseResponseLeavesTheLoadedOneShown)
{
    const auto folder = home.documents().getChildFile ("IR");
    const auto loaded = writeWav (folder.getChildFile ("a.wav"));
    touch (folder.getChildFile ("b.wav"), "RIFF");
    // Sorted last, so the previous arrow from a.wav wraps round to it: a path of 259 characters
    // (within Windows' limit) and 260 bytes.
    const auto prefix = folder.getChildFile (juce::String::fromUTF8 ("c\xc3\xa9")).getFullPathName();
    const auto tooLong = writeWav (juce::File (prefix + juce::String::repeatedString ("a", 255 - prefix.length()) + ".wav"));
    ASSERT_EQ (tooLong.getFullPathName().length(), 259);
    ASSERT_EQ (tooLong.getFullPathName().getNumBytesAsUTF8(), 260u);
    processor.setCurrentIrPath (loaded.getFullPathName());
    openSettled();
    ASSERT_EQ (pressIrMenu(), juce::String ("a.wav"));

    using Editor = VaskirinBassAmpAudioProcessorEditor;
    const struct { const char* what; std::function<void()> refuse; const char* message; } refusals[] = {
        { "next arrow, unreadable file", [&] { click ("irIncButton_"); }, Editor::unrecognisedIrText },
        { "previous arrow, path too long", [&] { click ("irDecButton_"); }, Editor::irPathTooLongText },
        { "menu, unreadable file", [&] { pressIrMenu ("b.wav"); }, Editor::unrecognisedIrText },
        { "menu, path too long", [&] { pressIrMenu (tooLong.getFileName()); }, Editor::irPathTooLongText },
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE (r.what);
        processor.parametersChanged = false;
        processor.irFileChanged = false;
        r.refuse();
        EXPECT_TRUE (alert().isVisible());
        EXPECT_EQ (alert().getText(), r.message);
        alert().hide();

        EXPECT_EQ (processor.getCurrentIrPath(), loaded.getFullPathName());
        EXPECT_FALSE (processor.irFileChanged.load());
        EXPECT_EQ (irMenu().getText(), "a");
        EXPECT_EQ (irMenu().findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (pressIrMenu(), juce::String ("a.wav"));
        tick();
        EXPECT_EQ (irMenu().getText(), "a");
    }

    // Without a loaded response the field shows its no-file text again.
    processor.setCurrentIrPath ({});
    pressIrMenu ("b.wav");
    EXPECT_EQ (alert().getText(), Editor::unrecognisedIrText);
    EXPECT_EQ (irMenu().getText(), OrvaltIrMenu::noFileText);
    EXPECT_TRUE (processor.getCurrentIrPath().isEmpty());
}

// Pressing the same arrow again goes on past the file it refused, although the field shows the
// loaded one again; the other arrow steps from the loaded one.
TEST_F (EditorActions, ImpulseResponseArrowsGoOnPastARefusedFile)
{
    const auto folder = home.documents().getChildFile ("IR");
    const juce::File files[] = { writeWav (folder.getChildFile ("a.wav")), touch (folder.getChildFile ("b.wav"), "RIFF"),
                                 writeWav (folder.getChildFile ("c.wav")), writeWav (folder.getChildFile ("d.wav")) };
    processor.setCurrentIrPath (files[0].getFullPathName());
    openSettled();

    const struct { const char* button; bool refused; int loaded; } steps[] = {
        { "irIncButton_", true, 0 },    // b refused
        { "irIncButton_", false, 2 },   // on from b
        { "irDecButton_", true, 2 },    // b refused
        { "irIncButton_", false, 3 },   // from c, the one shown
        { "irDecButton_", false, 2 },
        { "irDecButton_", true, 2 },
        { "irDecButton_", false, 0 },   // on from b
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (&step - steps);
        click (step.button);
        EXPECT_EQ (alert().isVisible(), step.refused);
        if (alert().isVisible())
            alert().hide();
        EXPECT_EQ (processor.getCurrentIrPath(), files[step.loaded].getFullPathName());
        tick();
        EXPECT_EQ (irMenu().getText(), files[step.loaded].getFileNameWithoutExtension());
    }
}

TEST_F (EditorActions, ViewSwitchAndLogoShowTheirParts)
{
    openSettled();
    click ("cabViewSwitch_");
    EXPECT_FALSE (processor.cabinetViewVisible.load());
    EXPECT_FALSE (control ("cabContainer_").isVisible());
    EXPECT_TRUE (host.take().empty());

    click ("orvaltLogoButton_");
    auto& about = control<OrvaltSplashScreen> ("aboutBox_");
    EXPECT_TRUE (about.isVisible());
    EXPECT_EQ (about.getVersionText(), "1.0.8 (64bit)");
}
