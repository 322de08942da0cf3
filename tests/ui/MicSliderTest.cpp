// The microphone position pad: where the icon and its picture go for an axis and distance
// (read back from a coded picture), the hit rectangle with both edges, dragging with clamping,
// the value grid, double-click, and the slider notifications that carry the moves.

#include "ControlTestSupport.h"

#include "ui/OrvaltMicSlider.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace control_test;

namespace
{
constexpr int codedFrameHeight = 40;

// A 370-pixel-wide, 33-frame picture whose every pixel tells where it comes from: red = 7 x
// frame, green and blue the column and row within the frame.
juce::Image codedPicture()
{
    juce::Image picture (juce::Image::ARGB, 370, 33 * codedFrameHeight, true);
    for (int frame = 0; frame < 33; ++frame)
        for (int y = 0; y < codedFrameHeight; ++y)
            for (int x = 0; x < 370; ++x)
                picture.setPixelAt (x, frame * codedFrameHeight + y,
                                    juce::Colour (static_cast<juce::uint8> (7 * frame), static_cast<juce::uint8> (x & 255),
                                                  static_cast<juce::uint8> ((x >> 8) + 2 * y), static_cast<juce::uint8> (255)));
    return picture;
}

struct Placement
{
    int frame = -1;
    int x = 0; // where the picture's left edge was drawn
    int y = 0; // and its top edge
};

// Decodes the painted pixel at (px, py) back to the frame and the picture's place.
Placement placementAt (const juce::Image& painted, int px, int py)
{
    const auto c = painted.getPixelAt (px, py);
    if (c.getAlpha() == 0)
        return {};
    const int column = c.getGreen() + 256 * (c.getBlue() & 1);
    return { c.getRed() / 7, px - column, py - c.getBlue() / 2 };
}

struct PadFixture : ::testing::Test
{
    OrvaltMicSlider pad { "micRight_" };

    // As the editor places a pad: picture, bounds, icon size, origin.
    void place (int originX, bool rightAligned)
    {
        pad.setMicImage (codedPicture(), rightAligned);
        pad.setBounds (0, 0, 395, 270);
        pad.setIconSize();
        pad.setIconOrigin (originX);
        pad.setVisible (true);
    }

    void press (juce::Point<int> at) { asComponent().mouseDown (mouseEvent (pad, { at })); }
    void drag (juce::Point<int> to, juce::Point<int> from)
    {
        asComponent().mouseDrag (mouseEvent (pad, { to, juce::ModifierKeys::leftButtonModifier, 1, true, from }));
    }
    void release (juce::Point<int> at) { asComponent().mouseUp (mouseEvent (pad, { at, juce::ModifierKeys() })); }
    void doubleClick (juce::Point<int> at) { asComponent().mouseDoubleClick (mouseEvent (pad, { at, juce::ModifierKeys::leftButtonModifier, 2 })); }

    juce::Component& asComponent() { return pad; }
};

struct SliderListener final : juce::Slider::Listener
{
    explicit SliderListener (OrvaltMicSlider& watched) : pad (watched) { pad.addListener (this); }
    ~SliderListener() override { pad.removeListener (this); }

    void sliderValueChanged (juce::Slider*) override
    {
        ++calls;
        axis = pad.getAxis();
        distance = pad.getDistance();
    }

    OrvaltMicSlider& pad;
    int calls = 0;
    float axis = -1.0f, distance = -1.0f;
};
} // namespace

TEST_F (PadFixture, PlacesTheIconByCeilingAndShowsTheDistanceAsAFrame)
{
    struct Case
    {
        int originX;
        bool rightAligned;
        float axis, distance;
        int iconX, iconY, frame;
    };
    const Case cases[] = {
        { 0, false, 0.5f, 0.25f, 113, 30, 8 },      // ceil of 112.5 and 30, ceil of 32 x 0.25
        { 0, false, 0.0f, 0.0f, 0, 0, 0 },
        { 0, false, 0.00001f, 0.00001f, 1, 1, 1 },  // anything above 0 moves a pixel and a frame
        { 0, false, 1.0f, 1.0f, 225, 120, 32 },
        { 20, false, 0.2f, 0.5f, 65, 60, 16 },
        { 10, true, 0.0f, 0.1f, 10, 12, 4 },        // left pad: the picture starts 220 pixels left of the icon
        { 0, true, 1.0f, 0.0f, 225, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("origin ") + juce::String (c.originX) + (c.rightAligned ? " right-aligned" : "")
                      + " axis " + juce::String (c.axis) + " distance " + juce::String (c.distance));
        place (c.originX, c.rightAligned);
        pad.setAxis (c.axis);
        pad.setDistance (c.distance);
        const auto painted = paintOf (pad);

        // The picture hangs from the origin's row whatever the distance; only its frame changes.
        const int pictureX = c.rightAligned ? c.iconX + 150 - 370 : c.iconX;
        const auto placement = placementAt (painted, juce::jmax (pictureX, 0) + 5, 5);
        EXPECT_EQ (placement.frame, c.frame);
        EXPECT_EQ (placement.x, pictureX);
        EXPECT_EQ (placement.y, 0);
        EXPECT_EQ (painted.getPixelAt (juce::jmax (pictureX, 0) + 5, codedFrameHeight).getAlpha(), 0) << "one frame only";

        // The icon is grabbed inside (iconX .. iconX + 150, iconY .. iconY + 150), both edges
        // included. A grab dragged by (45, 30) less the icon's offset from the origin puts the
        // icon at axis 0.2, distance 0.25; a press that misses leaves the values alone.
        const struct
        {
            int dx, dy;
            bool hits;
        } presses[] = { { 0, 0, true }, { 150, 150, true }, { 151, 0, false }, { 0, 151, false }, { -1, 0, false }, { 0, -1, false } };
        for (const auto& p : presses)
        {
            pad.setAxis (c.axis);
            pad.setDistance (c.distance);
            const juce::Point<int> at { c.iconX + p.dx, c.iconY + p.dy };
            press (at);
            drag (at + juce::Point<int> (45 - (c.iconX - c.originX), 30 - c.iconY), at);
            release (at);
            const bool moved = pad.getAxis() == OrvaltMicSlider::quantize (45.0f / 225.0f) && pad.getDistance() == 0.25f;
            EXPECT_EQ (moved, p.hits) << "press at offset " << p.dx << ", " << p.dy;
        }
    }
}

TEST_F (PadFixture, DraggingFollowsTheMouseClampsAtTheEndsAndComesBackWithoutAJump)
{
    place (0, false);
    paintOf (pad); // the icon at (0, 0)
    const juce::Point<int> grab { 10, 10 };
    press (grab);

    struct Step
    {
        int dx, dy;
        float axis, distance;
    };
    const Step steps[] = {
        { 45, 30, 0.2f, 0.25f },
        { 1, 1, 0.00445f, 0.00834f },  // 1/225 and 1/120 rounded up to the grid
        { 300, 200, 1.0f, 1.0f },      // past the end: exactly 1
        { 224, 119, 0.99556f, 0.99167f }, // back inside: from the same grab point, no jump
        { -50, -40, 0.0f, 0.0f },
        { 45, 30, 0.2f, 0.25f },
    };
    for (const auto& step : steps)
    {
        drag (grab + juce::Point<int> (step.dx, step.dy), grab);
        EXPECT_NEAR (pad.getAxis(), step.axis, 1e-7) << step.dx;
        EXPECT_NEAR (pad.getDistance(), step.distance, 1e-7) << step.dy;
    }
    drag (grab + juce::Point<int> (300, 200), grab);
    EXPECT_EQ (pad.getAxis(), 1.0f);
    EXPECT_EQ (pad.getDistance(), 1.0f);
    drag (grab + juce::Point<int> (-300, -200), grab);
    EXPECT_EQ (pad.getAxis(), 0.0f);
    EXPECT_EQ (pad.getDistance(), 0.0f);
    release (grab);
}

TEST_F (PadFixture, ADragThatDidNotGrabTheIconMovesNothingButStillTells)
{
    place (0, false);
    pad.setAxis (0.5f);
    paintOf (pad);
    SliderListener listener (pad);
    press ({ 300, 200 }); // the first event: draws 0.0, the slider's own value
    deliverPendingMessages();
    drag ({ 100, 50 }, { 300, 200 });
    EXPECT_EQ (pad.getAxis(), 0.5f);
    EXPECT_EQ (pad.getDistance(), 0.0f);
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (listener.axis, 0.5f);
}

TEST (OrvaltMicSlider, ValuesGoUpToTheNextHundredThousandth)
{
    // In single precision: 0.8f lies above 0.8 but its product with 100000 rounds to 80000 and
    // stays, where double precision would go up to 0.80001; 0.6f's rounds up past 60000.
    const std::pair<float, float> cases[] = {
        { 0.123456f, 0.12346f }, { 0.123451f, 0.12346f }, { 0.0f, 0.0f }, { 0.000001f, 0.00001f },
        { 0.5f, 0.5f }, { 1.0f, 1.0f }, { 0.8f, 0.8f }, { 0.2f, 0.2f }, { 0.6f, 0.60001f },
    };
    OrvaltMicSlider pad ("micLeft_");
    for (const auto& [given, stored] : cases)
    {
        pad.setAxis (given);
        pad.setDistance (given);
        EXPECT_NEAR (pad.getAxis(), stored, 1e-7) << given; // a few ulps, far below the 1e-5 grid
        EXPECT_EQ (pad.getDistance(), pad.getAxis());
    }
}

TEST_F (PadFixture, DoubleClickOnTheIconReturnsToTheMiddleAtTheGrille)
{
    place (0, false);
    pad.setAxis (0.8f);
    pad.setDistance (0.6f);
    const float axis = pad.getAxis(), distance = pad.getDistance();
    paintOf (pad); // icon at (180, 73)
    SliderListener listener (pad);
    press ({ 170, 60 });  // the first event: draws 0.0, the slider's own value
    deliverPendingMessages();

    doubleClick ({ 170, 60 }); // beside the icon
    deliverPendingMessages();
    EXPECT_EQ (pad.getAxis(), axis);
    EXPECT_EQ (pad.getDistance(), distance);
    EXPECT_EQ (listener.calls, 0);

    doubleClick ({ 200, 100 });
    EXPECT_EQ (pad.getAxis(), 0.5f);
    EXPECT_EQ (pad.getDistance(), 0.0f);
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (listener.axis, 0.5f);
}

TEST_F (PadFixture, EveryMouseActionNotifiesLaterWithTheGeneratorsNextNumber)
{
    place (0, false);
    paintOf (pad);
    SliderListener listener (pad);

    // The framework's generator from seed 0: seed := seed x 25214903917 + 11 mod 2^48, the
    // number is (seed >> 16) / 2^32 read as unsigned.
    std::uint64_t seed = 0;
    auto nextNumber = [&seed] {
        seed = (seed * 25214903917ull + 11ull) & ((1ull << 48) - 1);
        return static_cast<float> (static_cast<std::uint32_t> (seed >> 16)) / 4294967296.0f;
    };

    // The first number is 0.0, the slider's initial value: that event tells nobody.
    press ({ 20, 20 });
    EXPECT_EQ (pad.getValue(), 0.0);
    EXPECT_EQ (nextNumber(), 0.0f);
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 0);

    // Each later event tells once, on a later turn of the message loop.
    drag ({ 65, 50 }, { 20, 20 });
    EXPECT_FLOAT_EQ (static_cast<float> (pad.getValue()), nextNumber());
    EXPECT_EQ (listener.calls, 0) << "not before the message loop runs";
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 1);
    EXPECT_FLOAT_EQ (listener.axis, 0.2f);
    EXPECT_FLOAT_EQ (listener.distance, 0.25f);

    // A press beside the icon moves nothing but still tells.
    release ({ 65, 50 });
    press ({ 390, 260 });
    EXPECT_FLOAT_EQ (static_cast<float> (pad.getValue()), nextNumber());
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 2);

    // Quick moves before the loop runs arrive as one notification with the latest position.
    paintOf (pad); // the icon follows to (45, 30)
    press ({ 55, 40 });
    for (int x = 56; x <= 60; ++x)
        drag ({ x, 40 }, { 55, 40 });
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 3);
    EXPECT_FLOAT_EQ (listener.axis, OrvaltMicSlider::quantize (50.0f / 225.0f));

    // Showing a value tells nobody.
    pad.setAxis (0.7f);
    pad.setDistance (0.1f);
    deliverPendingMessages();
    EXPECT_EQ (listener.calls, 3);
}

TEST_F (PadFixture, TheWheelChangesOnlyTheSliderValueAndTheListenerHearsTheSamePosition)
{
    place (0, false);
    pad.setAxis (0.3f);
    pad.setDistance (0.4f);
    const float axis = pad.getAxis(), distance = pad.getDistance();
    SliderListener listener (pad);
    const double before = pad.getValue();
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    asComponent().mouseWheelMove (mouseEvent (pad, { { 50, 50 }, juce::ModifierKeys() }), wheel);
    deliverPendingMessages();
    EXPECT_NE (pad.getValue(), before);
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (listener.axis, axis);
    EXPECT_EQ (listener.distance, distance);
}

TEST_F (PadFixture, WithoutAPictureNothingIsDrawnButTheIconStillMoves)
{
    place (0, false);
    paintOf (pad);              // hit rectangle at (0, 0)
    pad.setMicImage (juce::Image(), false);
    pad.setAxis (0.5f);         // would move the icon if it painted
    EXPECT_TRUE (isBlank (paintOf (pad)));
    press ({ 5, 5 });
    drag ({ 50, 35 }, { 5, 5 });
    EXPECT_FLOAT_EQ (pad.getAxis(), 0.2f);
    EXPECT_FLOAT_EQ (pad.getDistance(), 0.25f);
}

TEST (OrvaltMicSlider, ADragBeforeTheTravelIsSetGivesFiniteValues)
{
    // Without setIconOrigin the travel is 0: a drag divides 0 by 0 or x by 0, and what a
    // listener then reads must still be a position in 0 to 1.
    OrvaltMicSlider pad ("micLeft_");
    pad.setIconSize();
    juce::Component& component = pad;
    component.mouseDown (mouseEvent (pad, { { 5, 5 } }));
    for (const juce::Point<int> to : { juce::Point<int> (5, 5), juce::Point<int> (50, 60), juce::Point<int> (0, 0) })
    {
        component.mouseDrag (mouseEvent (pad, { to, juce::ModifierKeys::leftButtonModifier, 1, true, { 5, 5 } }));
        EXPECT_TRUE (pad.getAxis() >= 0.0f && pad.getAxis() <= 1.0f) << to.x;
        EXPECT_TRUE (pad.getDistance() >= 0.0f && pad.getDistance() <= 1.0f) << to.y;
    }
}
