#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A program a test starts and always stops again by its process id: on stop() or destruction,
// and, should the test program die first, through the kernel's parent-death signal. Its standard
// input is /dev/null; its output goes to a log file or to /dev/null. Linux only. Start and stop
// from the thread that lives as long as the child (the parent-death signal follows that thread).
class ChildProcess final
{
public:
    struct Options
    {
        std::vector<std::string> arguments;             // the program first: a path, or a name on PATH
        std::map<std::string, std::string> environment; // set on top of the test's own
        std::vector<std::string> unsetEnvironment;
        std::string logFile;                            // stdout and stderr, appended
        int passDescriptor = -1;                        // kept open in the child as descriptor 3
        int parentDeathSignal = SIGKILL;
    };

    explicit ChildProcess (const Options& options);
    ~ChildProcess();

    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

    // The full path of a program on PATH, or an empty text.
    static std::string findProgram (const std::string& name);

    pid_t pid() const noexcept { return id; }
    bool started() const noexcept { return id > 0; }
    // Why the program did not start (not found, no fork); empty once it did.
    const std::string& error() const noexcept { return failure; }
    bool isRunning();

    // The exit code once the program has ended within the time given (a signal counts as
    // 128 + its number); none while it still runs.
    std::optional<int> waitForExit (std::chrono::milliseconds timeout);

    // SIGTERM, then SIGKILL when it has not ended within the grace time; reaps it.
    void stop (std::chrono::milliseconds grace = std::chrono::milliseconds (3000));

private:
    bool reap (bool block);

    pid_t id = -1;
    std::optional<int> exitCode;
    std::string failure;
};
