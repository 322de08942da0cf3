/*
 * Starts Xvfb as a ChildProcess with -displayfd, gives it the write end of a pipe, and reads the
 * display number that Xvfb writes there to learn the server's name. start() leaves the object in
 * one of two states: running with name set to ":N", or stopped with failure telling why. stop()
 * drops the ChildProcess and clears the name.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
    // Reads the display number that Xvfb writes, then a newline, once it accepts connections;
    // empty, with failure set, when it does not within the timeout.
    std::string readDisplayNumber (int fd, ChildProcess& server, std::chrono::milliseconds timeout, std::string& failure)
    {
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            // The remaining time is recomputed on each pass, so interrupted polls and single-byte
            // reads all share one deadline.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
            {
                failure = "Xvfb reported no display within " + std::to_string (timeout.count()) + " ms";
                return {};
            }
            pollfd readable { fd, POLLIN, 0 };
            const int ready = ::poll (&readable, 1, static_cast<int> (left));
            // A signal interrupting poll is not a failure; the loop polls again with whatever time
            // is left.
            if (ready < 0 && errno == EINTR)
                continue;
            char c = 0;
            // Reading one byte at a time consumes nothing after the newline. When poll timed out,
            // got is 0 and the deadline check ends the loop on the next pass.
            const ssize_t got = ready > 0 ? ::read (fd, &c, 1) : 0;
            if (got < 0 && errno == EINTR)
                continue;
            // Readable with no byte means end of file, which a pipe reports only once every write
            // end is closed. Waiting up to 1 s gives the exit code if Xvfb has exited by then.
            if (ready > 0 && got <= 0)
            {
                // Every write end is closed: Xvfb has ended.
                const auto code = server.waitForExit (std::chrono::milliseconds (1000));
                failure = "Xvfb ended before reporting a display"
                        + (code.has_value() ? " (exit code " + std::to_string (*code) + ")" : std::string());
                return {};
            }
            if (got <= 0)
                continue;
            if (c == '\n')
                break;
            // Only digits are kept, and the size check lets at most seven of them through, so an
            // eighth digit fails.
            if (c < '0' || c > '9' || number.size() > 6)
            {
                failure = "Xvfb reported an unreadable display number";
                return {};
            }
            number += c;
        }
        // A bare newline leaves number empty, which start() treats as a failure.
        if (number.empty())
            failure = "Xvfb reported an empty display number";
        return number;
    }
}

bool XvfbServer::start (int screenWidth, int screenHeight, const std::string& logFile, std::chrono::milliseconds timeout)
{
    // A restart first stops any earlier server and clears the old error.
    stop();
    failure.clear();

    int pipeEnds[2];
    // O_CLOEXEC keeps both ends from surviving into programs started later; the write end reaches
    // Xvfb only as the descriptor handed over in passDescriptor.
    if (::pipe2 (pipeEnds, O_CLOEXEC) != 0)
    {
        failure = std::string ("pipe: ") + std::strerror (errno);
        return false;
    }

    ChildProcess::Options options;
    // -displayfd 3 makes Xvfb pick the display and write its number to descriptor 3, -nolisten tcp
    // restricts it to local connections, and -noreset keeps it from resetting when its last client
    // disconnects.
    options.arguments = { "Xvfb", "-displayfd", "3",
                          "-screen", "0", std::to_string (screenWidth) + "x" + std::to_string (screenHeight) + "x24",
                          "-nolisten", "tcp", "-noreset" };
    options.logFile = logFile;
    options.passDescriptor = pipeEnds[1];
    // The server removes its lock file and socket when it ends on SIGTERM.
    options.parentDeathSignal = SIGTERM;
    process = std::make_unique<ChildProcess> (options);
    ::close (pipeEnds[1]);

    // The parent's copy of the write end is closed just above, so if Xvfb ends the read sees end
    // of file at once instead of waiting out the timeout.
    const std::string number = process->started() ? readDisplayNumber (pipeEnds[0], *process, timeout, failure) : std::string();
    ::close (pipeEnds[0]);
    // For a process that never started, the ChildProcess's own error replaces any earlier failure
    // text.
    if (! process->started())
        failure = process->error();
    if (number.empty())
    {
        // Resetting the process also stops a server that started but reported no usable number.
        stop();
        return false;
    }
    name = ":" + number;
    return true;
}

void XvfbServer::stop()
{
    process.reset();   // stops it by its id
    name.clear();
}
