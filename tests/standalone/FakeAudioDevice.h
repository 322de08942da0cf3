#pragma once

// A kind of audio device for tests: at most one device, with the channel counts asked for, whose
// blocks the test runs itself on its own thread, or lets a thread of the device run.

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace standalone_test
{
    class FakeAudioDevice final : public juce::AudioIODevice
    {
    public:
        FakeAudioDevice (int inputs, int outputs, bool ownThread);
        ~FakeAudioDevice() override;

        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 256;

        juce::StringArray getOutputChannelNames() override;
        juce::StringArray getInputChannelNames() override;
        juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
        juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
        int getDefaultBufferSize() override { return blockSize; }

        juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                           double rate, int bufferSize) override;
        void close() override;
        bool isOpen() override { return opened; }
        void start (juce::AudioIODeviceCallback* callback) override;
        void stop() override;
        bool isPlaying() override;
        juce::String getLastError() override { return {}; }

        int getCurrentBufferSizeSamples() override { return blockSize; }
        double getCurrentSampleRate() override { return sampleRate; }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
        juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
        int getOutputLatencyInSamples() override { return 0; }
        int getInputLatencyInSamples() override { return 0; }

        // Runs one block through the callback: one vector per active input in, one per active
        // output out (silence when nothing plays).
        std::vector<std::vector<float>> runBlock (const std::vector<std::vector<float>>& inputs);

        int blocksRun() const noexcept { return blocks.load(); }

    private:
        void runLoop();

        const int numInputs, numOutputs;
        const bool runsOwnThread;
        bool opened = false;
        juce::BigInteger activeInputs, activeOutputs;

        // The driver's lock: a block runs under it, and stop takes it to detach the callback.
        juce::CriticalSection callbackLock;
        juce::AudioIODeviceCallback* callback = nullptr;
        std::atomic<int> blocks { 0 };
        std::atomic<bool> threadShouldRun { false };
        std::thread thread;
    };

    // The device kind; with no device at all when asked for.
    class FakeAudioDeviceType final : public juce::AudioIODeviceType
    {
    public:
        struct Device { int inputs = 2; int outputs = 2; bool ownThread = false; };

        // A type offering one device, or none.
        explicit FakeAudioDeviceType (std::optional<Device> device);

        static constexpr const char* typeName = "Fake";
        static constexpr const char* deviceName = "Fake Device";

        void scanForDevices() override {}
        juce::StringArray getDeviceNames (bool wantInputNames) const override;
        int getDefaultDeviceIndex (bool) const override { return 0; }
        int getIndexOfDevice (juce::AudioIODevice* device, bool) const override;
        bool hasSeparateInputsAndOutputs() const override { return false; }
        juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    private:
        std::optional<Device> device;
    };
}
