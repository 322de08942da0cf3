/*
 * Draws a 0-to-1 linear slider as its unscaled thumb image alone, placed from the value at each
 * paint; the framework slider handles the mouse.
 */
#include "ui/OrvaltHorizontalSlider.h"

#include <cmath>

OrvaltHorizontalSlider::OrvaltHorizontalSlider (const juce::String& name) : juce::Slider (name)
{
    setSliderStyle (LinearHorizontal);
    setTextBoxStyle (NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.00001);
}

OrvaltHorizontalSlider::~OrvaltHorizontalSlider() = default;

void OrvaltHorizontalSlider::setThumbImage (const juce::Image& image)
{
    thumb.setImage (image, 1);
    repaint();
}

void OrvaltHorizontalSlider::paint (juce::Graphics& g)
{
    // For example, width 200, thumb width 20 and value 0.5 give ceil (90) = x 90.
    const int x = static_cast<int> (std::ceil ((getWidth() - thumb.getFrameWidth()) * getValue()));
    thumb.drawFrameAt (g, 0, x, 0);
}
