#pragma once

// The test's side of the audio: a source client that plays a one-second loop into the
// application's inputs and a sink client that records its outputs, both stamped with the JACK
// frame time, so a recorded sample can be set against the sample played in the same cycle.

#include <atomic>
#include <string>
#include <vector>

struct _jack_client;
struct _jack_port;

namespace standalone_test
{
    class JackLoopClient
    {
    public:
        static constexpr int channels = 2;

        // loop: the samples played, over and over, both channels alike; the sample at frame f is
        // loop[f % size].
        JackLoopClient (const std::string& serverName, std::vector<float> loop, int recordCapacity);
        ~JackLoopClient();

        JackLoopClient (const JackLoopClient&) = delete;
        JackLoopClient& operator= (const JackLoopClient&) = delete;

        bool opened() const noexcept { return source != nullptr && sink != nullptr; }

        // Feeds the ports of a client named appClient ("in_1", "in_2") and listens to its
        // outputs ("out_1", "out_2").
        bool connectTo (const std::string& appClient);

        // Records capacity samples per channel from the next cycle on; false when they did not
        // arrive within the time given.
        bool record (int timeoutMilliseconds);

        const std::vector<float>& recorded (int channel) const { return recording[static_cast<size_t> (channel)]; }
        // The sample that was played at the frame of recorded sample k.
        float playedAt (int k) const;

    private:
        static int playCallback (unsigned int frames, void* self);
        static int recordCallback (unsigned int frames, void* self);

        const std::vector<float> loop;
        _jack_client* source = nullptr;
        _jack_client* sink = nullptr;
        _jack_port* outputs[channels] {};
        _jack_port* inputs[channels] {};

        std::vector<std::vector<float>> recording;
        std::atomic<bool> armed { false };
        std::atomic<int> recordedCount { 0 };
        std::atomic<unsigned int> firstRecordedFrame { 0 };
    };
}
