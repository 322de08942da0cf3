#include "XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // Waits for the child to end, up to timeoutMs; true once it has been reaped.
    bool reap (pid_t pid, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        for (;;)
        {
            const pid_t result = waitpid (pid, nullptr, WNOHANG);
            if (result == pid || (result < 0 && errno == ECHILD))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }
}

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start (int screenWidth, int screenHeight, int timeoutMs)
{
    stop();
    failure.clear();

    int fds[2];
    if (pipe2 (fds, O_CLOEXEC) != 0)
    {
        failure = std::string ("pipe: ") + std::strerror (errno);
        return false;
    }

    const std::string screen = std::to_string (screenWidth) + "x" + std::to_string (screenHeight) + "x24";
    const char* const arguments[] = { "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(),
                                      "-nolisten", "tcp", "-noreset", nullptr };
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
    {
        failure = std::string ("fork: ") + std::strerror (errno);
        close (fds[0]);
        close (fds[1]);
        return false;
    }

    if (child == 0)
    {
        // Only async-signal-safe calls from here to exec.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit (127);
        dup2 (fds[1], 3);   // dup2 clears close-on-exec on the copy
        const int devNull = open ("/dev/null", O_RDWR);
        if (devNull >= 0)
        {
            dup2 (devNull, 0);
            dup2 (devNull, 1);
            dup2 (devNull, 2);
        }
        execvp (arguments[0], const_cast<char* const*> (arguments));
        _exit (127);
    }

    close (fds[1]);
    pid = child;

    // Xvfb writes the display number and a newline once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
        {
            failure = "Xvfb reported no display within " + std::to_string (timeoutMs) + " ms";
            break;
        }
        pollfd p { fds[0], POLLIN, 0 };
        const int ready = poll (&p, 1, static_cast<int> (left));
        if (ready < 0 && errno == EINTR)
            continue;
        char c = 0;
        const ssize_t got = ready > 0 ? read (fds[0], &c, 1) : 0;
        if (got <= 0)
        {
            failure = ready > 0 ? "Xvfb ended before reporting a display (is it installed?)"
                                : "Xvfb reported no display within " + std::to_string (timeoutMs) + " ms";
            break;
        }
        if (c == '\n')
            break;
        if (c < '0' || c > '9' || number.size() > 6)
        {
            failure = "Xvfb reported an unreadable display number";
            break;
        }
        number += c;
    }
    close (fds[0]);

    if (! failure.empty() || number.empty())
    {
        if (failure.empty())
            failure = "Xvfb reported an empty display number";
        stop();
        return false;
    }

    name = ":" + number;
    return true;
}

void XvfbServer::stop()
{
    if (pid <= 0)
        return;

    kill (pid, SIGTERM);
    if (! reap (pid, 5000))
    {
        kill (pid, SIGKILL);
        reap (pid, 5000);
    }
    pid = -1;
    name.clear();
}
