#pragma once

// A settings file of the application's own form in a fresh temporary folder, reopened from disk
// on request, so a test sees only what was written.

#include "ScratchFolder.h"

#include "standalone/StandaloneSettings.h"

#include <memory>

namespace standalone_test
{
    class SettingsFixture
    {
    public:
        SettingsFixture() { reopen(); }
        ~SettingsFixture() { settings.reset(); }   // written before its folder goes

        juce::PropertiesFile* get() { return settings.get(); }

        // Drops the object in memory (writing what is unsaved, as the application does) and
        // reads the file again.
        juce::PropertiesFile* reopen()
        {
            settings.reset();
            settings = std::make_unique<juce::PropertiesFile> (file(), StandaloneSettings::options ("VaskirinBassAmp"));
            return settings.get();
        }

        juce::File file() const { return scratch.folder.getChildFile ("VaskirinBassAmp.settings"); }

    private:
        ScratchFolder scratch { "standalone-settings" };
        std::unique_ptr<juce::PropertiesFile> settings;
    };
}
