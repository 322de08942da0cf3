// The real-window test's control table against the window that createEditor returns, headless:
// the window has the table's size, and each gesture starts on the control its row names.

#include "EditorControlPoints.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace juce
{
    // The framework's message pump, as its plug-in wrappers drive it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Delivers what the window posted to itself while it was built (a tree view lays out its
    // rows asynchronously).
    void deliverPendingMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    bool labelledBy (const juce::Component& row, const juce::String& text)
    {
        for (auto* child : row.getChildren())
            if (auto* label = dynamic_cast<const juce::Label*> (child); label != nullptr && label->getText() == text)
                return true;
        return false;
    }

    // Whether a press on `hit` reaches the named control: the component of that name or one
    // inside it, or the control of a generic row labelled with that name (not the row itself
    // or its labels, which let clicks through).
    bool reachesControl (juce::Component* hit, const juce::Component& editor, const juce::String& name)
    {
        for (auto* c = hit; c != nullptr && c != &editor; c = c->getParentComponent())
        {
            if (c->getName() == name)
                return true;
            if (labelledBy (*c, name))
                return hit != c && dynamic_cast<juce::Label*> (hit) == nullptr;
        }
        return false;
    }
}

TEST (EditorControlPoints, MatchTheWindowThatCreateEditorReturns)
{
    VaskirinBassAmpAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    editor->setVisible (true);
    deliverPendingMessages();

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
    }
}
