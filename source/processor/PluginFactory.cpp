// The factory that the framework's plug-in wrappers call to create the processor.

#include "processor/VaskirinBassAmpAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VaskirinBassAmpAudioProcessor();
}
