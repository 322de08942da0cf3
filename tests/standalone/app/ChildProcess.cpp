/*
 * Starts a program in a forked child, with argv[0] taken as its path and no search. The
 * environment is built from the parent's, with entries removed and then overridden. Output can be
 * appended to a log, and a descriptor can be passed as 3. PR_SET_PDEATHSIG kills the child if the
 * parent dies. reap collects the exit status once, and isRunning, waitForExit, stop and the
 * destructor all go through it.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace standalone_test
{
    ChildProcess::ChildProcess (const Options& options)
    {
        // Everything the child needs is built before fork: after it only exec-safe calls.
        std::map<std::string, std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry (*e);
            const auto equals = entry.find ('=');
            if (equals != std::string::npos)
                environment[entry.substr (0, equals)] = entry.substr (equals + 1);
        }
        // Removal comes before overrides, so a name found in both ends up with the given value.
        for (const auto& name : options.unsetEnvironment)
            environment.erase (name);
        for (const auto& [name, value] : options.environment)
            environment[name] = value;

        std::vector<std::string> environmentEntries;
        // The map orders entries by name. Each envp pointer refers into environmentEntries, which
        // must still exist when execve runs.
        for (const auto& [name, value] : environment)
            environmentEntries.push_back (name + "=" + value);
        std::vector<char*> envp;
        for (auto& entry : environmentEntries)
            envp.push_back (entry.data());
        envp.push_back (nullptr);

        std::vector<std::string> arguments = options.arguments;
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back (argument.data());
        argv.push_back (nullptr);

        // The log is close-on-exec, but the child's dup2 copies onto 1 and 2 do not inherit that
        // flag, so only those copies survive execve.
        const int log = options.logFile.empty() ? -1 : ::open (options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const pid_t parent = ::getpid();

        id = ::fork();
        if (id == 0)
        {
            ::prctl (PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died before prctl took effect, the child is already orphaned and exits
            // with 126 instead of running the program.
            if (::getppid() != parent)
                ::_exit (126);
            if (log >= 0)
            {
                ::dup2 (log, STDOUT_FILENO);
                ::dup2 (log, STDERR_FILENO);
            }
            if (options.passDescriptor >= 0)
                ::dup2 (options.passDescriptor, 3);
            ::execve (argv[0], argv.data(), envp.data());
            ::_exit (127);
        }
        if (log >= 0)
            ::close (log);
    }

    // Searches PATH, or /usr/bin:/bin when PATH is unset, for an executable file. Empty folders,
    // as in a::b, are skipped, and an empty string means none was found.
    std::string ChildProcess::findProgram (const std::string& name)
    {
        const char* path = std::getenv ("PATH");
        std::string folders = path != nullptr ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= folders.size())
        {
            // end is the next colon, or the string's size for the last folder; start then becomes
            // size + 1, which ends the loop.
            const auto end = std::min (folders.find (':', start), folders.size());
            const auto candidate = folders.substr (start, end - start) + "/" + name;
            if (end > start && ::access (candidate.c_str(), X_OK) == 0)
                return candidate;
            start = end + 1;
        }
        return {};
    }

    ChildProcess::~ChildProcess()
    {
        stop();
    }

    bool ChildProcess::reap (bool block)
    {
        // A failed fork (id negative) or a status already collected both count as ended.
        if (id <= 0 || exitCode.has_value())
            return true;
        int status = 0;
        const pid_t result = ::waitpid (id, &status, block ? 0 : WNOHANG);
        if (result != id)
            return false;
        // A death by signal is reported as 128 plus the signal number, so SIGKILL (9) gives 137.
        exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        return true;
    }

    bool ChildProcess::isRunning()
    {
        return id > 0 && ! reap (false);
    }

    std::optional<int> ChildProcess::waitForExit (std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (! reap (false))
        {
            if (std::chrono::steady_clock::now() >= end)
                return std::nullopt;
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
        return exitCode;
    }

    // Sends SIGTERM and gives the child grace time to exit; after that comes SIGKILL and a
    // blocking reap, so no zombie is left.
    void ChildProcess::stop (std::chrono::milliseconds grace)
    {
        if (id <= 0 || reap (false))
            return;
        ::kill (id, SIGTERM);
        if (! waitForExit (grace).has_value())
        {
            ::kill (id, SIGKILL);
            reap (true);
        }
    }
}
