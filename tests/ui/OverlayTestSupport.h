#pragma once

// Shared pieces of the menu and overlay tests: a home folder of the test's own (so the user's
// documents and presets folders are temporary), files in it, children found by name, clicks
// delivered through the message queue, and the modal state.

#include "ControlTestSupport.h"

#include "processor/PresetsFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <optional>
#include <string>

namespace overlay_test
{
// Points HOME at a fresh temporary folder for the life of the object, so the documents folder is
// HOME/Documents and the presets folder lies below it; everything is deleted afterwards.
class ScopedHome
{
public:
    ScopedHome()
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        home.createDirectory();
        documents().createDirectory();
    }

    ~ScopedHome()
    {
        if (previous)
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
        home.deleteRecursively();
    }

    ScopedHome (const ScopedHome&) = delete;
    ScopedHome& operator= (const ScopedHome&) = delete;

    juce::File documents() const { return home.getChildFile ("Documents"); }
    juce::File presets() const { return PresetsFolder::locationIn (documents()); }
    // A folder outside the documents folder, for files that must never be reached.
    juce::File outside() const { return home.getChildFile ("elsewhere"); }

    // CTest runs tests side by side in separate processes: the name holds the process id, so
    // no two of them pick the same free name at once.
    const juce::File home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("vaskirin-ui-test-" + juce::String (::getpid()), "-", false);

private:
    std::optional<std::string> previous;
};

// Creates a file (and its folders) holding a line of text.
inline juce::File touch (const juce::File& file, const juce::String& text = "x")
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

inline juce::File makeFolder (const juce::File& folder)
{
    folder.createDirectory();
    return folder;
}

// The descendant of a component with a name (depth-first), or null.
template <typename T = juce::Component>
T* findChild (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getName() == name)
            if (auto* typed = dynamic_cast<T*> (child))
                return typed;
        if (auto* found = findChild<T> (*child, name))
            return found;
    }
    return nullptr;
}

// A direct child button by name, clicked the way the framework clicks it (delivered through the
// message queue; a disabled button ignores it).
inline void click (juce::Component& parent, const juce::String& buttonName)
{
    auto* button = findChild<juce::Button> (parent, buttonName);
    ASSERT_NE (button, nullptr) << buttonName.toStdString();
    button->triggerClick();
    control_test::deliverPendingMessages();
}

inline bool isUsable (juce::Component& parent, const juce::String& buttonName)
{
    auto* button = findChild<juce::Button> (parent, buttonName);
    EXPECT_NE (button, nullptr) << buttonName.toStdString();
    if (button == nullptr)
        return false;
    // A usable button is enabled at full opacity, an unusable one disabled at half (the
    // framework keeps the opacity in eight bits).
    EXPECT_NEAR (button->getAlpha(), button->isEnabled() ? 1.0f : 0.5f, 1.0f / 255.0f) << buttonName.toStdString();
    return button->isEnabled();
}

inline int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

inline juce::Component* topModal()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

// Ends every modal state a test left behind, so the next test starts without one.
inline void endAllModalStates()
{
    while (auto* modal = topModal())
        modal->exitModalState (0);
    control_test::deliverPendingMessages();
}

// The window's stand-in: an 800 x 600 parent with a control that the overlays lie above.
struct EditorStandIn : juce::Component
{
    EditorStandIn()
    {
        setSize (800, 600);
        addAndMakeVisible (control);
        control.setBounds (10, 10, 50, 20);
    }

    juce::TextButton control { "control" };
};
} // namespace overlay_test
