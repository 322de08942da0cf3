/*
 * Opens two JACK clients on a named server. The source's process callback writes the loop into two
 * output ports, and the sink's callback copies two input ports into per-channel buffers allocated
 * up front. record arms the sink and polls the shared atomic count until the buffers fill or time
 * runs out. The sink stamps the frame time of its first recorded cycle, so playedAt can read the
 * loop at the frame played in that cycle.
 */
#include "JackLoopClient.h"

#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace standalone_test
{
    namespace
    {
        jack_client_t* openClient (const char* name, const std::string& serverName)
        {
            jack_status_t status {};
            // JackNoStartServer makes the open fail if the named server is absent, and
            // JackUseExactName makes it fail rather than rename when the name is taken.
            const auto options = static_cast<jack_options_t> (JackNoStartServer | JackServerName | JackUseExactName);
            return jack_client_open (name, options, &status, serverName.c_str());
        }
    }

    JackLoopClient::JackLoopClient (const std::string& serverName, std::vector<float> samples, int recordCapacity)
        : loop (std::move (samples)),
          recording (channels, std::vector<float> (static_cast<size_t> (recordCapacity), 0.0f))
    {
        source = openClient ("vaskirin-test-source", serverName);
        sink = openClient ("vaskirin-test-sink", serverName);
        // If either client failed, nothing is registered and opened() stays false; the destructor
        // closes whichever client did open.
        if (! opened())
            return;
        for (int c = 0; c < channels; ++c)
        {
            const auto n = std::to_string (c + 1);
            outputs[c] = jack_port_register (source, ("out_" + n).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
            inputs[c] = jack_port_register (sink, ("in_" + n).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        }
        // Callbacks are set before activation, which JACK requires.
        jack_set_process_callback (source, playCallback, this);
        jack_set_process_callback (sink, recordCallback, this);
        jack_activate (source);
        jack_activate (sink);
    }

    JackLoopClient::~JackLoopClient()
    {
        for (auto* client : { source, sink })
            if (client != nullptr)
            {
                jack_deactivate (client);
                jack_client_close (client);
            }
    }

    bool JackLoopClient::connectTo (const std::string& appClient)
    {
        if (! opened())
            return false;
        bool connected = true;
        for (int c = 0; c < channels; ++c)
        {
            const auto n = std::to_string (c + 1);
            // The results are combined with &= so every connection is still tried; any failure
            // makes the result false, and the test retries the whole call.
            connected &= jack_connect (source, jack_port_name (outputs[c]), (appClient + ":in_" + n).c_str()) == 0;
            connected &= jack_connect (sink, (appClient + ":out_" + n).c_str(), jack_port_name (inputs[c])) == 0;
        }
        return connected;
    }

    int JackLoopClient::playCallback (unsigned int frames, void* self)
    {
        auto& client = *static_cast<JackLoopClient*> (self);
        // The loop is indexed by absolute frame time: with start 47 900, a loop of 48 000 and i =
        // 200, the sample is loop[100], the same index playedAt computes.
        const jack_nframes_t start = jack_last_frame_time (client.source);
        for (int c = 0; c < channels; ++c)
        {
            auto* out = static_cast<float*> (jack_port_get_buffer (client.outputs[c], frames));
            for (unsigned int i = 0; i < frames; ++i)
                out[i] = client.loop[(start + i) % client.loop.size()];
        }
        return 0;
    }

    int JackLoopClient::recordCallback (unsigned int frames, void* self)
    {
        auto& client = *static_cast<JackLoopClient*> (self);
        // The callback does nothing until record arms it, and it stops once the buffers are full.
        if (! client.armed.load (std::memory_order_acquire))
            return 0;
        const int count = client.recordedCount.load (std::memory_order_relaxed);
        const int capacity = static_cast<int> (client.recording[0].size());
        if (count >= capacity)
            return 0;
        if (count == 0)
            client.firstRecordedFrame.store (jack_last_frame_time (client.sink), std::memory_order_relaxed);
        // The last cycle is clipped: capacity 48 000, count 47 872 and 256 frames give n = 128.
        const int n = std::min (static_cast<int> (frames), capacity - count);
        for (int c = 0; c < channels; ++c)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (client.inputs[c], frames));
            std::copy_n (in, n, client.recording[static_cast<size_t> (c)].begin() + count);
        }
        // The release store publishes the copied samples to record's acquire load.
        client.recordedCount.store (count + n, std::memory_order_release);
        return 0;
    }

    bool JackLoopClient::record (int timeoutMilliseconds)
    {
        // The count is cleared before arming, so the callback starts filling from index 0.
        recordedCount.store (0, std::memory_order_relaxed);
        armed.store (true, std::memory_order_release);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMilliseconds);
        const int capacity = static_cast<int> (recording[0].size());
        while (recordedCount.load (std::memory_order_acquire) < capacity)
        {
            if (std::chrono::steady_clock::now() >= end)
                break;
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
        // The client is disarmed whether or not the buffers filled; the result is true only if
        // every slot was written.
        armed.store (false, std::memory_order_release);
        return recordedCount.load (std::memory_order_acquire) >= capacity;
    }

    float JackLoopClient::playedAt (int k) const
    {
        // With a first frame of 96 100 and k = 10, this reads loop[110].
        const auto frame = static_cast<size_t> (firstRecordedFrame.load()) + static_cast<size_t> (k);
        return loop[frame % loop.size()];
    }
}
