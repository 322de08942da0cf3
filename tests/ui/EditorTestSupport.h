#pragma once

// The plug-in window on a processor, headless: a home folder of the test's own, the processor,
// a recorder of what the processor tells the host, and the editor with its timer stopped, so a
// test drives every refresh tick itself.

#include "OverlayTestSupport.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/VaskirinBassAmpAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace editor_test
{
struct HostMessage
{
    int index;
    float value;

    bool operator== (const HostMessage& other) const { return index == other.index && value == other.value; }
};

inline std::ostream& operator<< (std::ostream& out, const HostMessage& m)
{
    return out << "(" << m.index << ", " << m.value << ")";
}

// What the host hears: every value sent through a parameter object with host notification.
class HostRecorder final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        messages.push_back ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<HostMessage> take()
    {
        auto taken = std::move (messages);
        messages.clear();
        return taken;
    }

private:
    std::vector<HostMessage> messages;
};

class EditorTest : public ::testing::Test
{
protected:
    EditorTest() { processor.addListener (&host); }

    ~EditorTest() override
    {
        overlay_test::endAllModalStates();
        editor.reset();
        processor.removeListener (&host);
    }

    // Opens the window as a host does and delivers what it posted while it was built.
    void open()
    {
        editor = std::make_unique<VaskirinBassAmpAudioProcessorEditor> (processor);
        editor->stopTimer();
        control_test::deliverPendingMessages();
    }

    // Opens the window, lets the first tick run and forgets what was sent so far.
    void openSettled()
    {
        open();
        tick();
        host.take();
    }

    void tick() { editor->timerCallback(); }

    // A part of the window by name: the window's own child first (overlays hold parts of the
    // same names), else the first one found depth-first.
    template <typename T = juce::Component>
    T& control (const juce::String& name)
    {
        for (auto* child : editor->getChildren())
            if (child->getName() == name)
                if (auto* typed = dynamic_cast<T*> (child))
                    return *typed;
        if (auto* found = overlay_test::findChild<T> (*editor, name))
            return *found;
        throw std::runtime_error ("no control " + name.toStdString());
    }

    // Whether a kick button at rest shows the given picture.
    bool showsPicture (const juce::String& name, vaskirin::images::ImageId image)
    {
        auto& button = control (name);
        Orvalt2StateKickButton reference ("reference");
        reference.setImage (control_test::decode (image));
        reference.setSize (button.getWidth(), button.getHeight());
        return control_test::samePixels (control_test::paintOf (button), control_test::paintOf (reference));
    }

    // The user's click on a button, as the framework delivers it.
    void click (const juce::String& name)
    {
        control<juce::Button> (name).triggerClick();
        control_test::deliverPendingMessages();
    }

    // The user's choice of an item id from a box's menu.
    void choose (const juce::String& box, int id)
    {
        ComboBoxCustom::popupMenuFinished (id, &control<ComboBoxCustom> (box));
        control_test::deliverPendingMessages();
    }

    overlay_test::ScopedHome home;
    VaskirinBassAmpAudioProcessor processor;
    HostRecorder host;
    std::unique_ptr<VaskirinBassAmpAudioProcessorEditor> editor;
};
} // namespace editor_test
