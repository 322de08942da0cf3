// The audio host on a device of the test's own: channel arrangements, no device at all, the
// settings kept between runs and shutting down while the device runs blocks.

#include "FakeAudioDevice.h"
#include "SettingsFixture.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "standalone/FilterStateText.h"
#include "standalone/StandaloneAudioHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace standalone_test
{
    namespace
    {
        using P = ParameterIndex;
        using Device = FakeAudioDeviceType::Device;

        // With the default argument the fake type offers a Device with its default channel counts.
        // Passing nullopt is what the no-device test does, after which the host has no current
        // device.
        std::unique_ptr<juce::AudioIODeviceType> deviceType (std::optional<Device> device = Device {})
        {
            return std::make_unique<FakeAudioDeviceType> (device);
        }

        // The reference dynamic_cast throws std::bad_cast if the host holds another kind of
        // processor, so a test stops instead of using a wrong object.
        VaskirinBassAmpAudioProcessor& processorOf (StandaloneAudioHost& host)
        {
            return dynamic_cast<VaskirinBassAmpAudioProcessor&> (*host.getProcessor());
        }

        // Gives nullptr both when no device is open and when the open one is not the fake, which
        // is why callers check it with ASSERT_NE before use.
        FakeAudioDevice* deviceOf (StandaloneAudioHost& host)
        {
            return dynamic_cast<FakeAudioDevice*> (host.getDeviceManager().getCurrentAudioDevice());
        }

        juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            return state;
        }

        // The state of a freshly built processor, the reference for what a host must keep or
        // restore when nothing valid was saved.
        juce::MemoryBlock factoryState()
        {
            VaskirinBassAmpAudioProcessor fresh;
            return stateOf (fresh);
        }

        // Root mean square of the samples. An empty vector would give 0/0, a NaN, so callers pass
        // only the collected blocks.
        double rms (const std::vector<float>& x)
        {
            double sum = 0.0;
            for (float v : x)
                sum += static_cast<double> (v) * v;
            return std::sqrt (sum / static_cast<double> (x.size()));
        }
    }

    //==============================================================================
    struct Arrangement { int inputs; int outputs; };

    // Parameterised over Arrangement so each layout in the instantiation below becomes its own
    // named test.
    class ChannelArrangementTest : public ::testing::TestWithParam<Arrangement> {};

    // The player reshapes the processor to the device; every arrangement the device selector
    // allows processes a bass tone into a finite, changed signal on every output.
    TEST_P (ChannelArrangementTest, ProcessorTakesTheDevicesChannelsAndProcessesEveryBlock)
    {
        const auto [inputs, outputs] = GetParam();
        // No settings file is given, so the fake device type alone decides what device opens.
        StandaloneAudioHost host (nullptr, deviceType (Device { inputs, outputs }));
        auto* device = deviceOf (host);
        ASSERT_NE (device, nullptr);
        // Once the host is built, the processor's total channel counts must already match the
        // device's.
        EXPECT_EQ (host.getProcessor()->getTotalNumInputChannels(), inputs);
        EXPECT_EQ (host.getProcessor()->getTotalNumOutputChannels(), outputs);

        constexpr int blocks = 200;   // about a second, past every start-up ramp
        constexpr int measured = 40;
        // One dry vector per input and one wet vector per output, filled only with the measured
        // blocks.
        std::vector<std::vector<float>> dry (static_cast<size_t> (inputs)), wet (static_cast<size_t> (outputs));
        for (int b = 0; b < blocks; ++b)
        {
            std::vector<float> tone (FakeAudioDevice::blockSize);
            // A 110 Hz sine at amplitude 0.25. The phase uses the absolute sample index b *
            // blockSize + i, so the tone runs on without a jump at block edges.
            for (int i = 0; i < FakeAudioDevice::blockSize; ++i)
                tone[static_cast<size_t> (i)] = 0.25f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * (b * FakeAudioDevice::blockSize + i) / FakeAudioDevice::sampleRate));
            // Every input channel gets the same tone, and runBlock returns one vector per output
            // channel.
            const auto out = device->runBlock (std::vector<std::vector<float>> (static_cast<size_t> (inputs), tone));
            ASSERT_EQ (out.size(), static_cast<size_t> (outputs));
            // With 200 blocks and 40 measured, blocks 0 to 159 are run but not kept, which leaves
            // start-up ramps out of the measurement.
            if (b < blocks - measured)
                continue;
            for (auto& channel : dry)
                channel.insert (channel.end(), tone.begin(), tone.end());
            for (size_t c = 0; c < out.size(); ++c)
                wet[c].insert (wet[c].end(), out[c].begin(), out[c].end());
        }

        for (size_t c = 0; c < wet.size(); ++c)
        {
            for (float v : wet[c])
                ASSERT_TRUE (std::isfinite (v)) << "output " << c;
            // With no inputs the processor has only silence to work on, so every output must stay
            // under 0.01 RMS.
            if (inputs == 0)
            {
                EXPECT_LT (rms (wet[c]), 0.01) << "output " << c << ": silence in, silence out";
                continue;
            }
            EXPECT_GT (rms (wet[c]), 0.01) << "output " << c;
            double largestChange = 0.0;
            for (size_t k = 0; k < wet[c].size(); ++k)
                largestChange = std::max (largestChange, std::abs (static_cast<double> (wet[c][k]) - dry[0][k]));
            EXPECT_GT (largestChange, 0.01) << "output " << c << " is the dry input";
        }
    }

    // Names each instance from its arrangement, for example 2in1out, so a failure shows the
    // layout.
    INSTANTIATE_TEST_SUITE_P (Devices, ChannelArrangementTest,
                              ::testing::Values (Arrangement { 0, 1 }, Arrangement { 0, 2 }, Arrangement { 1, 1 },
                                                 Arrangement { 1, 2 }, Arrangement { 2, 1 }, Arrangement { 2, 2 }),
                              [] (const auto& arrangement) { return std::to_string (arrangement.param.inputs) + "in" + std::to_string (arrangement.param.outputs) + "out"; });

    //==============================================================================
    TEST (StandaloneAudioHostTest, WithoutAnyDeviceTheHostStillRunsAndSavesItsKeys)
    {
        SettingsFixture settings;
        {
            // The inner scope ends the host before the file is reread, so only what reached the
            // file is checked.
            StandaloneAudioHost host (settings.get(), deviceType (std::nullopt));
            EXPECT_EQ (host.getDeviceManager().getCurrentAudioDevice(), nullptr);
            ASSERT_NE (host.getProcessor(), nullptr);
        }
        auto* reread = settings.reopen();
        // The device state key is written even though no device was ever open.
        EXPECT_TRUE (reread->containsKey (StandaloneSettings::audioDeviceStateKey));
        juce::MemoryBlock saved;
        // The saved state decodes and equals a fresh processor's, so a host that had no device
        // changed nothing in it.
        ASSERT_TRUE (FilterStateText::decode (reread->getValue (StandaloneSettings::filterStateKey), saved));
        EXPECT_EQ (saved, factoryState());
    }

    namespace
    {
        // Builds a setup element in the form the device manager reads, naming the fake type and
        // the given device for both input and output.
        juce::XmlElement deviceSetup (const juce::String& deviceName)
        {
            juce::XmlElement setup ("DEVICESETUP");
            setup.setAttribute ("deviceType", FakeAudioDeviceType::typeName);
            setup.setAttribute ("audioOutputDeviceName", deviceName);
            setup.setAttribute ("audioInputDeviceName", deviceName);
            return setup;
        }
    }

    TEST (StandaloneAudioHostTest, ProcessorStateComesBackAtTheNextStart)
    {
        SettingsFixture settings;
        {
            StandaloneAudioHost host (settings.get(), deviceType());
            auto& processor = processorOf (host);
            // Each value is read back below under the same active channel it was set under:
            // gateThr under channel 1, and outputVol and ampType under channel 0.
            processor.setCurrentProgram (3);
            processor.setParameter (P::outputVol, 0.25f);
            processor.setParameter (P::ampType, 1.0f);
            processor.setActiveChannel (1);
            processor.setParameter (P::gateThr, 0.75f);
        }

        // Reopening the settings makes the second host see only what the first one wrote to disk.
        StandaloneAudioHost host (settings.reopen(), deviceType());
        auto& processor = processorOf (host);
        EXPECT_EQ (processor.getCurrentProgram(), 3);
        EXPECT_EQ (processor.getActiveChannel(), 1);
        EXPECT_NEAR (processor.getParameter (P::gateThr), 0.75f, 1e-5f);
        // Switches back to channel 0 before reading the two values that were set while channel 0
        // was active.
        processor.setActiveChannel (0);
        EXPECT_NEAR (processor.getParameter (P::outputVol), 0.25f, 1e-5f);
        EXPECT_EQ (processor.getParameter (P::ampType), 1.0f);
    }

    // The device manager keeps the last setup chosen explicitly (a saved one, or one made in the
    // dialog), completed with what the device runs at.
    TEST (StandaloneAudioHostTest, ChosenDeviceSetupIsKeptWithWhatTheDeviceRunsAt)
    {
        SettingsFixture settings;
        // The setup is stored before any host exists, so the host starts from an explicitly chosen
        // setup.
        const auto chosen = deviceSetup (FakeAudioDeviceType::deviceName);
        settings.get()->setValue (StandaloneSettings::audioDeviceStateKey, &chosen);
        {
            StandaloneAudioHost host (settings.get(), deviceType());
            ASSERT_NE (deviceOf (host), nullptr);
        }

        // getXmlValue gives nullptr when the key is missing or does not parse as XML.
        const auto saved = settings.reopen()->getXmlValue (StandaloneSettings::audioDeviceStateKey);
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getStringAttribute ("deviceType"), FakeAudioDeviceType::typeName);
        EXPECT_EQ (saved->getStringAttribute ("audioOutputDeviceName"), FakeAudioDeviceType::deviceName);
        // The chosen setup had no audioDeviceRate, so finding the fake's sample rate here shows
        // the saved setup was completed from the running device.
        EXPECT_EQ (saved->getDoubleAttribute ("audioDeviceRate"), FakeAudioDevice::sampleRate);
    }

    TEST (StandaloneAudioHostTest, SavedDeviceThatIsGoneFallsBackToTheDefaultDevice)
    {
        SettingsFixture settings;
        // A device name the fake type does not offer.
        const auto gone = deviceSetup ("Unplugged Interface");
        settings.get()->setValue (StandaloneSettings::audioDeviceStateKey, &gone);

        StandaloneAudioHost host (settings.get(), deviceType());
        auto* device = deviceOf (host);
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->getName(), FakeAudioDeviceType::deviceName);
    }

    // A saved state that is not one leaves the factory programs; what decodes goes through the
    // processor's own checked reader.
    TEST (StandaloneAudioHostTest, FilterStateThatIsNotAStateLeavesTheFactoryPrograms)
    {
        // 300 random bytes from a fixed seed, so every run feeds the same noise.
        juce::MemoryBlock noise (300);
        juce::Random random (7);
        for (size_t i = 0; i < noise.getSize(); ++i)
            noise[i] = static_cast<char> (random.nextInt (256));
        juce::MemoryBlock otherDocument;
        // A well-formed binary XML block whose root is not the processor's, so the refusal has to
        // come from the processor's own reader.
        juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("somethingElse"), otherDocument);

        // The first four are refused by the text decoder (no count, a sign, a huge count, an empty
        // block); the last two decode to bytes that are not a state.
        const juce::String texts[] = {
            "not base64 at all",
            "-4.AAAA",
            "99999999999.AAAA",
            "0.",
            FilterStateText::encode (noise),
            FilterStateText::encode (otherDocument),
        };
        const auto factory = factoryState();
        for (const auto& text : texts)
        {
            // A fresh settings file for each text, so no earlier host's saving carries into the
            // next case.
            SettingsFixture settings;
            settings.get()->setValue (StandaloneSettings::filterStateKey, text);
            StandaloneAudioHost host (settings.get(), deviceType());
            EXPECT_EQ (stateOf (*host.getProcessor()), factory) << text;
        }
    }

    // The type of the next new plug-in becomes Standalone only after the host's processor is
    // built: that one keeps the type set before it, the next one on this thread is Standalone.
    TEST (StandaloneAudioHostTest, ProcessorKeepsTheTypeSetBeforeItAndTheNextOneIsStandalone)
    {
        using WrapperType = juce::AudioProcessor::WrapperType;
        // Resets the type first, so the result does not hang on what an earlier test left set.
        juce::AudioProcessor::setTypeOfNextNewPlugin (WrapperType::wrapperType_Undefined);
        {
            StandaloneAudioHost host (nullptr, deviceType());
            EXPECT_EQ (host.getProcessor()->wrapperType, WrapperType::wrapperType_Undefined);
            // While the host lives, the framework reports plug-ins as loaded Standalone, even
            // though this processor itself was made as Undefined.
            EXPECT_EQ (juce::PluginHostType::getPluginLoadedAs(), WrapperType::wrapperType_Standalone);
        }
        VaskirinBassAmpAudioProcessor next;
        EXPECT_EQ (next.wrapperType, WrapperType::wrapperType_Standalone);

        // Restores both globals to Undefined so later tests in this process start from the same
        // point.
        juce::AudioProcessor::setTypeOfNextNewPlugin (WrapperType::wrapperType_Undefined);
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = WrapperType::wrapperType_Undefined;
    }

    // The processor leaves the player under the player's lock before it is deleted, so a device
    // that keeps running blocks on its own thread never reaches a deleted processor.
    TEST (StandaloneAudioHostTest, ShuttingDownWhileTheDeviceRunsBlocksIsSafe)
    {
        // Ten rounds of building and tearing down, since a race at shutdown would show only now
        // and then.
        for (int run = 0; run < 10; ++run)
        {
            SettingsFixture settings;
            StandaloneAudioHost host (settings.get(), deviceType (Device { 2, 2, true }));
            auto* device = deviceOf (host);
            ASSERT_NE (device, nullptr);
            // Waits, 1 ms at a time, until the device has run at least four blocks, so the host is
            // destroyed at scope end while blocks are running.
            while (device->blocksRun() < 4)
                juce::Thread::sleep (1);
        }
    }

    //==============================================================================
    // The kinds of audio device the application offers, as the framework is built here: ALSA
    // and JACK on Linux; WASAPI in its three modes and DirectSound on Windows, and no ASIO (it
    // needs the vendor's SDK, which is not used).
    TEST (StandaloneAudioHostTest, OffersThePlatformsDeviceKinds)
    {
        // A fresh device manager with no device opened. getAvailableDeviceTypes creates the types
        // the framework was built with.
        juce::AudioDeviceManager devices;
        juce::StringArray kinds;
        for (auto* type : devices.getAvailableDeviceTypes())
            kinds.add (type->getTypeName());
       #if defined(_WIN32)
        const juce::StringArray expected { "Windows Audio", "Windows Audio (Exclusive Mode)", "Windows Audio (Low Latency Mode)", "DirectSound" };
       #else
        const juce::StringArray expected { "ALSA", "JACK" };
       #endif
        // StringArray equality compares element by element, so both the names and their order must
        // match.
        EXPECT_EQ (kinds, expected) << kinds.joinIntoString (", ");
    }
}
