/*
 * Starts Xvfb at 1280x1024 with 24-bit colour and learns the display it chose through a pipe. The
 * write end is passed to the child, which -displayfd tells to write on descriptor 3. If the pipe,
 * the server or the read fails within 15 seconds, displayName stays empty.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace standalone_test
{
    XvfbServer::XvfbServer (const std::string& logFile)
    {
        int pipeEnds[2];
        if (::pipe (pipeEnds) != 0)
            return;

        ChildProcess::Options options;
        options.arguments = { ChildProcess::findProgram ("Xvfb"), "-displayfd", "3",
                              "-screen", "0", std::to_string (screenWidth) + "x" + std::to_string (screenHeight) + "x24",
                              "-nolisten", "tcp", "-noreset" };
        options.logFile = logFile;
        options.passDescriptor = pipeEnds[1];
        process = std::make_unique<ChildProcess> (options);
        ::close (pipeEnds[1]);

        // The server writes its display number once it accepts connections.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (15);
        while (std::chrono::steady_clock::now() < end)
        {
            pollfd readable { pipeEnds[0], POLLIN, 0 };
            if (::poll (&readable, 1, 100) <= 0)
                continue;
            char c = 0;
            if (::read (pipeEnds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close (pipeEnds[0]);
        // The bytes "99" followed by a newline give ":99"; a server that exited after writing its
        // number does not count.
        if (! number.empty() && process->isRunning())
            displayName = ":" + number;
    }
}
