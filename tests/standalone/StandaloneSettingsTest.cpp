// Where the settings file lives: the framework alone would put the maker's folder straight into
// the home folder on Linux; on Windows it belongs in the user's roaming application data.

#include "standalone/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#if defined(_WIN32)
    #include <windows.h>
#endif

namespace standalone_test
{
#if JUCE_LINUX
    namespace
    {
        // Sets or clears XDG_CONFIG_HOME for one scope.
        class ScopedConfigHome
        {
        public:
            // Keeps the current value, if any, so the destructor can put exactly it back; a
            // nullptr value unsets the variable for the scope.
            explicit ScopedConfigHome (const char* value)
            {
                if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
                    previous = old;
                if (value != nullptr)
                    setenv ("XDG_CONFIG_HOME", value, 1);
                else
                    unsetenv ("XDG_CONFIG_HOME");
            }

            // Restores the kept value, or unsets the variable when it was unset at construction.
            ~ScopedConfigHome()
            {
                if (previous.has_value())
                    setenv ("XDG_CONFIG_HOME", previous->c_str(), 1);
                else
                    unsetenv ("XDG_CONFIG_HOME");
            }

        private:
            std::optional<std::string> previous;
        };
    }

    TEST (StandaloneSettingsTest, FileIsInTheMakersFolderOfTheUsersConfigurationFolder)
    {
        const auto home = juce::File ("~").getFullPathName();
        struct Case { const char* configHome; juce::String expected; };
        // Unset, empty and relative values all fall back to ~/.config; only an absolute path is
        // used as given.
        const Case cases[] = {
            { nullptr, home + "/.config/Orvalt/VaskirinBassAmp.settings" },
            { "/tmp/elsewhere/config", "/tmp/elsewhere/config/Orvalt/VaskirinBassAmp.settings" },
            { "", home + "/.config/Orvalt/VaskirinBassAmp.settings" },
            { "relative/config", home + "/.config/Orvalt/VaskirinBassAmp.settings" },   // ignored: not absolute
        };
        for (const auto& c : cases)
        {
            // Scoped per case, so the variable is restored before the next case and after the
            // test.
            ScopedConfigHome configHome (c.configHome);
            EXPECT_EQ (StandaloneSettings::options ("VaskirinBassAmp").getDefaultFile().getFullPathName(), c.expected)
                << (c.configHome != nullptr ? c.configHome : "(unset)");
        }
    }
#endif

#if defined(_WIN32)
    TEST (StandaloneSettingsTest, FileIsInTheMakersFolderOfTheUsersApplicationData)
    {
        // %APPDATA%, as the system names it to every program.
        wchar_t appData[MAX_PATH] {};
        // Returns the length without the terminating null, or 0 when unset. A value too long for
        // the buffer returns the size needed instead, which the second check refuses.
        const DWORD length = GetEnvironmentVariableW (L"APPDATA", appData, MAX_PATH);
        ASSERT_GT (length, 0u);
        ASSERT_LT (length, static_cast<DWORD> (MAX_PATH));

        const auto file = StandaloneSettings::options ("VaskirinBassAmp").getDefaultFile();
        const auto expected = juce::File (juce::String (appData)).getChildFile ("Orvalt").getChildFile ("VaskirinBassAmp.settings");
        // Compares as files, then by text, the latter also checking the backslash separators and
        // the folder names.
        EXPECT_TRUE (file == expected) << file.getFullPathName() << " is not " << expected.getFullPathName();
        EXPECT_TRUE (file.getFullPathName().endsWith ("\\Orvalt\\VaskirinBassAmp.settings")) << file.getFullPathName();
    }
#endif
}
