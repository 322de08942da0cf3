#include "standalone/StandaloneSettings.h"

juce::PropertiesFile::Options StandaloneSettings::options (const juce::String& applicationName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = "settings";
    options.folderName = folderName();
    options.osxLibrarySubFolder = "Preferences";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

// The one platform-specific spot of the application.
juce::String StandaloneSettings::folderName()
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework puts a plain folder name straight into the home folder. Configuration
    // belongs in $XDG_CONFIG_HOME, which only counts when it is an absolute path, else in
    // ~/.config; an absolute folder name makes the framework use it as it stands.
    juce::File configFolder ("~/.config");
    const auto xdgConfigHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (xdgConfigHome.startsWithChar ('/'))
        configFolder = juce::File (xdgConfigHome);
    return configFolder.getChildFile (makerFolder).getFullPathName();
   #else
    // Below the user's application-data folder (Windows) or the library's sub-folder (Mac).
    return makerFolder;
   #endif
}
