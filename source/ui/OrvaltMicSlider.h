#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The microphone position pad: the user drags the microphone icon to set its axis (horizontal)
// and distance (vertical) at once, each 0 to 1 on a grid of 0.00001.
//
// It is a slider only to reuse the framework's slider listeners: its own value means nothing.
// Every press, drag step and double-click on the icon sets it to a fresh pseudo-random number
// with an asynchronous notification, so a listener hears of the move on a later turn of the
// message loop (several quick moves may arrive as one) and must read getAxis and getDistance.
// The picture keeps its vertical place: the distance is shown by the frame, while the icon
// rectangle that can be grabbed moves down. The hit rectangle follows the icon when the pad
// paints. Message thread.
class OrvaltMicSlider final : public juce::Slider
{
public:
    explicit OrvaltMicSlider (const juce::String& name);
    ~OrvaltMicSlider() override;

    // A 33-frame picture; rightAligned lines its right edge up with the icon's right edge.
    void setMicImage (const juce::Image& picture, bool rightAligned);

    // Show a value (rounded up to the grid) without telling the listeners.
    void setAxis (float value);
    void setDistance (float value);
    float getAxis() const noexcept { return axis; }
    float getDistance() const noexcept { return distance; }

    // The icon's top-left corner at axis 0 and distance 0 is (x, 0); it travels 225 x 120.
    void setIconOrigin (int x);
    // The grabbable icon is 150 x 150.
    void setIconSize();

    // ceil (v x 100000) x 0.00001 in single precision: v rounded up to the next 0.00001.
    static float quantize (float value) noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    static constexpr int pictureFrames = 33;

    bool hits (juce::Point<int> position) const noexcept;
    void notifyListeners();

    Filmstrip picture;
    bool rightAligned = false;
    float defaultAxis = 0.5f;
    float defaultDistance = 0.0f;
    float axis = 0.0f;
    float distance = 0.0f;
    int dragOffsetX = 0;
    int dragOffsetY = 0;
    int iconX = 0;
    int iconY = 0;
    bool dragging = false;
    juce::Rectangle<int> hitArea;
    int originX = 0;
    int originY = 0;
    int travelWidth = 0;
    int travelHeight = 0;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltMicSlider)
};
