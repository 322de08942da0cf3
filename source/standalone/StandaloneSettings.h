#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where and how the standalone application keeps its settings: one XML properties file per
// user, named after the application with the suffix "settings", in the maker's folder of the
// user's application-data folder, and the three keys it holds.
class StandaloneSettings final
{
public:
    static constexpr const char* makerFolder = "Orvalt";

    static constexpr const char* audioDeviceStateKey = "audioDeviceState";
    static constexpr const char* filterStateKey = "filterState";
    static constexpr const char* mainWindowPosKey = "mainWindowPos";

    static juce::PropertiesFile::Options options (const juce::String& applicationName);

    // The folder the settings file lives in, as the framework's folder name option takes it.
    static juce::String folderName();

    StandaloneSettings() = delete;
};
