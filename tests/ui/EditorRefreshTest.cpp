// The window's refresh tick: meter and clip LED, host changes shown on the next tick without
// anything sent back, choices a host sets back as rounded text, topic flags that wait for
// parametersChanged, a microphone changed during a tick, the impulse-response menu left alone
// after the window's own choice, the A/B set after a program change, and the preset comparison
// on three ticks after a load.

#include "EditorTestSupport.h"

#include "processor/PresetFile.h"
#include "ui/MicPadPlacement.h"
#include "ui/OrvaltVaskirinPresetMenu.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

using namespace editor_test;
using namespace control_test;
using overlay_test::writeWav;
using vaskirin::images::ImageId;

namespace
{
using P = ParameterIndex;

class EditorRefresh : public EditorTest
{
protected:
    int shownFrameOf (const char* name, ImageId image)
    {
        return shownFrame (paintOf (control (name)), decode (image), framesOf (image));
    }
};
}

TEST_F (EditorRefresh, MeterAndClipLedShowTheirFramesOnEveryTick)
{
    openSettled();
    const struct { float level; int meterFrame; float clip; int ledFrame; } cases[] = {
        { 0.05f, 1, 1.0f, 1 },   // ceil (0.45)
        { 0.0f, 0, 0.0f, 0 },
        { 1.0f, 9, 0.5f, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        processor.inputMeterLevel = c.level;
        processor.clipIndicator = c.clip;
        tick();
        EXPECT_EQ (shownFrameOf ("inputMeter_", ImageId::inputMeter), c.meterFrame);
        EXPECT_EQ (shownFrameOf ("clipLed_", ImageId::clipLed), c.ledFrame);
    }
}

TEST_F (EditorRefresh, HostChangesShowOnTheNextTickAndNothingGoesBack)
{
    openSettled();

    processor.setParameter (P::gateOn, 0.3f);
    processor.setParameter (P::micTypeA, 0.5f);
    tick();
    EXPECT_TRUE (control<juce::Button> ("gateSwitch_").getToggleState());
    EXPECT_EQ (control<ComboBoxCustom> ("micTypeLeft_").getText(), "Dynamic 441");
    // The processor raised micAChanged: the left pad shows the fourth microphone on the same tick.
    EXPECT_EQ (control ("micLeft_").getBounds(), juce::Rectangle<int> (0, 363, 375, 237));

    processor.setParameter (P::gateOn, 0.0f);
    tick();
    EXPECT_FALSE (control<juce::Button> ("gateSwitch_").getToggleState());
    deliverPendingMessages();
    EXPECT_TRUE (host.take().empty());
}

TEST_F (EditorRefresh, ChoicesAHostSetsAsRoundedTextShowTheSavedItem)
{
    // A host that keeps values as text with six significant digits sets 2/3 back as 0.666667.
    openSettled();
    const struct { const char* box; int index; } boxes[] = {
        { "inChannelMenu_", P::inChannel }, { "cabTypeLeft_", P::cabTypeA }, { "cabTypeRight_", P::cabTypeB },
        { "micTypeLeft_", P::micTypeA }, { "micTypeRight_", P::micTypeB },
    };
    for (const auto& b : boxes)
    {
        auto& box = control<ComboBoxCustom> (b.box);
        const int items = box.getNumItems();
        for (int item = 0; item < items; ++item)
        {
            char text[32];
            std::snprintf (text, sizeof (text), "%.6g", static_cast<double> (static_cast<float> (item) / static_cast<float> (items - 1)));
            processor.setParameter (b.index, std::strtof (text, nullptr));
            tick();
            EXPECT_EQ (box.getSelectedItemIndex(), item) << b.box << " at " << text;
        }
    }
    deliverPendingMessages();
    EXPECT_TRUE (host.take().empty());
}

TEST_F (EditorRefresh, TopicFlagsWaitForParametersChanged)
{
    openSettled();
    auto& micRow = control ("micTypeLeftBG_");
    ASSERT_TRUE (micRow.isVisible());

    processor.setParameter (P::cabTypeA, 0.0f);   // raises cabinetAChanged and parametersChanged
    processor.parametersChanged = false;
    tick();
    EXPECT_TRUE (micRow.isVisible());
    EXPECT_TRUE (processor.cabinetAChanged.load());

    processor.parametersChanged = true;
    tick();
    EXPECT_FALSE (micRow.isVisible());
    EXPECT_TRUE (control ("diSliderLeftBG_").isVisible());
    EXPECT_FALSE (processor.cabinetAChanged.load());
    EXPECT_FALSE (processor.parametersChanged.load());
}

TEST_F (EditorRefresh, AMicrophoneAHostChangesDuringATickReachesThePadPicture)
{
    // A host thread changes the microphone at a random moment inside a tick; once the ticks
    // have caught up, the pad shows the microphone the box shows.
    openSettled();
    auto& box = control<ComboBoxCustom> ("micTypeLeft_");
    auto& angle = control<juce::Button> ("micAngleLeftSwitch_");
    auto& pad = control ("micLeft_");

    // How long a full refresh takes, so the host's change can land anywhere inside one.
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    for (int i = 0; i < 20; ++i)
    {
        processor.parametersChanged = true;
        tick();
    }
    const auto refreshNs = std::chrono::duration_cast<std::chrono::nanoseconds> (Clock::now() - started).count() / 20;

    std::mt19937 random (7);
    std::uniform_int_distribution<long long> landing (0, refreshNs);
    for (int round = 0; round < 300; ++round)
    {
        // Dynamic 112 and Condenser 990 in turn: pads of different places.
        const float micType = round % 2 == 0 ? 0.8f : 0.2f;
        const auto delay = std::chrono::nanoseconds (landing (random));
        std::atomic<bool> ready { false }, go { false };
        std::thread automation ([&] {
            ready = true;
            while (! go.load()) {}
            const auto until = Clock::now() + delay;
            while (Clock::now() < until) {}
            processor.setParameter (P::micTypeA, micType);
        });
        while (! ready.load()) {}
        processor.parametersChanged = true;
        go = true;
        tick();
        automation.join();
        tick();

        const auto placement = MicPadPlacement::forMicrophone (box.getSelectedId(), angle.getToggleState(), true);
        ASSERT_TRUE (placement.has_value());
        ASSERT_EQ (pad.getBounds(), placement->bounds) << "round " << round << ": the picture is not the box's microphone";
    }
}

TEST_F (EditorRefresh, ImpulseResponseMenuIsLeftAloneAfterTheWindowsOwnChoiceOnly)
{
    const auto first = writeWav (home.documents().getChildFile ("IR").getChildFile ("first.wav"));
    const auto second = writeWav (home.documents().getChildFile ("IR").getChildFile ("second.wav"));
    openSettled();
    auto& irMenu = control<OrvaltIrMenu> ("irMenu_");

    irMenu.setIrFile (first.getFullPathName());
    editor->labelTextChanged (&irMenu);
    ASSERT_EQ (processor.getCurrentIrPath(), first.getFullPathName());

    // The refresh that sees the change of file leaves the menu as the window set it.
    processor.setCurrentIrPath (second.getFullPathName());
    tick();
    EXPECT_EQ (irMenu.getCurrentFile(), "first.wav");

    // A program change that brings another file: the menu shows the processor's file.
    processor.setCurrentProgram (1);
    processor.setCurrentIrPath (second.getFullPathName());
    tick();
    EXPECT_EQ (irMenu.getCurrentFile(), "second.wav");
}

TEST_F (EditorRefresh, ProgramChangeToASetBProgramShowsSetB)
{
    openSettled();
    processor.setCurrentProgram (3);
    processor.setActiveChannel (1);
    processor.setCurrentProgram (3);
    host.take();   // the processor's own 59 notifications
    tick();

    EXPECT_TRUE (control<juce::Button> ("presetABSwitch_").getToggleState());
    EXPECT_TRUE (showsPicture ("presetCopyButton_", ImageId::copyBToA));
    EXPECT_FALSE (showsPicture ("presetCopyButton_", ImageId::copyAToB));
    EXPECT_TRUE (host.take().empty());
}

TEST_F (EditorRefresh, PresetIsComparedWithItsFileOnThreeTicksAfterALoad)
{
    const auto presets = overlay_test::makeFolder (home.presets());
    const auto file = presets.getChildFile ("Mine.ovbp");
    const auto matching = processor.createPatchXml (PatchMode::preset);
    processor.setParameter (P::ampGain, 0.9f);
    const auto differing = processor.createPatchXml (PatchMode::preset);
    processor.setParameter (P::ampGain, processor.getParameterDefaultValue (P::ampGain));
    processor.setCurrentPresetName ("Mine.ovbp");
    ASSERT_TRUE (PresetFile::write (file, matching));

    open();   // the opening starts a comparison like a load
    auto& menu = control<OrvaltVaskirinPresetMenu> ("presetMenu_");

    // The file changes between ticks; only the first three ticks look at it.
    const struct { bool fileDiffers; bool marked; } ticks[] = {
        { false, false }, { true, true }, { false, false }, { true, false }, { true, false },
    };
    for (const auto& t : ticks)
    {
        SCOPED_TRACE (&t - ticks);
        ASSERT_TRUE (PresetFile::write (file, t.fileDiffers ? differing : matching));
        tick();
        EXPECT_EQ (menu.getText(), t.marked ? "Mine*" : "Mine");
    }

    // Any later change marks the name at once, without comparing.
    ASSERT_TRUE (PresetFile::write (file, matching));
    processor.setParameter (P::ampLow, processor.getParameter (P::ampLow));
    tick();
    EXPECT_EQ (menu.getText(), "Mine*");
}
