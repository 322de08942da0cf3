/*
 * Implements the test device and its device type. The type creates a device only when it was given
 * one and one of the requested names matches. `open` records which requested channels the device
 * has. `start` prepares the callback and then installs it under `callbackLock`; with `ownThread`
 * it also starts a thread that feeds a sine wave into `runBlock` until `stop`. Because each block
 * runs under that lock, `stop` waits for a running block before detaching the callback. The
 * destructor closes the device, and closing stops it.
 */
#include "FakeAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace standalone_test
{
    namespace
    {
        juce::StringArray channelNames (const juce::String& prefix, int count)
        {
            juce::StringArray names;
            for (int i = 1; i <= count; ++i)
                names.add (prefix + juce::String (i));
            return names;
        }

        // Keeps only the requested bits below `available`: a request for channels 0, 1 and 5 on a
        // two-channel device gives 0 and 1.
        juce::BigInteger lowest (const juce::BigInteger& requested, int available)
        {
            juce::BigInteger result;
            for (int i = 0; i < available; ++i)
                result.setBit (i, requested[i]);
            return result;
        }
    }

    FakeAudioDevice::FakeAudioDevice (int inputs, int outputs, bool ownThread)
        : juce::AudioIODevice (FakeAudioDeviceType::deviceName, FakeAudioDeviceType::typeName),
          numInputs (inputs), numOutputs (outputs), runsOwnThread (ownThread)
    {
    }

    FakeAudioDevice::~FakeAudioDevice() { close(); }

    juce::StringArray FakeAudioDevice::getOutputChannelNames() { return channelNames ("out ", numOutputs); }
    juce::StringArray FakeAudioDevice::getInputChannelNames() { return channelNames ("in ", numInputs); }

    juce::String FakeAudioDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                        double, int)
    {
        activeInputs = lowest (inputChannels, numInputs);
        activeOutputs = lowest (outputChannels, numOutputs);
        opened = true;
        return {};
    }

    void FakeAudioDevice::close()
    {
        stop();
        opened = false;
    }

    void FakeAudioDevice::start (juce::AudioIODeviceCallback* newCallback)
    {
        if (newCallback == nullptr)
            return;
        // The callback is prepared before it is installed, and outside the lock, so no block
        // reaches it unprepared.
        newCallback->audioDeviceAboutToStart (this);
        {
            const juce::ScopedLock sl (callbackLock);
            callback = newCallback;
        }
        // A second `start` while the thread runs keeps that thread and only swaps the callback.
        if (runsOwnThread && ! thread.joinable())
        {
            threadShouldRun = true;
            thread = std::thread ([this] { runLoop(); });
        }
    }

    void FakeAudioDevice::stop()
    {
        // Joining first means the device's own thread runs no block after this point. The swap
        // under the lock then waits out any block another thread is running, and
        // `audioDeviceStopped` is called after the lock is released.
        if (thread.joinable())
        {
            threadShouldRun = false;
            thread.join();
        }
        juce::AudioIODeviceCallback* old = nullptr;
        {
            const juce::ScopedLock sl (callbackLock);
            std::swap (old, callback);
        }
        if (old != nullptr)
            old->audioDeviceStopped();
    }

    bool FakeAudioDevice::isPlaying()
    {
        const juce::ScopedLock sl (callbackLock);
        return callback != nullptr;
    }

    std::vector<std::vector<float>> FakeAudioDevice::runBlock (const std::vector<std::vector<float>>& inputs)
    {
        // Channel counts come from the active masks, not the device totals. Missing input vectors
        // stay silent, and longer ones are cut to `blockSize`.
        const int numIn = activeInputs.countNumberOfSetBits();
        const int numOut = activeOutputs.countNumberOfSetBits();
        std::vector<std::vector<float>> in (static_cast<size_t> (numIn), std::vector<float> (blockSize, 0.0f));
        for (size_t c = 0; c < in.size() && c < inputs.size(); ++c)
            std::copy_n (inputs[c].begin(), std::min<size_t> (inputs[c].size(), blockSize), in[c].begin());
        std::vector<std::vector<float>> out (static_cast<size_t> (numOut), std::vector<float> (blockSize, 0.0f));

        std::vector<const float*> inPointers;
        for (auto& channel : in)
            inPointers.push_back (channel.data());
        std::vector<float*> outPointers;
        for (auto& channel : out)
            outPointers.push_back (channel.data());

        // The callback runs with the lock held. `blocks` counts only blocks that reached a
        // callback.
        const juce::ScopedLock sl (callbackLock);
        if (callback != nullptr)
        {
            callback->audioDeviceIOCallbackWithContext (inPointers.data(), numIn, outPointers.data(), numOut,
                                                        blockSize, {});
            ++blocks;
        }
        return out;
    }

    void FakeAudioDevice::runLoop()
    {
        std::vector<std::vector<float>> input (static_cast<size_t> (numInputs), std::vector<float> (blockSize));
        // `k` counts blocks, so the sine's argument, `k * blockSize + i`, carries on across block
        // boundaries.
        for (int k = 0; threadShouldRun; ++k)
        {
            for (auto& channel : input)
                for (int i = 0; i < blockSize; ++i)
                    channel[static_cast<size_t> (i)] = 0.3f * std::sin (0.0144f * static_cast<float> (k * blockSize + i));
            runBlock (input);
        }
    }

    FakeAudioDeviceType::FakeAudioDeviceType (std::optional<Device> onlyDevice)
        : juce::AudioIODeviceType (typeName), device (onlyDevice)
    {
    }

    juce::StringArray FakeAudioDeviceType::getDeviceNames (bool) const
    {
        if (! device.has_value())
            return {};
        return { deviceName };
    }

    int FakeAudioDeviceType::getIndexOfDevice (juce::AudioIODevice* d, bool) const
    {
        // Any non-null device gets index 0 when the type holds a device; its kind is not checked.
        return d != nullptr && device.has_value() ? 0 : -1;
    }

    juce::AudioIODevice* FakeAudioDeviceType::createDevice (const juce::String& outputDeviceName,
                                                            const juce::String& inputDeviceName)
    {
        // A match on either name is enough, so the other name may be empty or different.
        if (! device.has_value() || (outputDeviceName != deviceName && inputDeviceName != deviceName))
            return nullptr;
        return new FakeAudioDevice (device->inputs, device->outputs, device->ownThread);
    }
}
