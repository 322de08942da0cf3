// The real-window test's control table against the window that createEditor returns, headless:
// the window has the table's size, and each gesture, and each click that opens a menu, starts on
// the control its row names.

#include "ControlTestSupport.h"
#include "EditorControlPoints.h"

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
        for (auto* c = hit; c != nullptr && c != &editor; c = c->getParentComponent())
            if (c->getName() == name)
                return true;
        return false;
    }
}

TEST (EditorControlPoints, MatchTheWindowThatCreateEditorReturns)
{
    VaskirinBassAmpAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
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
}
