#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VaskirinBassAmpAudioProcessor;

// One of the 59 host parameters. It holds no value of its own: value, name, text and default
// come from the processor, and a write goes to the processor's setParameter.
class ProcessorParameter final : public juce::AudioProcessorParameter
{
public:
    ProcessorParameter (VaskirinBassAmpAudioProcessor& owner, int indexInProcessor);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    VaskirinBassAmpAudioProcessor& processor;
    const int index;
};
