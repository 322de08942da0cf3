// The real-window test's control table against the window that createEditor returns, headless:
// the window has the table's size, and each gesture, and each click that opens a menu, starts on
// the control its row names; the save browser's points lie on its fields and buttons.

#include "ControlTestSupport.h"
#include "EditorControlPoints.h"
#include "EditorTestSupport.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Whether a press on `hit` reaches the named control: the component of that name or one
    // inside it.
    bool reachesControl (juce::Component* hit, const juce::Component& editor, const juce::String& name)
    {
        // Walks up from the hit component through its parents and stops before `editor`, so a
        // press on an inner part of a control, such as a box's arrow or a knob's label, still
        // counts; `editor`'s own name is never compared, and passing a sub-window as `editor`
        // limits the match to components inside it.
        for (auto* c = hit; c != nullptr && c != &editor; c = c->getParentComponent())
            if (c->getName() == name)
                return true;
        // Reached when the hit is null or the walk meets `editor` without finding the name.
        return false;
    }

    // The component of a type at a point of the window, or one it lies in.
    template <typename T>
    T* typedAt (juce::Component& editor, editor_points::Point at)
    {
        // Same upward walk as reachesControl, but matching by dynamic type: it yields the
        // innermost enclosing component of type T, or null when the point lies on the window
        // itself or on nothing of that type.
        for (auto* c = editor.getComponentAt (juce::Point<int> (at.x, at.y)); c != nullptr && c != &editor; c = c->getParentComponent())
            if (auto* typed = dynamic_cast<T*> (c))
                return typed;
        return nullptr;
    }
}

// Builds its own processor and window instead of using the fixture, so what is checked is exactly
// the window createEditor hands a host.
TEST (EditorControlPoints, MatchTheWindowThatCreateEditorReturns)
{
    VaskirinBassAmpAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    // Made visible and settled before any hit test, because JUCE's getComponentAt answers null for
    // a component that is not visible.
    editor->setVisible (true);
    control_test::deliverPendingMessages();

    EXPECT_EQ (editor->getWidth(), editor_points::windowSize.width);
    EXPECT_EQ (editor->getHeight(), editor_points::windowSize.height);

    for (const auto& row : editor_points::controlGestures)
    {
        SCOPED_TRACE (row.control);
        auto* hit = editor->getComponentAt (juce::Point<int> (row.at.x, row.at.y));
        ASSERT_NE (hit, nullptr);
        EXPECT_TRUE (reachesControl (hit, *editor, row.control)) << "the point lies on " << hit->getName()
                                                                 << " (" << typeid (*hit).name() << ")";
        // A row's first parameter must be a real index; the second is bounded only from above, so
        // a negative value (no second parameter) passes.
        EXPECT_GE (row.parameterIndex, 0);
        EXPECT_LT (row.parameterIndex, processor.getNumParameters());
        EXPECT_LT (row.secondParameterIndex, processor.getNumParameters());
    }

    for (const auto& row : editor_points::menuChoices)
    {
        SCOPED_TRACE (row.control);
        auto* hit = editor->getComponentAt (juce::Point<int> (row.at.x, row.at.y));
        ASSERT_NE (hit, nullptr);
        EXPECT_TRUE (reachesControl (hit, *editor, row.control)) << "the point lies on " << hit->getName();
    }

    // The point where the preset's name is shown must open the preset menu.
    EXPECT_TRUE (reachesControl (editor->getComponentAt (juce::Point<int> (editor_points::presetName.x, editor_points::presetName.y)),
                                 *editor, "presetMenu_"));

    auto* blank = editor->getComponentAt (juce::Point<int> (editor_points::noControl.x, editor_points::noControl.y));
    ASSERT_NE (blank, nullptr);
    // Every component from the blank point up to the window must refuse keyboard focus, not only
    // the innermost one.
    for (auto* c = blank; c != nullptr && c != editor.get(); c = c->getParentComponent())
        EXPECT_FALSE (c->getWantsKeyboardFocus()) << "the point lies on " << c->getName() << ", which takes the keyboard focus";
}

class SaveBrowserControlPoints : public editor_test::EditorTest
{
};

TEST_F (SaveBrowserControlPoints, LieOnTheBrowsersFieldsAndButtons)
{
    openSettled();
    editor->setVisible (true);
    EXPECT_TRUE (reachesControl (editor->getComponentAt (juce::Point<int> (editor_points::savePresetAs.at.x, editor_points::savePresetAs.at.y)),
                                 *editor, editor_points::savePresetAs.control));

    const auto& points = editor_points::saveBrowser;
    // Opens the save browser through the menu command itself, so from here on only the points
    // inside the browser are checked.
    editor->performOptionsMenuItem (VaskirinBassAmpAudioProcessorEditor::savePresetAs);
    auto& browser = control ("savePresetBrowser_");
    ASSERT_TRUE (browser.isVisible());
    auto* fileField = typedAt<juce::TextEditor> (*editor, points.fileField);
    ASSERT_NE (fileField, nullptr);
    EXPECT_TRUE (browser.isParentOf (fileField));
    EXPECT_FALSE (fileField->isReadOnly());
    // The browser is passed as the stop, so an "OK" button found outside the browser does not
    // count.
    EXPECT_TRUE (reachesControl (editor->getComponentAt (juce::Point<int> (points.saveButton.x, points.saveButton.y)), browser, "OK"));
    auto* newFolder = typedAt<juce::Button> (*editor, points.newFolderButton);
    ASSERT_NE (newFolder, nullptr);
    EXPECT_EQ (newFolder->getName(), "New Folder");

    // triggerClick only posts the click, so the pending messages must be delivered before the
    // prompt is shown.
    newFolder->triggerClick();
    control_test::deliverPendingMessages();
    auto& prompt = control ("newFolderComponent_");
    ASSERT_TRUE (prompt.isVisible());
    auto* nameField = typedAt<juce::TextEditor> (*editor, points.folderNameField);
    ASSERT_NE (nameField, nullptr);
    EXPECT_TRUE (prompt.isParentOf (nameField));
    // As with the save button, the prompt is the stop, so only its own "OK" matches.
    EXPECT_TRUE (reachesControl (editor->getComponentAt (juce::Point<int> (points.folderOkButton.x, points.folderOkButton.y)), prompt, "OK"));
}
