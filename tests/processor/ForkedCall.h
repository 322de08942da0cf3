#pragma once

// Runs a piece of a test in a forked child process: for code that may hang (the child is killed after
// a time limit instead of holding up the test run) and for code that must run under limits the
// test process itself must not take on (a file-size limit). Windows has no fork: there the piece
// runs on a thread of its own, which is abandoned (and ends with the process) when it hangs.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#if defined(_WIN32)
    #include <future>
    #include <memory>
#else
    #include <sys/wait.h>
    #include <unistd.h>
#endif

namespace forked_call
{
    constexpr int timedOut = -1;

#if defined(_WIN32)
    inline int run (const std::function<int()>& body, std::chrono::milliseconds limit = std::chrono::seconds (5))
    {
        auto task = std::make_shared<std::packaged_task<int()>> (body);
        auto result = task->get_future();
        std::thread ([task] { (*task)(); }).detach();
        if (result.wait_for (limit) != std::future_status::ready)
            return timedOut;
        return result.get();
    }
#else
    // The child's exit code: what body returned (0 to 255), or timedOut when it did not end
    // within limit or ended by a signal.
    inline int run (const std::function<int()>& body, std::chrono::milliseconds limit = std::chrono::seconds (5))
    {
        std::fflush (nullptr);
        const pid_t pid = fork();
        if (pid < 0)
            return timedOut;
        if (pid == 0)
        {
            int code = 255;
            try
            {
                code = body();
            }
            catch (...)
            {
            }
            _exit (code);
        }

        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;)
        {
            int status = 0;
            const pid_t done = waitpid (pid, &status, WNOHANG);
            if (done == pid)
                return WIFEXITED (status) ? WEXITSTATUS (status) : timedOut;
            if (done < 0)
                return timedOut;
            if (std::chrono::steady_clock::now() >= deadline)
            {
                kill (pid, SIGKILL);
                waitpid (pid, &status, 0);
                return timedOut;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }
#endif
}
