#pragma once

#include "ui/Filmstrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A display without input (the input meter, the clip LED): one frame of a filmstrip chosen by a
// proportion. Setting the proportion repaints only when the shown frame changes, so the editor's
// timer may set it on every tick. Message thread.
class OrvaltImage final : public juce::Component
{
public:
    explicit OrvaltImage (const juce::String& name);
    ~OrvaltImage() override;

    // frameCount >= 1 for a valid image. Keeps the current frame; the next setProportion corrects it.
    void setImage (const juce::Image& image, int frameCount);
    // proportion 0 to 1 (kept in range by the caller): frame ceil (proportion x (frames - 1)).
    void setProportion (float proportion);

    void paint (juce::Graphics& g) override;

private:
    Filmstrip filmstrip;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaltImage)
};
