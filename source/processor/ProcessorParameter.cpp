/*
 * Adapts one processor index to the framework's parameter object. Every call forwards the stored
 * index to the processor or the parameter table, so no value is kept here and host, editor and
 * processor read the same stored values.
 */
#include "processor/ProcessorParameter.h"

#include "processor/ParameterTable.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"

ProcessorParameter::ProcessorParameter (VaskirinBassAmpAudioProcessor& owner, int indexInProcessor)
    : processor (owner), index (indexInProcessor)
{
}

float ProcessorParameter::getValue() const { return processor.getParameter (index); }

void ProcessorParameter::setValue (float newValue) { processor.setParameter (index, newValue); }

float ProcessorParameter::getDefaultValue() const { return processor.getParameterDefaultValue (index); }

juce::String ProcessorParameter::getName (int maximumStringLength) const
{
    return processor.getParameterName (index).substring (0, maximumStringLength);
}

juce::String ProcessorParameter::getLabel() const { return {}; }

juce::String ProcessorParameter::getText (float value, int maximumStringLength) const
{
    // The value is sanitised before it is formatted. The host therefore sees the text of the value
    // the processor would actually store, even when it asks about one outside the parameter's
    // range.
    return juce::String (ParameterTable::displayText (index, ParameterTable::sanitise (index, value)))
        .substring (0, maximumStringLength);
}

float ProcessorParameter::getValueForText (const juce::String& text) const
{
    return ParameterTable::valueForText (index, text.toStdString(), getValue());
}
