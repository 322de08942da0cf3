// Alerts and the about box: layout per type, icon choice and placement, the modal hand-over
// between two overlays, the overwrite question's save, and the about box's version and close.

#include "OverlayTestSupport.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/OrvaltAlertComponent.h"
#include "ui/OrvaltSplashScreen.h"
#include "ui/OrvaltVaskirinOverwriteComponent.h"
#include "ui/OrvaltVaskirinPresetMenu.h"

#include <gtest/gtest.h>

using namespace overlay_test;
using vaskirin::images::ImageId;

namespace
{
class AlertTest : public ::testing::Test
{
protected:
    AlertTest()
    {
        editor.addChildComponent (alert);
        // Only the position is set; the alert keeps its own size, which the first test checks as
        // 486 by 200.
        alert.setTopLeftPosition (157, 130);
    }
    ~AlertTest() override { endAllModalStates(); }

    EditorStandIn editor;
    OrvaltAlertComponent alert { "alert_" };
};

// The rectangle that holds every pixel in which two paintings differ.
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    // Starts empty; the first differing pixel becomes a 1 by 1 rectangle and each later one widens
    // it by union. Both images are read over a's dimensions.
    juce::Rectangle<int> area;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
    return area;
}

TEST_F (AlertTest, ShowLaysOutOneOrTwoButtonsAndIgnoresOtherTypes)
{
    EXPECT_EQ (alert.getBounds(), juce::Rectangle<int> (157, 130, 486, 200));
    alert.setText ("User manual on: \"x\" not available.");

    // Type 3 is no layout the alert knows: it stays hidden and no modal state is entered.
    alert.show (3, 1);
    EXPECT_FALSE (alert.isVisible());
    EXPECT_EQ (modalCount(), 0);

    // Type 1 shows one button; the icon type 4 is stored as given.
    alert.show (1, 4);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (topModal(), &alert);
    EXPECT_TRUE (editor.control.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_EQ (alert.getIconType(), 4);
    // A single OK is centred across the 486-pixel panel: (486 - 108) / 2 = 189.
    EXPECT_EQ (findChild (alert, "OK")->getBounds(), juce::Rectangle<int> (189, 154, 108, 30));
    EXPECT_FALSE (findChild (alert, "CANCEL")->isVisible());
    EXPECT_EQ (findChild (alert, "titleText_")->getBounds(), juce::Rectangle<int> (6, 56, 472, 92));
    EXPECT_EQ (alert.getText(), "User manual on: \"x\" not available.");

    // Shown again while shown: still one modal component, layout and icon refreshed.
    alert.show (2, 1);
    EXPECT_EQ (modalCount(), 1);
    EXPECT_EQ (alert.getIconType(), 1);
    // Two 108-pixel buttons with an 11-pixel gap span 227 pixels, starting at (486 - 227) / 2 =
    // 129 rounded down, so CANCEL starts at 129 + 108 + 11 = 248.
    EXPECT_EQ (findChild (alert, "OK")->getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
    EXPECT_EQ (findChild (alert, "CANCEL")->getBounds(), juce::Rectangle<int> (248, 154, 108, 30));
    EXPECT_TRUE (findChild (alert, "CANCEL")->isVisible());

    // Type 0 is ignored as well, so the two-button layout from the previous show stays.
    alert.show (0, 1);
    EXPECT_TRUE (findChild (alert, "CANCEL")->isVisible());

    click (alert, "CANCEL");
    EXPECT_FALSE (alert.isVisible());
    EXPECT_EQ (modalCount(), 0);
    // Closing through CANCEL ends the modal state, so the editor's control takes input again.
    EXPECT_FALSE (editor.control.isCurrentlyBlockedByAnotherModalComponent());
}

// The icon is drawn unscaled, centred across the panel 12 pixels from its top: x = 243 - w / 2.
TEST_F (AlertTest, DrawsTheIconOfItsTypeCentredAtTheTop)
{
    // The type-1 painting is the reference that each other icon type is compared with.
    alert.show (1, 1);
    const auto warning = control_test::paintOf (alert);

    struct Case { int iconType; ImageId picture; };
    for (const auto& c : { Case { 4, ImageId::iconSad }, Case { 3, ImageId::iconSmile }, Case { 2, ImageId::buttonOk } })
    {
        SCOPED_TRACE (c.iconType);
        alert.show (1, c.iconType);
        const auto entry = vaskirin::images::inventoryEntry (c.picture);
        const auto area = differingArea (warning, control_test::paintOf (alert));
        // 243 is half of 486, and entry.width and entry.height are the picture's own size, since
        // the icon is not scaled.
        const juce::Rectangle<int> expected (243 - entry.width / 2, 12, entry.width, entry.height);
        EXPECT_FALSE (area.isEmpty());
        // The differing pixels may also fall in the 50 by 50 box at (218, 12), likewise centred on
        // 243, where the reference painting drew its own icon.
        EXPECT_TRUE (expected.getUnion (juce::Rectangle<int> (218, 12, 50, 50)).contains (area)) << area.toString();
    }
    // Every icon type other than 2, 3 and 4 paints exactly like type 1.
    for (int other : { 1, 0, 5, -7 })
    {
        alert.show (1, other);
        EXPECT_TRUE (control_test::samePixels (warning, control_test::paintOf (alert))) << other;
    }
}

// Two overlays: one with exitParentModal takes the modal state from its modal parent and gives it
// back; one without it is modal above the parent, which stays modal beneath.
TEST_F (AlertTest, HandsTheModalStateOverToAndBackFromItsParent)
{
    // The panel stands in for a parent overlay at (79, 53) inside the editor, made modal below.
    juce::Component panel ("panel");
    editor.addChildComponent (panel);
    panel.setBounds (79, 53, 640, 480);
    OrvaltAlertComponent prompt ("prompt_");
    panel.addChildComponent (prompt);
    prompt.setExitParentModal (true);

    // The panel becomes modal before the prompt is shown, so the prompt has a modal parent to take
    // the state from.
    panel.enterModalState (true);
    prompt.show (2, 1);
    EXPECT_EQ (modalCount(), 1);
    EXPECT_EQ (topModal(), &prompt);
    // With exitParentModal the prompt replaces the panel as the modal component: the count stays
    // 1, and the panel stays visible but is no longer modal.
    EXPECT_FALSE (panel.isCurrentlyModal (false));
    EXPECT_TRUE (panel.isVisible());

    click (prompt, "OK");
    // Dismissing the prompt hands the modal state back to the panel.
    EXPECT_EQ (modalCount(), 1);
    EXPECT_EQ (topModal(), &panel);
    EXPECT_FALSE (prompt.isVisible());
    EXPECT_TRUE (panel.isVisible());

    prompt.setExitParentModal (false);
    prompt.show (1, 1);
    // Without exitParentModal the prompt stacks above the panel, giving two modal components until
    // OK removes the prompt.
    EXPECT_EQ (modalCount(), 2);
    EXPECT_EQ (topModal(), &prompt);
    click (prompt, "OK");
    EXPECT_EQ (topModal(), &panel);
    EXPECT_EQ (modalCount(), 1);
}

TEST (OverwriteQuestion, OkWritesThePendingPresetAndCancelWritesNothing)
{
    ScopedHome home;
    const auto root = makeFolder (home.presets());
    VaskirinBassAmpAudioProcessor processor;
    EditorStandIn editor;
    OrvaltVaskirinPresetMenu menu ("presetMenu_");
    menu.setRootFolder (root);
    menu.setWildcard ("*.ovbp");
    OrvaltVaskirinOverwriteComponent question ("overwritePresetComponent_", &processor, &menu);
    editor.addChildComponent (question);
    // An existing preset in a subfolder, holding text that a real preset write would replace.
    const auto existing = touch (root.getChildFile ("Slap").getChildFile ("Old.ovbp"), "old text");

    question.setPendingPath (existing.getFullPathName());
    question.show (2, 1);
    click (question, "CANCEL");
    EXPECT_FALSE (question.isVisible());
    EXPECT_EQ (existing.loadFileAsString(), "old text");

    question.show (2, 1);
    // OK writes the processor's preset over the pending path. The current preset name is the path
    // relative to the root with a backslash separator, and the menu shows the file name without
    // its extension.
    click (question, "OK");
    EXPECT_FALSE (question.isVisible());
    EXPECT_EQ (modalCount(), 0);
    EXPECT_NE (existing.loadFileAsString(), "old text");
    EXPECT_EQ (processor.getCurrentPresetName(), "Slap\\Old.ovbp");
    EXPECT_EQ (menu.getText(), "Old");

    // A write that fails is reported above the question, which stays open; the name stays.
    touch (root.getChildFile ("Blocked"));
    // A plain file named Blocked sits where the folder would have to be, so a write beneath it
    // fails.
    question.setPendingPath (root.getChildFile ("Blocked").getChildFile ("New.ovbp").getFullPathName());
    question.show (2, 1);
    click (question, "OK");
    auto* failure = findChild<OrvaltAlertComponent> (question, "failureAlert_");
    ASSERT_NE (failure, nullptr);
    EXPECT_TRUE (failure->isVisible());
    EXPECT_EQ (failure->getText(), OrvaltVaskirinOverwriteComponent::saveFailedText);
    // The failure alert is modal in place of the question, so the count stays 1; its OK hands the
    // state back to the question.
    EXPECT_EQ (topModal(), failure);
    EXPECT_EQ (modalCount(), 1);
    click (*failure, "OK");
    EXPECT_EQ (topModal(), &question);
    EXPECT_TRUE (question.isVisible());
    // The failed write leaves the name and menu text from the last successful save.
    EXPECT_EQ (processor.getCurrentPresetName(), "Slap\\Old.ovbp");
    EXPECT_EQ (menu.getText(), "Old");
    click (question, "CANCEL");

    // Without a processor nothing is written, and the question still closes.
    OrvaltVaskirinOverwriteComponent orphan ("orphan_", nullptr, &menu);
    // A question built with a null processor still closes on OK but writes no file.
    editor.addChildComponent (orphan);
    orphan.setPendingPath (root.getChildFile ("Orphan.ovbp").getFullPathName());
    orphan.show (2, 1);
    click (orphan, "OK");
    EXPECT_FALSE (orphan.isVisible());
    EXPECT_FALSE (root.getChildFile ("Orphan.ovbp").exists());
    // This test has no fixture, so it ends every modal state itself.
    endAllModalStates();
}

TEST (AboutBox, ShowsTheLastVersionTextAndClosesWithItsButton)
{
    EditorStandIn editor;
    OrvaltSplashScreen about ("aboutBox_");
    editor.addChildComponent (about);
    about.setTopLeftPosition (170, 34);
    // Only the position is set; the about box keeps its own 460 by 532 size.
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (170, 34, 460, 532));
    EXPECT_FALSE (about.isVisible());

    about.setVersionText ("1.0.7");
    // Only the version text set last is shown.
    about.setVersionText ("1.0.8 (64bit)");
    about.show();
    EXPECT_TRUE (about.isVisible());
    EXPECT_EQ (topModal(), &about);
    EXPECT_EQ (findChild<juce::Label> (about, "versionLabel_")->getText(), "1.0.8 (64bit)");
    auto* close = findChild<juce::Button> (about, "closeButton_");
    ASSERT_NE (close, nullptr);
    // The close button is centred across the box: (460 - 40) / 2 = 210.
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (210, 467, 40, 48));
    EXPECT_EQ (close->getButtonText(), "Close");

    click (about, "closeButton_");
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (modalCount(), 0);
}
} // namespace
