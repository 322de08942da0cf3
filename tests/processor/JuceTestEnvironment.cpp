// The processor starts a timer and owns parameter objects, both of which need the framework's
// message manager: one exists for the whole test run. Without a DISPLAY the framework would open
// ":0.0", and an X server that another test starts and stops there would end this program with
// it; these tests need no display, so none is opened unless one is named.

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
    class JuceEnvironment final : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            setenv ("DISPLAY", ":no-display", 0);
            initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        }
        void TearDown() override { initialiser.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
    };

    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment);
}
