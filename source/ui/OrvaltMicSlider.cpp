#include "ui/OrvaltMicSlider.h"

#include <cmath>

namespace
{
// Mouse positions past the travel end at 0 or 1. A NaN (no travel set yet) goes to 0 as well,
// so only finite positions ever reach a listener.
float clampToUnit (float value) noexcept
{
    if (value > 1.0f)
        return 1.0f;
    return value > 0.0f ? value : 0.0f;
}
} // namespace

OrvaltMicSlider::OrvaltMicSlider (const juce::String& name) : juce::Slider (name), random (0)
{
    setTextBoxStyle (NoTextBox, true, 0, 0);
}

OrvaltMicSlider::~OrvaltMicSlider() = default;

float OrvaltMicSlider::quantize (float value) noexcept
{
    return std::ceil (value * 100000.0f) * 0.00001f;
}

void OrvaltMicSlider::setMicImage (const juce::Image& newPicture, bool shouldBeRightAligned)
{
    picture.setImage (newPicture, pictureFrames);
    rightAligned = shouldBeRightAligned;
    repaint();
}

void OrvaltMicSlider::setAxis (float value)
{
    axis = quantize (value);
    repaint();
}

void OrvaltMicSlider::setDistance (float value)
{
    distance = quantize (value);
    repaint();
}

void OrvaltMicSlider::setIconOrigin (int x)
{
    originX = x;
    originY = 0;
    travelWidth = 225;
    travelHeight = 120;
}

void OrvaltMicSlider::setIconSize()
{
    hitArea.setSize (150, 150);
}

bool OrvaltMicSlider::hits (juce::Point<int> position) const noexcept
{
    // Both edges count: a 150-pixel icon has 151 hittable columns.
    return hitArea.getX() <= position.x && position.x <= hitArea.getRight()
        && hitArea.getY() <= position.y && position.y <= hitArea.getBottom();
}

void OrvaltMicSlider::notifyListeners()
{
    // The number only has to differ from the last one; listeners read the axis and distance.
    setValue (random.nextFloat(), juce::sendNotificationAsync);
}

void OrvaltMicSlider::mouseDown (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    dragging = hits (position);
    if (dragging)
    {
        dragOffsetX = originX - iconX + position.x;
        dragOffsetY = originY - iconY + position.y;
    }
    notifyListeners();
}

void OrvaltMicSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
    {
        // The grab offset stays, so the grabbed point of the icon stays under the mouse inside
        // the travel and a drag back from beyond its end starts from the clamped value.
        const auto position = e.getPosition();
        axis = clampToUnit (quantize (static_cast<float> (position.x - dragOffsetX) / static_cast<float> (travelWidth)));
        distance = clampToUnit (quantize (static_cast<float> (position.y - dragOffsetY) / static_cast<float> (travelHeight)));
    }
    repaint();
    notifyListeners();
}

void OrvaltMicSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! hits (e.getPosition()))
        return;
    axis = quantize (defaultAxis);
    distance = quantize (defaultDistance);
    repaint();
    notifyListeners();
}

void OrvaltMicSlider::paint (juce::Graphics& g)
{
    if (! picture.hasImage())
        return;

    iconX = originX + static_cast<int> (std::ceil (static_cast<float> (travelWidth) * axis));
    iconY = originY + static_cast<int> (std::ceil (static_cast<float> (travelHeight) * distance));
    hitArea.setPosition (iconX, iconY);

    const int drawX = rightAligned ? iconX + hitArea.getWidth() - picture.getFrameWidth() : iconX;
    const int frame = static_cast<int> (std::ceil (static_cast<float> (picture.getFrameCount() - 1) * distance));
    picture.drawFrameAt (g, frame, drawX, originY);
}
