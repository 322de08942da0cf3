#include "JackDummyServer.h"

#include <jack/jack.h>

#include <chrono>
#include <thread>

namespace standalone_test
{
    JackDummyServer::JackDummyServer (const std::string& name, const std::string& logFile)
        : serverName (name)
    {
        ChildProcess::Options options;
        // Synchronous: each cycle waits for the whole graph, so what is recorded belongs to
        // what was played in the same cycle.
        options.arguments = { "jackd", "--no-realtime", "--sync", "--name", serverName,
                              "-d", "dummy", "-r", std::to_string (sampleRate), "-p", std::to_string (periodSize),
                              "-C", "2", "-P", "2" };
        options.environment = { { "JACK_NO_AUDIO_RESERVATION", "1" } };
        options.logFile = logFile;
        process = std::make_unique<ChildProcess> (options);

        // The probes below fail until the server is up; the library would print each failure.
        jack_set_error_function ([] (const char*) {});
        jack_set_info_function ([] (const char*) {});

        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (15);
        while (! isReady && process->isRunning() && std::chrono::steady_clock::now() < end)
        {
            jack_status_t status {};
            const auto probeOptions = static_cast<jack_options_t> (JackNoStartServer | JackServerName);
            if (auto* probe = jack_client_open ("vaskirin-probe", probeOptions, &status, serverName.c_str()))
            {
                jack_client_close (probe);
                isReady = true;
            }
            else
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (100));
            }
        }
    }
}
