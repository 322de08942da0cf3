// The preset menu: loading, saving and comparing presets through the processor, the "*" mark,
// and names that lead out of the presets folder.

#include "OverlayTestSupport.h"

#include "processor/PresetFile.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/OrvaltVaskirinPresetMenu.h"

#include <gtest/gtest.h>

using namespace overlay_test;

namespace
{
// Each test gets a temporary home holding a presets folder, a processor, a preset menu rooted in
// that folder, and a listener that counts the menu's notifications. The tests drive the menu's
// save, load, compare and choice calls against the processor, then check the shown name, the
// modified flag, the notification count and what exists on disk. The fixture sets the root and
// wildcard before any test runs, and each test builds its own files.
constexpr int ampGain = 10;

// Counts labelTextChanged calls, so a test can check which calls notify listeners and which leave
// that to the caller.
struct ChoiceCounter final : juce::Label::Listener
{
    int calls = 0;
    void labelTextChanged (juce::Label*) override { ++calls; }
};

class PresetMenuTest : public ::testing::Test
{
protected:
    PresetMenuTest()
    {
        menu.setRootFolder (root);
        menu.setWildcard ("*.ovbp");
        menu.addListener (&counter);
    }

    // The destructor body runs before members are destroyed, and counter is destroyed before menu,
    // so the listener is removed while both still exist.
    ~PresetMenuTest() override { menu.removeListener (&counter); }

    // Declaration order matters: root is built from home, so home must come first.
    ScopedHome home;
    const juce::File root = makeFolder (home.presets());
    VaskirinBassAmpAudioProcessor processor;
    OrvaltVaskirinPresetMenu menu { "presetMenu_" };
    ChoiceCounter counter;
};

TEST_F (PresetMenuTest, SavedPresetLoadsBackAndComparesEqual)
{
    processor.setParameter (ampGain, 0.25f);
    // The Slap subfolder does not exist yet. A backslash-separated name saves into it, and the
    // menu keeps the name relative to the root.
    ASSERT_TRUE (menu.savePreset (&processor, "Slap\\Mine.ovbp"));
    const auto file = root.getChildFile ("Slap").getChildFile ("Mine.ovbp");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (menu.getCurrentFile(), "Slap\\Mine.ovbp");
    EXPECT_EQ (menu.getText(), "Mine");
    EXPECT_FALSE (menu.isModified());

    // The processor still matches the saved file, so no mark is added.
    menu.checkModified (&processor);
    EXPECT_EQ (menu.getText(), "Mine");

    processor.setParameter (ampGain, 0.75f);
    menu.checkModified (&processor);
    EXPECT_EQ (menu.getText(), "Mine*");
    EXPECT_TRUE (menu.isModified());

    // A forward slash names the same file. loadPreset returns an int, hence the cast of presetOk.
    EXPECT_EQ (menu.loadPreset (&processor, "Slap/Mine.ovbp"), static_cast<int> (PatchLoadResult::presetOk));
    EXPECT_NEAR (processor.getParameter (ampGain), 0.25f, 1e-5f);

    // A full path inside the folder serves as well.
    processor.setParameter (ampGain, 0.5f);
    EXPECT_EQ (menu.loadPreset (&processor, file.getFullPathName()), static_cast<int> (PatchLoadResult::presetOk));
    EXPECT_NEAR (processor.getParameter (ampGain), 0.25f, 1e-5f);
    // Neither saving nor loading notifies listeners.
    EXPECT_EQ (counter.calls, 0);

    // A preset file the menu lists with its extension in capitals is written back in place.
    touch (root.getChildFile ("Loud.OVBP"), "old text");
    // The existing file, listed with a capitalised extension, is overwritten rather than saved
    // beside it.
    ASSERT_TRUE (menu.savePreset (&processor, "Loud.OVBP"));
    EXPECT_EQ (menu.loadPreset (&processor, "Loud.OVBP"), static_cast<int> (PatchLoadResult::presetOk));
    EXPECT_EQ (menu.getText(), "Loud");
}

TEST_F (PresetMenuTest, ReadsAndWritesNothingOutsideThePresetsFolder)
{
    // A valid preset outside, which a crafted name would otherwise reach.
    processor.setParameter (ampGain, 0.9f);
    const auto outsidePreset = home.outside().getChildFile ("x.ovbp");
    ASSERT_TRUE (PresetFile::write (outsidePreset, processor.createPatchXml (PatchMode::preset)));
    touch (root.getChildFile ("Folder.ovbp").getChildFile ("inner.ovbp"));
    processor.setParameter (ampGain, 0.1f);
    menu.setCurrentFile ("Known.ovbp");

    // Two names climb out of the folder, one is an absolute path outside it, one is empty, one is
    // a folder named like a preset and one is missing. Each returns 0 and leaves the gain at 0.1.
    for (const juce::String& name : { juce::String ("..\\..\\..\\..\\elsewhere\\x.ovbp"), outsidePreset.getFullPathName(),
                                      juce::String ("../../../../elsewhere/x.ovbp"), juce::String(), juce::String ("Folder.ovbp"),
                                      juce::String ("Missing.ovbp") })
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_EQ (menu.loadPreset (&processor, name), 0);
        EXPECT_FLOAT_EQ (processor.getParameter (ampGain), 0.1f);
    }
    // A null processor loads nothing, even for a name that could exist.
    EXPECT_EQ (menu.loadPreset (nullptr, "Known.ovbp"), 0);

    const auto before = outsidePreset.loadFileAsString();
    for (const juce::String& name : { juce::String ("..\\..\\..\\..\\elsewhere\\x.ovbp"), outsidePreset.getFullPathName(), juce::String(),
                                      root.getSiblingFile ("VaskirinBassAmp-old").getChildFile ("y.ovbp").getFullPathName() })
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_FALSE (menu.savePreset (&processor, name));
        // Known.ovbp does not exist, so setCurrentFile showed it marked, and each failed save
        // leaves that name in place.
        EXPECT_EQ (menu.getText(), "Known*");
    }
    EXPECT_EQ (outsidePreset.loadFileAsString(), before);
    // A failed save outside the folder does not create the folder it names.
    EXPECT_FALSE (root.getSiblingFile ("VaskirinBassAmp-old").exists());

    // Comparing a crafted current name reads nothing outside either.
    menu.setCurrentFile ("..\\..\\..\\..\\elsewhere\\x.ovbp");
    // The flag is cleared first, so it could only be set again by a comparison. The outside preset
    // holds 0.9 against the processor's 0.1, so reading it would set the flag.
    menu.setModifiedFlag (false);
    menu.checkModified (&processor);
    EXPECT_FALSE (menu.isModified());
}

TEST_F (PresetMenuTest, FailedSaveKeepsTheNameAndLeavesNoFile)
{
    menu.setCurrentFile ("Old.ovbp");
    touch (root.getChildFile ("Blocked"));   // a file where the folder would have to be
    EXPECT_FALSE (menu.savePreset (&processor, "Blocked\\New.ovbp"));
    // A null processor fails the save before any file is written.
    EXPECT_FALSE (menu.savePreset (nullptr, "Fine.ovbp"));
    EXPECT_EQ (menu.getCurrentFile(), "Old.ovbp");
    EXPECT_EQ (menu.getText(), "Old*");
    EXPECT_FALSE (root.getChildFile ("Fine.ovbp").exists());
    // The trailing star also matches names that continue past the extension.
    EXPECT_EQ (root.findChildFiles (juce::File::findFiles, true, "*.ovbp*").size(), 0);
}

#if ! defined(_WIN32)
// A linked preset inside the folder is saved through the link: the file written is the one the
// menu then names, and the link stays.
TEST_F (PresetMenuTest, SavingALinkedPresetWritesTheFileItNamesAndKeepsTheLink)
{
    processor.setParameter (ampGain, 0.25f);
    const auto real = root.getChildFile ("Slap").getChildFile ("Bright.ovbp");
    ASSERT_TRUE (PresetFile::write (real, processor.createPatchXml (PatchMode::preset)));
    const auto link = root.getChildFile ("Favourite.ovbp");
    ASSERT_TRUE (makeLink (real, link));

    processor.setParameter (ampGain, 0.75f);
    // Saving under the link's name writes through the link.
    ASSERT_TRUE (menu.savePreset (&processor, "Favourite.ovbp"));
    EXPECT_TRUE (link.isSymbolicLink());
    processor.setParameter (ampGain, 0.5f);
    // Loads whatever name the menu now reports for the saved file.
    EXPECT_EQ (menu.loadPreset (&processor, menu.getCurrentFile()), static_cast<int> (PatchLoadResult::presetOk));
    EXPECT_NEAR (processor.getParameter (ampGain), 0.75f, 1e-5f);
    menu.checkModified (&processor);
    EXPECT_FALSE (menu.isModified());
}
#endif

TEST_F (PresetMenuTest, MarksAMissingOrModifiedPresetOnce)
{
    touch (root.getChildFile ("Here.ovbp"));
    // A missing file is shown with the mark and counts as modified.
    menu.setCurrentFile ("Gone.ovbp");
    EXPECT_EQ (menu.getText(), "Gone*");
    EXPECT_TRUE (menu.isModified());
    // Marking an already marked name adds no second star.
    menu.markModified();
    EXPECT_EQ (menu.getText(), "Gone*");

    menu.setCurrentFile ("Here.ovbp");
    EXPECT_EQ (menu.getText(), "Here");
    EXPECT_FALSE (menu.isModified());
    menu.markModified();
    menu.markModified();
    EXPECT_EQ (menu.getText(), "Here*");
}

// Choosing the loaded preset again reloads it only once its name carries the mark.
TEST_F (PresetMenuTest, ChoosingTheSamePresetReloadsItOnlyWhenMarked)
{
    touch (root.getChildFile ("A.ovbp"));
    menu.rebuildMenu();
    // A.ovbp is the only file, so it gets id 1. The first choice differs from the current file and
    // notifies.
    menu.menuItemChosen (1);
    EXPECT_EQ (counter.calls, 1);
    menu.menuItemChosen (1);
    EXPECT_EQ (counter.calls, 1);

    // With the mark set, choosing the same item notifies again and clears the mark.
    menu.markModified();
    menu.menuItemChosen (1);
    EXPECT_EQ (counter.calls, 2);
    EXPECT_EQ (menu.getText(), "A");
    EXPECT_FALSE (menu.isModified());
}
} // namespace
