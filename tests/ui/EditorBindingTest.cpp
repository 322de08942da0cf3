// Every control of the window against the parameter it must show and send: the host's value is
// shown on the next tick without anything going back, and one user action sends one value (a
// pad two: axis, then distance) in the control's encoding.

#include "EditorTestSupport.h"

#include "ui/EditorBindings.h"
#include "ui/OrvaltMicSlider.h"

#include <cmath>

using namespace editor_test;
using control_test::deliverPendingMessages;

namespace
{
struct BindingCase
{
    const char* control;
    int index;
    int secondIndex = -1;   // a pad's distance
    int items = 0;          // a box's item count
};

// The window's controls in parameter order.
const BindingCase bindingCases[] = {
    { "bypassSwitch_", 0 }, { "inChannelMenu_", 1, -1, 4 }, { "inputKnob_", 2 }, { "gateSwitch_", 3 },
    { "gateThrKnob_", 4 }, { "gateAttKnob_", 5 }, { "gateDecKnob_", 6 }, { "highSwitch_", 7 }, { "ampOnSwitch_", 8 },
    { "ampTypeRadio_", 9 }, { "ampGainKnob_", 10 }, { "ampCompOnSwitch_", 11 }, { "ampCompKnob_", 12 },
    { "ampContourKnob_", 13 }, { "ampLowBoostOnSwitch_", 14 }, { "ampLowKnob_", 15 }, { "ampMidLowFreqKnob_", 16 },
    { "ampMidLowKnob_", 17 }, { "ampMidHighFreqKnob_", 18 }, { "ampMidHighKnob_", 19 }, { "ampHighBoostOnSwitch_", 20 },
    { "ampHighKnob_", 21 }, { "ampVolKnob_", 22 }, { "geqOnSwitch_", 23 }, { "geqLevel62Knob_", 24 },
    { "geqLevel125Knob_", 25 }, { "geqLevel250Knob_", 26 }, { "geqLevel500Knob_", 27 }, { "geqLevel1KKnob_", 28 },
    { "geqLevel2KKnob", 29 }, { "geqLevel4KKnob", 30 }, { "monoStereoButton_", 31 }, { "cabLeftSwitch_", 32 },
    { "cabTypeLeft_", 33, -1, 4 }, { "micTypeLeft_", 34, -1, 6 }, { "phaseLeftSwitch_", 35 }, { "micAngleLeftSwitch_", 36 },
    { "micLeft_", 37, 38 }, { "cabLeftPanning_", 39 }, { "cabLeftVolume_", 40 }, { "diToneLeft_", 41 },
    { "diCharacterLeft_", 42 }, { "cabRightSwitch_", 43 }, { "cabTypeRight_", 44, -1, 4 }, { "micTypeRight_", 45, -1, 6 },
    { "phaseRightSwitch_", 46 }, { "micAngleRightSwitch_", 47 }, { "micRight_", 48, 49 }, { "cabRightPanning_", 50 },
    { "cabRightVolume_", 51 }, { "diToneRight_", 52 }, { "diCharacterRight_", 53 }, { "monoSlider_", 54 },
    { "limButton_", 55 }, { "dryWetKnob_", 56 }, { "outputKnob_", 57 }, { "autoResamplerButton_", 58 },
};

// A pad's icon origin in the window with factory settings (Dynamic 112 on A, Dynamic 421 on B).
int padOriginX (const char* pad) { return std::string (pad) == "micLeft_" ? 10 : 0; }

class EditorBinding : public EditorTest
{
protected:
    // Presses on a pad's icon and drags it a little, as the user does.
    void dragPad (OrvaltMicSlider& pad, const char* name)
    {
        control_test::paintOf (pad);   // the icon's hit area follows the picture
        const juce::Point<int> icon { padOriginX (name) + static_cast<int> (std::ceil (225.0f * pad.getAxis())) + 75,
                                      static_cast<int> (std::ceil (120.0f * pad.getDistance())) + 75 };
        pad.mouseDown (control_test::mouseEvent (pad, { icon }));
        pad.mouseDrag (control_test::mouseEvent (pad, { icon + juce::Point<int> (23, 11), {}, 1, true, icon }));
        deliverPendingMessages();
    }
};
}

TEST (EditorBindings, ChoicesMapToItemsInSinglePrecision)
{
    // 1/3 as a float is 0.33333334: its ceiling times 3 is 1 in single precision, 2 in double.
    EXPECT_EQ (EditorBindings::itemForValue (1.0f / 3.0f, 4), 1);
    EXPECT_EQ (EditorBindings::itemForValue (2.0f / 3.0f, 4), 2);

    const struct { float value; int items; int item; } shown[] = {
        { 0.5f, 4, 2 },   // inChannel 0.5: ceil (1.5), "Sum L+R"
        { 0.3f, 6, 2 },   // micTypeA 0.3: ceil (1.5), "Dynamic 421"
        { 0.5f, 6, 3 },   // ceil (2.5), "Dynamic 441"
        { 0.0f, 4, 0 },   // cabTypeB 0: "D.I."
        { 1.0f, 6, 5 },
        { 0.0011f, 3, 1 },   // 0.0022 of a step above item 0: the ceiling
        { 0.0001f, 3, 0 },   // within a host's text rounding of item 0
    };
    for (const auto& c : shown)
        EXPECT_EQ (EditorBindings::itemForValue (c.value, c.items), c.item) << c.value << " of " << c.items;

    // Every item a box sends comes back as the same item.
    for (const int items : { 3, 4, 6 })
        for (int item = 0; item < items; ++item)
            EXPECT_EQ (EditorBindings::itemForValue (EditorBindings::valueForItem (item, items), items), item) << item << " of " << items;

    EXPECT_TRUE (EditorBindings::switchIsOn (0.0001f));
    EXPECT_FALSE (EditorBindings::switchIsOn (0.0f));
}

TEST_F (EditorBinding, EveryControlShowsItsParameterWithoutEchoAndSendsOneValuePerAction)
{
    // The table itself names each of the 59 parameters once.
    std::vector<int> uses (59, 0);
    for (const auto& c : bindingCases)
        for (const int index : { c.index, c.secondIndex })
            if (index >= 0)
                ++uses[static_cast<std::size_t> (index)];
    ASSERT_EQ (uses, std::vector<int> (59, 1));

    openSettled();

    for (const auto& c : bindingCases)
    {
        SCOPED_TRACE (c.control);
        auto& component = control (c.control);

        if (auto* pad = dynamic_cast<OrvaltMicSlider*> (&component))
        {
            processor.setParameter (c.index, 0.3f);
            processor.setParameter (c.secondIndex, 0.6f);
            tick();
            EXPECT_FLOAT_EQ (pad->getAxis(), OrvaltMicSlider::quantize (0.3f));
            EXPECT_FLOAT_EQ (pad->getDistance(), OrvaltMicSlider::quantize (0.6f));
            EXPECT_TRUE (host.take().empty());

            dragPad (*pad, c.control);
            EXPECT_NE (pad->getAxis(), OrvaltMicSlider::quantize (0.3f));
            EXPECT_EQ (host.take(), (std::vector<HostMessage> { { c.index, pad->getAxis() }, { c.secondIndex, pad->getDistance() } }));
        }
        else if (auto* box = dynamic_cast<ComboBoxCustom*> (&component))
        {
            ASSERT_EQ (box->getNumItems(), c.items);
            const float second = 1.0f / static_cast<float> (c.items - 1);
            processor.setParameter (c.index, second);
            tick();
            EXPECT_EQ (box->getSelectedItemIndex(), 1);
            EXPECT_TRUE (host.take().empty());

            choose (c.control, c.items);
            EXPECT_EQ (host.take(), (std::vector<HostMessage> { { c.index, 1.0f } }));
            choose (c.control, 2);
            EXPECT_EQ (host.take(), (std::vector<HostMessage> { { c.index, second } }));
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&component))
        {
            processor.setParameter (c.index, 0.0001f);
            tick();
            EXPECT_TRUE (button->getToggleState());
            processor.setParameter (c.index, 0.0f);
            tick();
            EXPECT_FALSE (button->getToggleState());
            EXPECT_TRUE (host.take().empty());

            click (c.control);
            EXPECT_EQ (host.take(), (std::vector<HostMessage> { { c.index, 1.0f } }));
            click (c.control);
            EXPECT_EQ (host.take(), (std::vector<HostMessage> { { c.index, 0.0f } }));
        }
        else if (auto* slider = dynamic_cast<juce::Slider*> (&component))
        {
            // The amplifier type switch has three positions; every other slider is continuous.
            const bool threePositions = c.index == 9;
            processor.setParameter (c.index, 0.5f);
            tick();
            EXPECT_DOUBLE_EQ (slider->getValue(), 0.5);
            EXPECT_TRUE (host.take().empty());

            const double moved = threePositions ? 1.0 : 0.62;
            slider->setValue (moved, juce::sendNotificationSync);
            EXPECT_EQ (host.take(), (std::vector<HostMessage> { { c.index, static_cast<float> (moved) } }));
        }
        else
        {
            ADD_FAILURE() << "not a control";
        }
    }

    // With nothing changed, ticks send nothing.
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_TRUE (host.take().empty());
}

TEST_F (EditorBinding, OpeningSendsTheInputAndMixValuesBackAndNothingElse)
{
    const struct { float input; float mix; std::vector<HostMessage> sent; } cases[] = {
        { 0.25f, 0.75f, { { 2, 0.25f }, { 56, 0.75f } } },
        { 0.4688f, 0.0f, { { 2, 0.4688f } } },
        { 0.0f, 0.0f, {} },   // the knobs' own start value: nothing changes, nothing is sent
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input);
        processor.setParameter (2, c.input);
        processor.setParameter (56, c.mix);
        open();
        for (int i = 0; i < 4; ++i)
            tick();
        deliverPendingMessages();

        auto sent = host.take();
        std::sort (sent.begin(), sent.end(), [] (const HostMessage& a, const HostMessage& b) { return a.index < b.index; });
        EXPECT_EQ (sent, c.sent);
        editor.reset();
    }
}
