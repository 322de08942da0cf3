// What the window builds: its parts in stacking order (and no framework splash screen), the
// state it opens in, the double-click values, the cabinet strip's rows, where a microphone pad
// goes for each microphone, and images decoded once for every window of the process.

#include "EditorTestSupport.h"

#include "ui/EditorImageSet.h"
#include "ui/MicPadPlacement.h"
#include "ui/OrvaltMicSlider.h"

using namespace editor_test;
using namespace control_test;

namespace
{
using P = ParameterIndex;

// Shares the window fixture unchanged; each test opens the window itself.
class EditorLayout : public EditorTest
{
};
}

TEST_F (EditorLayout, StacksItsPartsInOrderWithoutASplashScreen)
{
    open();
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 600);

    juce::StringArray names;
    // JUCE keeps children back to front, so the names come out in stacking order from bottom to
    // top.
    for (auto* child : editor->getChildren())
        names.add (child->getName());
    const juce::StringArray bottomToTop {
        "inContainer_", "ampGainKnob_", "ampCompKnob_", "ampContourKnob_", "ampLowKnob_", "ampMidLowKnob_",
        "ampMidHighKnob_", "ampHighKnob_", "ampMidLowFreqKnob_", "ampMidHighFreqKnob_", "ampVolKnob_", "ampTypeRadio_",
        "ampCompOnSwitch_", "ampLowBoostOnSwitch_", "ampHighBoostOnSwitch_", "ampOnSwitch_", "geqLevel62Knob_",
        "geqLevel125Knob_", "geqLevel250Knob_", "geqLevel500Knob_", "geqLevel1KKnob_", "geqLevel2KKnob", "geqLevel4KKnob",
        "geqOnSwitch_", "cabContainer_", "micLeft_", "micRight_", "outputContainer_", "aboutBox_", "savePresetBrowser_",
        "overwritePresetComponent_", "irBrowser_", "alert_"
    };
    // The whole list must match, so any extra child, such as a splash component, or any reordering
    // fails the test.
    EXPECT_EQ (names, bottomToTop);

    // The overlays wait hidden (the alert lies above them all).
    for (const auto* overlay : { "aboutBox_", "savePresetBrowser_", "overwritePresetComponent_", "irBrowser_", "alert_" })
        EXPECT_FALSE (control (overlay).isVisible()) << overlay;
}

TEST_F (EditorLayout, OpensOnTheProcessorsValuesSetAndView)
{
    // Channel 1 is set B; the values below are the item values a box maps back: inChannel 0.5
    // gives ceil (0.5 × 3) = item 2, micTypeA 0.3 gives ceil (0.3 × 5) = item 2, and cabTypeB 0
    // gives item 0.
    processor.setActiveChannel (1);
    processor.setParameter (P::inChannel, 0.5f);
    processor.setParameter (P::micTypeA, 0.3f);
    processor.setParameter (P::cabTypeB, 0.0f);
    // 0.0001 is the smallest value shown here as on; any value above zero counts.
    processor.setParameter (P::gateOn, 0.0001f);
    // Set before opening, so the window must read it when it is built rather than on a tick.
    processor.cabinetViewVisible = false;
    open();

    // Set B active: the switch shows B and the copy button copies from B to A.
    EXPECT_TRUE (control<juce::Button> ("presetABSwitch_").getToggleState());
    EXPECT_TRUE (showsPicture ("presetCopyButton_", vaskirin::images::ImageId::copyBToA));
    EXPECT_EQ (control<ComboBoxCustom> ("inChannelMenu_").getText(), "Sum L+R");
    EXPECT_EQ (control<ComboBoxCustom> ("micTypeLeft_").getText(), "Dynamic 421");
    EXPECT_EQ (control<ComboBoxCustom> ("cabTypeRight_").getText(), "D.I.");
    EXPECT_TRUE (control<juce::Button> ("gateSwitch_").getToggleState());

    // The strip is hidden; the pads, children of the window, are not.
    EXPECT_FALSE (control ("cabContainer_").isVisible());
    EXPECT_TRUE (control ("micLeft_").isVisible());

    // The limiter switch is set by the first tick.
    EXPECT_FALSE (control<juce::Button> ("limButton_").getToggleState());
    // Nothing else changes between the two checks, so only the tick can have set the limiter
    // switch.
    tick();
    EXPECT_TRUE (control<juce::Button> ("limButton_").getToggleState());
}

TEST_F (EditorLayout, DoubleClickReturnsEachControlsResetValue)
{
    open();
    // 0.1, 0.2 and 0.4 are single-precision constants.
    const struct { const char* control; double value; } cases[] = {
        { "inputKnob_", 0.5 }, { "dryWetKnob_", 1.0 }, { "gateThrKnob_", 0.0 }, { "gateAttKnob_", 0.10000000149011612 },
        { "gateDecKnob_", 0.10000000149011612 }, { "ampGainKnob_", 0.4000000059604645 }, { "ampCompKnob_", 0.0 },
        { "ampContourKnob_", 0.20000000298023224 }, { "ampLowKnob_", 0.5 }, { "ampMidLowFreqKnob_", 0.5 },
        { "ampMidHighFreqKnob_", 0.5 }, { "ampVolKnob_", 0.5 }, { "geqLevel4KKnob", 0.5 }, { "diToneLeft_", 0.0 },
        { "diCharacterRight_", 0.0 }, { "monoSlider_", 0.5 }, { "cabLeftPanning_", 0.5 }, { "cabRightVolume_", 0.5 },
        { "outputKnob_", 0.5 },
    };
    for (const auto& c : cases)
    {
        auto& slider = control<juce::Slider> (c.control);
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled()) << c.control;
        EXPECT_EQ (slider.getDoubleClickReturnValue(), c.value) << c.control;
    }
}

TEST_F (EditorLayout, ChannelBsDiSlidersAreMirrored)
{
    open();
    // On channel B the tone and character sliders trade places: tone moves to x 150 and character
    // to x 0.
    EXPECT_EQ (control ("diToneLeft_").getBounds(), juce::Rectangle<int> (0, 0, 139, 9));
    EXPECT_EQ (control ("diCharacterLeft_").getBounds(), juce::Rectangle<int> (150, 0, 139, 9));
    EXPECT_EQ (control ("diToneRight_").getBounds(), juce::Rectangle<int> (150, 0, 139, 9));
    EXPECT_EQ (control ("diCharacterRight_").getBounds(), juce::Rectangle<int> (0, 0, 139, 9));
}

TEST_F (EditorLayout, CabinetRowsFollowTheCabinetTypeSwitchAndMixMode)
{
    open();
    // 2/3 over four items maps to ceil (0.6667 × 3) = item 2, a microphone cabinet; 0 maps to item
    // 0, "D.I.".
    const struct { float on; float type; bool microphone; bool pad; } cases[] = {
        { 1.0f, 2.0f / 3.0f, true, true },
        { 0.0f, 2.0f / 3.0f, true, false },   // a microphone cabinet switched off: row, no pad
        { 1.0f, 0.0f, false, false },         // D.I.: no pad even while on
        { 0.0f, 0.0f, false, false },
    };
    const struct { int onIndex; int typeIndex; const char* micRow; const char* pad; const char* pointers[2]; const char* angle; const char* diRow; } channels[] = {
        { P::cabOnA, P::cabTypeA, "micTypeLeftBG_", "micLeft_", { "cabLeftPointer_", "micLeftPointer_" }, "micAngleLeftSwitch_", "diSliderLeftBG_" },
        { P::cabOnB, P::cabTypeB, "micTypeRightBG_", "micRight_", { "cabRightPointer_", "micRightPointer_" }, "micAngleRightSwitch_", "diSliderRightBG_" },
    };
    for (const auto& channel : channels)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (channel.pad) + " on " + juce::String (c.on) + " type " + juce::String (c.type));
            processor.setParameter (channel.onIndex, c.on);
            processor.setParameter (channel.typeIndex, c.type);
            // The rows change only on a tick, after the parameters were set from the processor
            // side.
            tick();
            EXPECT_EQ (control (channel.micRow).isVisible(), c.microphone);
            EXPECT_EQ (control (channel.pad).isVisible(), c.pad);
            EXPECT_EQ (control (channel.pointers[0]).isVisible(), c.microphone);
            EXPECT_EQ (control (channel.pointers[1]).isVisible(), c.microphone);
            EXPECT_EQ (control (channel.angle).isVisible(), c.microphone);
            EXPECT_EQ (control (channel.diRow).isVisible(), ! c.microphone);
        }

    // Going back to mono after stereo checks that the mono row returns, not just that it starts
    // visible.
    for (const bool stereo : { false, true, false })
    {
        processor.setParameter (P::cabIrType, stereo ? 1.0f : 0.0f);
        tick();
        EXPECT_EQ (control ("cabMicMonoSliderBG_").isVisible(), ! stereo);
        EXPECT_EQ (control ("cabMicStereoSliderBG_").isVisible(), stereo);
    }
    // These stay visible whatever the cabinet type, the on switches and the mix mode were left at
    // by the loops above.
    for (const auto* always : { "cabMicName_", "cabLeftSwitch_", "cabRightSwitch_", "cabTypeLeftBG_", "cabTypeRightBG_",
                                "phaseLeftSwitch_", "phaseRightSwitch_", "monoStereoButton_" })
        EXPECT_TRUE (control (always).isVisible()) << always;
}

TEST (MicPadPlacement, EachMicrophoneHasItsPictureBoundsAndOrigin)
{
    // Type, then per channel and angle: x; then y, width, height, channel A's origin.
    const struct { int type; int xA; int xAAngled; int xB; int xBAngled; int y; int width; int height; int originA; } cases[] = {
        { 1, 0, -15, 425, 440, 362, 375, 238, 0 },
        { 2, 0, -15, 415, 430, 330, 385, 270, 10 },
        { 3, 0, -15, 415, 430, 360, 385, 240, 10 },
        { 4, 0, -15, 425, 440, 363, 375, 237, 0 },
        { 5, 0, -15, 405, 420, 330, 395, 270, 20 },
        { 6, 0, -15, 425, 440, 336, 375, 264, 0 },
    };
    for (const auto& c : cases)
        for (const bool channelA : { true, false })
            for (const bool angled : { false, true })
            {
                SCOPED_TRACE (std::to_string (c.type) + (channelA ? " A" : " B") + (angled ? " angled" : " straight"));
                const auto placement = MicPadPlacement::forMicrophone (c.type, angled, channelA);
                ASSERT_TRUE (placement.has_value());
                const int x = channelA ? (angled ? c.xAAngled : c.xA) : (angled ? c.xBAngled : c.xB);
                EXPECT_EQ (placement->bounds, juce::Rectangle<int> (x, c.y, c.width, c.height));
                // The picture index is 4 × (type − 1), plus 2 for channel B, plus 1 when angled;
                // for example, type 5 on channel A, straight, gives 16.
                EXPECT_EQ (placement->picture, 4 * (c.type - 1) + (channelA ? 0 : 2) + (angled ? 1 : 0));
                // Only channel A pads carry an icon origin; on channel B it is always 0.
                EXPECT_EQ (placement->iconOriginX, channelA ? c.originA : 0);
                EXPECT_EQ (placement->rightAligned, channelA);
            }

    // Types are 1 to 6; 0, 7 and −1 give no placement.
    for (const int outside : { 0, 7, -1 })
        EXPECT_FALSE (MicPadPlacement::forMicrophone (outside, false, true).has_value()) << outside;
}

TEST_F (EditorLayout, ChoosingAMicrophoneOrItsAngleMovesThePad)
{
    openSettled();
    // choose takes a 1-based item, so item 5 of 6 is index 4 and sends 4 / 5 = 0.8; its placement
    // is the type 5 row of the table above.
    choose ("micTypeLeft_", 5);   // "Condenser 990"
    EXPECT_EQ (host.take(), (std::vector<HostMessage> { { P::micTypeA, 0.8f } }));
    auto& pad = control<OrvaltMicSlider> ("micLeft_");
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (0, 330, 395, 270));

    // It draws as a pad given picture 16 (the fifth microphone, channel A, straight) right-aligned,
    // a 150-pixel icon and the icon origin 20.
    OrvaltMicSlider reference ("reference");
    // Built by hand from the type 5 placement, so that a pixel match shows the window set the same
    // picture, size and origin on the pad.
    reference.setMicImage (processor.getMicPicture (16), true);
    reference.setSize (395, 270);
    reference.setIconSize();
    reference.setIconOrigin (20);
    // The axis and distance are copied from the pad so that only the picture and its placement can
    // differ.
    reference.setAxis (pad.getAxis());
    reference.setDistance (pad.getDistance());
    EXPECT_TRUE (samePixels (paintOf (pad), paintOf (reference)));

    click ("micAngleLeftSwitch_");
    EXPECT_EQ (host.take(), (std::vector<HostMessage> { { P::micAngleA, 1.0f } }));
    // Angling moves only x, to the angled column (−15); y and size are kept.
    EXPECT_EQ (control ("micLeft_").getBounds(), juce::Rectangle<int> (-15, 330, 395, 270));

    // A type outside the list leaves the pad where it is.
    editor->updateMicPicture (0, false, true);
    EXPECT_EQ (control ("micLeft_").getBounds(), juce::Rectangle<int> (-15, 330, 395, 270));
}

TEST_F (EditorLayout, ImagesAreDecodedOnceForEveryWindowOfTheProcess)
{
    using vaskirin::images::ImageId;
    open();
    // All but one copy-button picture (the one for the other set) are shown.
    const int decoded = EditorImageSet::decodedCount();
    EXPECT_GE (decoded, vaskirin::images::editorImageCount - 1);
    // The pixel pointer is kept so the second window's image can be checked as the same decoded
    // data, not an equal copy.
    const auto* pixels = EditorImageSet::get (ImageId::ampGainKnob).getPixelData();

    // A second processor and window built in the same process must reuse the images, so neither
    // the pointer nor the decode count changes.
    VaskirinBassAmpAudioProcessor other;
    VaskirinBassAmpAudioProcessorEditor second (other);
    EXPECT_EQ (EditorImageSet::get (ImageId::ampGainKnob).getPixelData(), pixels);
    EXPECT_EQ (EditorImageSet::decodedCount(), decoded);
}
