// Where the settings file lives: the framework alone would put the maker's folder straight into
// the home folder on Linux.

#include "standalone/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace standalone_test
{
#if JUCE_LINUX
    namespace
    {
        // Sets or clears XDG_CONFIG_HOME for one scope.
        class ScopedConfigHome
        {
        public:
            explicit ScopedConfigHome (const char* value)
            {
                if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
                    previous = old;
                if (value != nullptr)
                    setenv ("XDG_CONFIG_HOME", value, 1);
                else
                    unsetenv ("XDG_CONFIG_HOME");
            }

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
        const Case cases[] = {
            { nullptr, home + "/.config/Orvalt/VaskirinBassAmp.settings" },
            { "/tmp/elsewhere/config", "/tmp/elsewhere/config/Orvalt/VaskirinBassAmp.settings" },
            { "", home + "/.config/Orvalt/VaskirinBassAmp.settings" },
            { "relative/config", home + "/.config/Orvalt/VaskirinBassAmp.settings" },   // ignored: not absolute
        };
        for (const auto& c : cases)
        {
            ScopedConfigHome configHome (c.configHome);
            EXPECT_EQ (StandaloneSettings::options ("VaskirinBassAmp").getDefaultFile().getFullPathName(), c.expected)
                << (c.configHome != nullptr ? c.configHome : "(unset)");
        }
    }
#endif
}
