#pragma once

// Shared pieces of the menu and overlay tests: a home folder of the test's own (so the user's
// documents and presets folders are temporary), files in it, children found by name, clicks
// delivered through the message queue, and the modal state.

#include "ControlTestSupport.h"
#include "DocumentsFolderRedirect.h"
#include "ScratchFolder.h"

#include "../cabinet/WavFixture.h"

#include "processor/PresetsFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#if ! defined(_WIN32)
    #include <unistd.h>
#endif

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace overlay_test
{
// Gives the test a fresh temporary home folder for the life of the object, so the documents
// folder is HOME/Documents and the presets folder lies below it; everything is deleted
// afterwards. Linux takes the documents folder from HOME; Windows from the shell's settings,
// redirected for this process alone.
class ScopedHome
{
public:
    ScopedHome()
    {
        documents().createDirectory();
       #if defined(_WIN32)
        redirect = std::make_unique<DocumentsFolderRedirect> (documents().getFullPathName().toWideCharPointer());
        EXPECT_TRUE (redirect->isActive()) << "the documents folder could not be redirected";
       #else
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
       #endif
    }

    ~ScopedHome()
    {
       #if defined(_WIN32)
        redirect.reset();
       #else
        if (previous)
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
       #endif
    }

    ScopedHome (const ScopedHome&) = delete;
    ScopedHome& operator= (const ScopedHome&) = delete;

    juce::File documents() const { return home.getChildFile ("Documents"); }
    juce::File presets() const { return PresetsFolder::locationIn (documents()); }
    // A folder outside the documents folder, for files that must never be reached.
    juce::File outside() const { return home.getChildFile ("elsewhere"); }

private:
    // CTest runs tests side by side in separate processes: each claims a folder of its own.
    ScratchFolder scratch { "vaskirin-ui-test" };

public:
    const juce::File home = scratch.folder;

private:
   #if defined(_WIN32)
    std::unique_ptr<DocumentsFolderRedirect> redirect;
   #else
    std::optional<std::string> previous;
   #endif
};

// Creates a file (and its folders) holding a line of text.
inline juce::File touch (const juce::File& file, const juce::String& text = "x")
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

// A small WAV file that passes the impulse-response header check.
inline juce::File writeWav (const juce::File& file)
{
    using namespace wav_fixture;
    const auto bytes = riff ({ fmtChunk ({ 1, 1, 44100, 16 }), dataChunk (pcm16 ({ 1000, -1000, 500, 0 })) });
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

inline juce::File makeFolder (const juce::File& folder)
{
    folder.createDirectory();
    return folder;
}

#if ! defined(_WIN32)
// A symbolic link at `at` to `target`. Windows grants links only with a privilege (and Wine
// makes none), so the link cases run on Linux.
inline bool makeLink (const juce::File& target, const juce::File& at)
{
    return ::symlink (target.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0;
}
#endif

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
