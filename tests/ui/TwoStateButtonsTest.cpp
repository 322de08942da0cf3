// The two image buttons: which frame each shows for its toggle and press state, clicks through
// the framework's mouse handling, and no drawing without an image.

#include "ControlTestSupport.h"

#include "ui/Orvalt2StateButton.h"
#include "ui/Orvalt2StateKickButton.h"

#include <gtest/gtest.h>

using namespace control_test;
using vaskirin::images::ImageId;

namespace
{
// Counts listener callbacks, so the tests can check that each click notifies exactly once and that
// the kick button notifies only on release.
struct ClickCounter final : juce::Button::Listener
{
    int clicks = 0;
    void buttonClicked (juce::Button*) override { ++clicks; }
};

// Builds a button over a two-frame strip, sized to one frame (half the strip's height), so that
// paintOf and shownFrame compare like with like. It is made visible so that it actually paints.
template <typename ButtonType>
std::unique_ptr<ButtonType> makeButton (const juce::Image& strip)
{
    auto button = std::make_unique<ButtonType> ("button_");
    button->setImage (strip);
    button->setBounds (0, 0, strip.getWidth(), strip.getHeight() / 2);
    button->setVisible (true);
    return button;
}

// Through Component, where the framework's handlers are public.
void press (juce::Component& button)
{
    // Presses at (3, 3), well inside the bounds, so the framework sees a press on the button
    // itself.
    button.mouseDown (mouseEvent (button, { { 3, 3 } }));
}

void release (juce::Component& button)
{
    // Releases at the same point as the press, so the framework counts it as a click inside the
    // button.
    button.mouseUp (mouseEvent (button, { { 3, 3 }, juce::ModifierKeys(), 1 }));
}
} // namespace

TEST (TwoStateButton, EachClickFlipsTheStateAndThePicture)
{
    const auto strip = decode (ImageId::gateSwitch);
    // Guards against a vacuous pass: if the two frames had the same pixels, shownFrame could not
    // tell them apart.
    ASSERT_FALSE (samePixels (frameOf (strip, 0, 2), frameOf (strip, 1, 2)));
    auto button = makeButton<Orvalt2StateButton> (strip);
    ClickCounter counter;
    button->addListener (&counter);

    EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), 0);
    for (int click = 1; click <= 3; ++click)
    {
        press (*button);
        // Held down, the picture still follows the toggle state alone.
        EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), (click - 1) % 2);
        release (*button);
        // Click 1 turns the toggle on, click 2 turns it off and click 3 turns it on again, so odd
        // clicks leave it on.
        EXPECT_EQ (button->getToggleState(), click % 2 == 1);
        EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), click % 2);
        EXPECT_EQ (counter.clicks, click);
    }
    button->removeListener (&counter);
}

TEST (TwoStateButton, ShowsATogglePutFromOutside)
{
    const auto strip = decode (ImageId::abSwitch);
    auto button = makeButton<Orvalt2StateButton> (strip);
    // Sets the toggle without notification, as a host or parameter would. The picture must follow
    // the state even though no click happened.
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), 1);
}

TEST (TwoStateKickButton, ShowsThePressedFrameOnlyWhileHeldAndNeverToggles)
{
    const auto strip = decode (ImageId::nextArrow);
    ASSERT_FALSE (samePixels (frameOf (strip, 0, 2), frameOf (strip, 1, 2)));
    auto button = makeButton<Orvalt2StateKickButton> (strip);
    ClickCounter counter;
    button->addListener (&counter);

    for (int click = 1; click <= 2; ++click)
    {
        EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), 0);
        press (*button);
        EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), 1);
        // While held, the count still lags one behind.
        EXPECT_EQ (counter.clicks, click - 1) << "the action waits for the release";
        release (*button);
        EXPECT_EQ (shownFrame (paintOf (*button), strip, 2), 0);
        EXPECT_EQ (counter.clicks, click);
        EXPECT_FALSE (button->getToggleState());
    }
    button->removeListener (&counter);
}

TEST (TwoStateButtons, DrawNothingWithoutAnImage)
{
    Orvalt2StateButton toggle ("toggle_");
    Orvalt2StateKickButton kick ("kick_");
    // The casts give the initializer list a single element type, so both button classes run
    // through the same loop.
    for (juce::Button* button : { static_cast<juce::Button*> (&toggle), static_cast<juce::Button*> (&kick) })
    {
        button->setBounds (0, 0, 20, 20);
        button->setVisible (true);
        button->setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (isBlank (paintOf (*button)));
    }

    // An image taken away again leaves the button blank as well.
    toggle.setImage (decode (ImageId::gateSwitch));
    // Setting an empty image after a real one must clear the picture, not keep the old one.
    toggle.setImage (juce::Image());
    EXPECT_TRUE (isBlank (paintOf (toggle)));
}
