// Knobs, faders, the level display, the horizontal slider and the three-position switch: the
// frame each paints for a value (compared pixel for pixel with the frame cut from the same
// embedded image), the frequency knobs' texts, the switch's inverted track, and no drawing
// without an image.

#include "ControlTestSupport.h"

#include "ui/OrvaltHorizontalSlider.h"
#include "ui/OrvaltImage.h"
#include "ui/OrvaltKnob.h"
#include "ui/OrvaltMidHighFreqKnob.h"
#include "ui/OrvaltMidLowFreqKnob.h"
#include "ui/OrvaltVerticalSwitch.h"

#include <gtest/gtest.h>

using namespace control_test;
using vaskirin::images::ImageId;

namespace
{
// The frame painted must be the expected one and tell itself apart from its neighbours, or the
// comparison could not see an off-by-one.
void expectShowsFrame (juce::Component& control, const juce::Image& strip, int frames, int expected)
{
    // paintOf renders the control to an image, which must equal, pixel for pixel, the slice of the
    // strip at index expected; bounds of exactly one frame make the two sizes match.
    const auto painted = paintOf (control);
    EXPECT_TRUE (samePixels (painted, frameOf (strip, expected, frames))) << "expected frame " << expected;
    // Only neighbours that exist are checked, so frame 0 and the last frame are compared with one
    // neighbour each.
    for (int neighbour : { expected - 1, expected + 1 })
    {
        if (neighbour >= 0 && neighbour < frames)
        {
            // ASSERT_FALSE returns from this helper at once: if two adjacent frames were
            // identical, the match above would not prove the index.
            ASSERT_FALSE (samePixels (frameOf (strip, expected, frames), frameOf (strip, neighbour, frames)))
                << "frames " << expected << " and " << neighbour << " look alike";
        }
    }
}
} // namespace

// The cases expect ceiling, not rounding, of value times the last frame index. On ampGainKnob,
// 0.00999 gives 0.999, ceiling 1, and 0.01001 gives 1.001, ceiling 2. On levelKnob, 0.5 gives 25.
TEST (OrvaltKnob, ShowsTheFrameFoundByCeiling)
{
    struct Case
    {
        ImageId image;
        // A fader is the same knob class switched to a linear vertical style, and the cases expect
        // the same frame rule for it.
        bool fader;
        double value;
        int frame;
    };
    const Case cases[] = {
        { ImageId::ampGainKnob, false, 0.0, 0 },
        { ImageId::ampGainKnob, false, 0.00001, 1 },  // any value above 0 leaves frame 0
        { ImageId::ampGainKnob, false, 0.5, 50 },
        { ImageId::ampGainKnob, false, 0.00999, 1 },  // 0.999 would round to 1 as well; 0.01001 would not
        { ImageId::ampGainKnob, false, 0.01001, 2 },  // rounding would give 1
        { ImageId::ampGainKnob, false, 1.0, 100 },
        { ImageId::levelKnob, false, 0.5, 25 },
        { ImageId::gateKnob, false, 0.00001, 1 },
        { ImageId::geqFader1K, true, 0.25, 25 },
        { ImageId::geqFader1K, true, 1.0, 100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (vaskirin::images::inventoryEntry (c.image).name) + " at " + juce::String (c.value));
        const auto strip = decode (c.image);
        const int frames = framesOf (c.image);
        OrvaltKnob knob ("knob_");
        if (c.fader)
            knob.setSliderStyle (juce::Slider::LinearVertical);
        knob.setFilmstrip (strip, frames);
        // One frame tall, so the painted image has the size of the slice it is compared with.
        knob.setBounds (0, 0, strip.getWidth(), strip.getHeight() / frames);
        knob.setValue (c.value, juce::dontSendNotification);
        expectShowsFrame (knob, strip, frames, c.frame);
    }
}

TEST (OrvaltKnob, KeepsTheFrameworkSliderSettings)
{
    OrvaltKnob knob ("ampGainKnob_");
    EXPECT_EQ (knob.getName(), "ampGainKnob_");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.getNumChildComponents(), 0);
    knob.setValue (0.123456, juce::dontSendNotification);
    // 0.123456 comes back as 0.12346, so the value is snapped to the nearest 0.00001 step on a
    // range ending at 1.
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.12346);
    EXPECT_DOUBLE_EQ (knob.getMaximum(), 1.0);
}

TEST (FrequencyKnobs, ReadTheNearestWholeHertzWithHalvesToEven)
{
    OrvaltMidLowFreqKnob low ("ampMidLowFreqKnob_");
    OrvaltMidHighFreqKnob high ("ampMidHighFreqKnob_");
    struct Case
    {
        juce::Slider* knob;
        double lowestHz, spanHz;
        double value;
        const char* text;
        bool exactHalf;
    };
    // lowestHz and spanHz stay on the test side to compute the exact hertz; the knob itself gets
    // only the 0-to-1 value.
    const Case cases[] = {
        { &low, 100, 900, 0.0, "100 Hz", false },
        { &low, 100, 900, 1.0, "1000 Hz", false },
        { &low, 100, 900, 0.5, "550 Hz", false },
        { &low, 100, 900, 0.00001, "100 Hz", false },   // 100.009
        { &low, 100, 900, 0.00056, "101 Hz", false },   // 100.504
        { &low, 100, 900, 0.005, "104 Hz", true },      // 104.5
        { &low, 100, 900, 0.015, "114 Hz", true },      // 113.5
        { &high, 500, 4500, 0.0, "500 Hz", false },
        { &high, 500, 4500, 1.0, "5000 Hz", false },
        { &high, 500, 4500, 0.5, "2750 Hz", false },
        { &high, 500, 4500, 0.001, "504 Hz", true },    // 504.5
        { &high, 500, 4500, 0.003, "514 Hz", true },    // 513.5
    };
    for (const auto& c : cases)
    {
        // For example, low at 0.015 gives 0.015 × 900 + 100 = 113.5, which reads 114, the even
        // neighbour; high at 0.001 gives 504.5, which reads 504.
        const double hz = c.value * c.spanHz + c.lowestHz;
        if (c.exactHalf)
        {
            // A tie case tests halves-to-even only if the double arithmetic really lands on .5;
            // otherwise the expected text would follow plain rounding and prove nothing.
            ASSERT_EQ (hz - std::floor (hz), 0.5) << c.value << " does not land on a half";
        }
        EXPECT_EQ (c.knob->getTextFromValue (c.value), c.text) << c.value;
    }
}

TEST (OrvaltImage, ShowsTheFrameOfItsProportionAndRepaintsOnlyOnAChange)
{
    const auto strip = decode (ImageId::inputMeter);
    const int frames = framesOf (ImageId::inputMeter);
    OrvaltImage meter ("inputMeter_");
    // The steps below expect ceiling of proportion × 9. So 0.05 gives 0.45, frame 1, and 0.1 gives
    // 0.9, still frame 1.
    meter.setImage (strip, frames);
    meter.setBounds (0, 0, strip.getWidth(), strip.getHeight() / frames);
    // The framework drops repaint requests from an invisible component, so the counter sees
    // repaints only once the meter is visible.
    meter.setVisible (true);

    struct Step
    {
        float proportion;
        int frame;
        bool repaints;
    };
    const Step steps[] = {
        { 0.0f, 0, false }, // frame 0 is already shown
        { 0.05f, 1, true },
        { 0.05f, 1, false },
        { 0.1f, 1, false }, // another proportion, the same frame
        { 0.5f, 5, true },
        { 1.0f, 9, true },
        { 1.0f, 9, false },
        { 0.0f, 0, true },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.proportion);
        // A fresh counter per step counts only this step's setProportion call.
        RepaintCounter repaints (meter);
        meter.setProportion (step.proportion);
        EXPECT_EQ (repaints.get() > 0, step.repaints);
        repaints.detach();
        expectShowsFrame (meter, strip, frames, step.frame);
    }
}

TEST (OrvaltImage, KeepsItsFrameWhenTheImageIsReplaced)
{
    const auto meterStrip = decode (ImageId::inputMeter);
    const auto knobStrip = decode (ImageId::levelKnob);
    const auto ledStrip = decode (ImageId::clipLed);
    OrvaltImage image ("clipLed_");
    // No bounds are set yet; the frame chosen here, 5 of 10, is kept as an index across the image
    // change.
    image.setImage (meterStrip, 10);
    image.setProportion (0.5f); // frame 5 of 10

    // A longer strip shows the same frame number until the next proportion corrects it.
    image.setImage (knobStrip, 51);
    image.setBounds (0, 0, knobStrip.getWidth(), knobStrip.getHeight() / 51);
    expectShowsFrame (image, knobStrip, 51, 5);
    image.setProportion (0.5f);
    // 0.5 × 50 = 25 on the 51-frame strip.
    expectShowsFrame (image, knobStrip, 51, 25);

    image.setProportion (1.0f);
    image.setImage (ledStrip, 2);
    image.setBounds (0, 0, ledStrip.getWidth(), ledStrip.getHeight() / 2);
    // Frame 9 lies beyond the two-frame image: nothing of it shows until the proportion is set.
    EXPECT_FALSE (samePixels (paintOf (image), frameOf (ledStrip, 1, 2)));
    // The same proportion set again is not skipped here: it recomputes the index against two
    // frames, 1.0 × 1 giving frame 1.
    image.setProportion (1.0f);
    expectShowsFrame (image, ledStrip, 2, 1);
}

TEST (OrvaltHorizontalSlider, DrawsTheThumbUnscaledAtTheCeilingOfItsTravel)
{
    const auto thumb = decode (ImageId::sliderThumb);
    // The expected positions assume a 10-pixel thumb. On 139-pixel bounds the travel is 129, so
    // 0.5 gives 64.5, ceiling 65, and 0.99 gives 127.71, ceiling 128.
    ASSERT_EQ (thumb.getWidth(), 10);
    OrvaltHorizontalSlider slider ("diToneLeft_");
    slider.setThumbImage (thumb);
    slider.setBounds (0, 0, 139, 9);

    const std::pair<double, int> cases[] = { { 0.0, 0 }, { 0.00001, 1 }, { 0.5, 65 }, { 0.99, 128 }, { 1.0, 129 } };
    for (const auto& [value, x] : cases)
    {
        slider.setValue (value, juce::dontSendNotification);
        // The expectation is a cleared ARGB image with the thumb drawn at its natural size, so any
        // scaling or vertical offset of the thumb would break the match.
        juce::Image expected (juce::Image::ARGB, 139, 9, true);
        juce::Graphics (expected).drawImageAt (thumb, x, 0);
        EXPECT_TRUE (samePixels (paintOf (slider), expected)) << "value " << value << ": thumb expected at x = " << x;
    }
}

TEST (OrvaltVerticalSwitch, RunsFromZeroAtTheTopToOneAtTheBottom)
{
    const auto strip = decode (ImageId::ampTypeSwitch);
    OrvaltVerticalSwitch sw ("ampTypeRadio_");
    // Without a text box the track spans all of the bounds, so the click rows below map onto the
    // full travel.
    sw.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    sw.setImage (strip);
    sw.setBounds (0, 0, strip.getWidth(), strip.getHeight() / 3);
    sw.setVisible (true);

    EXPECT_DOUBLE_EQ (sw.valueToProportionOfLength (0.0), 1.0);
    EXPECT_DOUBLE_EQ (sw.valueToProportionOfLength (1.0), 0.0);
    EXPECT_DOUBLE_EQ (sw.proportionOfLengthToValue (1.0), 0.0);
    EXPECT_DOUBLE_EQ (sw.proportionOfLengthToValue (0.25), 0.75);

    // A skewed track bends the same way, still counted from the top.
    OrvaltVerticalSwitch skewed ("skewed_");
    skewed.setSkewFactor (2.0);
    EXPECT_DOUBLE_EQ (skewed.valueToProportionOfLength (0.5), 0.75); // 1 - 0.5 squared
    // The inverse works the same way: 1 − 0.75 = 0.25, and its square root gives 0.5.
    EXPECT_DOUBLE_EQ (skewed.proportionOfLengthToValue (0.75), 0.5);

    // Clicks through the framework's own slider handling: the value snaps to 0, 0.5 or 1.
    const struct
    {
        int y;
        double value;
        int frame;
    } clicks[] = { { sw.getHeight() - 1, 1.0, 2 }, { 1, 0.0, 0 }, { sw.getHeight() / 2, 0.5, 1 }, { sw.getHeight() - 2, 1.0, 2 } };
    for (const auto& click : clicks)
    {
        SCOPED_TRACE (click.y);
        juce::Component& component = sw;
        component.mouseDown (mouseEvent (sw, { { 10, click.y } }));
        component.mouseUp (mouseEvent (sw, { { 10, click.y }, juce::ModifierKeys() }));
        EXPECT_DOUBLE_EQ (sw.getValue(), click.value);
        expectShowsFrame (sw, strip, 3, click.frame);
    }
}

TEST (OrvaltVerticalSwitch, IsContinuousUntilItHasAnImage)
{
    OrvaltVerticalSwitch sw ("ampTypeRadio_");
    sw.setValue (0.3, juce::dontSendNotification);
    EXPECT_DOUBLE_EQ (sw.getValue(), 0.3);
    sw.setImage (decode (ImageId::ampTypeSwitch));
    sw.setValue (0.3, juce::dontSendNotification);
    // Once an image is set, 0.3 snaps to 0.5, the nearest of 0, 0.5 and 1.
    EXPECT_DOUBLE_EQ (sw.getValue(), 0.5);
}

TEST (FilmstripControls, DrawNothingWithoutAnImage)
{
    const auto knobStrip = decode (ImageId::levelKnob);
    OrvaltKnob knob ("knob_");
    knob.setFilmstrip (knobStrip, 51);
    // An empty image replaces a real strip, so this checks that the old strip is dropped, not only
    // that none was ever set.
    knob.setFilmstrip (juce::Image(), 51);
    OrvaltMidLowFreqKnob frequencyKnob ("frequencyKnob_");
    OrvaltImage image ("image_");
    // A proportion is set so that a frame would be chosen if there were anything to show.
    image.setProportion (1.0f);
    OrvaltHorizontalSlider slider ("slider_");
    OrvaltVerticalSwitch sw ("switch_");
    sw.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0); // its owner's job
    sw.setImage (juce::Image());

    for (juce::Component* control : { static_cast<juce::Component*> (&knob), static_cast<juce::Component*> (&frequencyKnob),
                                      static_cast<juce::Component*> (&image), static_cast<juce::Component*> (&slider),
                                      static_cast<juce::Component*> (&sw) })
    {
        control->setBounds (0, 0, 40, 40);
        // Sliders are moved to their maximum so any drawing would land at the end of travel; the
        // image is not a Slider and keeps its proportion.
        if (auto* asSlider = dynamic_cast<juce::Slider*> (control))
            asSlider->setValue (1.0, juce::dontSendNotification);
        EXPECT_TRUE (isBlank (paintOf (*control))) << control->getName();
    }
}
