#pragma once

// A JACK server of the test's own: the dummy driver (no sound hardware) under a server name no
// one else uses, so nothing else on the machine is touched.

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace standalone_test
{
    class JackDummyServer
    {
    public:
        static constexpr int sampleRate = 48000;
        static constexpr int periodSize = 256;

        JackDummyServer (const std::string& name, const std::string& logFile);

        const std::string& name() const noexcept { return serverName; }
        // True once the server accepts clients.
        bool ready() const noexcept { return isReady; }

    private:
        std::string serverName;
        std::unique_ptr<ChildProcess> process;
        bool isReady = false;
    };
}
