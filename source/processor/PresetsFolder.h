#pragma once

#include <juce_core/juce_core.h>

// The folder of the user's preset files, "Orvalt/Presets/VaskirinBassAmp" in the user's
// documents folder, built with the framework's file paths. Preset names stored in the programs
// are paths relative to it ("Classic Jbass.ovbp", "Slap\Bright.ovbp"). The base folder is a
// parameter so that tests can work in a folder of their own. Message thread (file system).
class PresetsFolder final
{
public:
    static constexpr const char* factoryPresetName = "Classic Jbass.ovbp";
    static constexpr const char* folderName = "VaskirinBassAmp";

    // The presets folder below a documents folder, and below the user's own.
    static juce::File locationIn (const juce::File& documentsFolder);
    static juce::File location();

    // Creates the folder with any missing parents when it is not a folder yet; whether it is
    // one afterwards.
    static bool ensure (const juce::File& folder);

    // A program's name from its preset name: the last path component without its extension,
    // whichever separator ('/' or '\') the name uses, a trailing separator dropped; an empty
    // name gives the presets folder's own name. No file system access (any thread).
    static juce::String programName (const juce::String& presetName);

    PresetsFolder() = delete;
};

// Creates the user's presets folder when it is missing, before a preset is saved. A folder
// that cannot be created is not reported; the save browser shows what exists.
void ensurePresetsFolder();
