// The VST wrapper's way to the processor: the framework's factory call marks it as made for VST
// and leaves the next new plug-in's type as it found it.

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>

#include <gtest/gtest.h>

namespace standalone_test
{
    TEST (PluginFactoryTest, ProcessorMadeForTheVstWrapperReportsVstAndTheNextOneUndefined)
    {
        using WrapperType = juce::AudioProcessor::WrapperType;
        const auto loadedAsBefore = juce::PluginHostType::jucePlugInClientCurrentWrapperType;

        const auto processor = juce::createPluginFilterOfType (WrapperType::wrapperType_VST);
        ASSERT_NE (dynamic_cast<VaskirinBassAmpAudioProcessor*> (processor.get()), nullptr);
        EXPECT_EQ (processor->wrapperType, WrapperType::wrapperType_VST);

        VaskirinBassAmpAudioProcessor next;
        EXPECT_EQ (next.wrapperType, WrapperType::wrapperType_Undefined);

        juce::PluginHostType::jucePlugInClientCurrentWrapperType = loadedAsBefore;
    }
}
