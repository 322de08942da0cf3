/*
 * Starts a program with fork and execve and tracks it by process id until it is reaped. The
 * constructor resolves the program on PATH, builds argv and the environment, and opens the output
 * descriptors before fork, so the child only makes async-signal-safe calls. reap is the one place
 * that collects the exit status; isRunning, waitForExit and stop all go through it, and once
 * exitCode is set later calls return at once. The destructor stops a child that still runs.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess (const Options& options)
{
    // Everything the child needs is built before fork: after it only async-signal-safe calls.
    std::vector<std::string> arguments = options.arguments;
    if (arguments.empty())
    {
        failure = "no program given";
        return;
    }
    // A name with no slash is looked up on PATH; a path is used as given.
    if (arguments.front().find ('/') == std::string::npos)
        arguments.front() = findProgram (arguments.front());
    // An empty result means the lookup failed, so the message names the original argument.
    if (arguments.front().empty())
    {
        failure = options.arguments.front() + " is not on PATH (is it installed?)";
        return;
    }
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    // A map keyed by name lets unsets remove inherited entries and given values replace them;
    // unsets run first, so a name both unset and given ends up with the given value.
    std::map<std::string, std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        const auto equals = entry.find ('=');
        if (equals != std::string::npos)
            environment[entry.substr (0, equals)] = entry.substr (equals + 1);
    }
    for (const auto& name : options.unsetEnvironment)
        environment.erase (name);
    for (const auto& [name, value] : options.environment)
        environment[name] = value;
    std::vector<std::string> environmentEntries;
    for (const auto& [name, value] : environment)
        environmentEntries.push_back (name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : environmentEntries)
        envp.push_back (entry.data());
    envp.push_back (nullptr);

    // Close-on-exec, so that no other child started meanwhile keeps them open.
    const int devNull = ::open ("/dev/null", O_RDWR | O_CLOEXEC);
    const int log = options.logFile.empty() ? -1 : ::open (options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // With no log file, or one that cannot be opened, stdout and stderr go to /dev/null.
    const int output = log >= 0 ? log : devNull;
    const int pass = options.passDescriptor;
    const int deathSignal = options.parentDeathSignal;
    // Taken before fork, so the child can tell whether its parent has already died.
    const pid_t parent = ::getpid();

    id = ::fork();
    if (id == 0)
    {
        ::prctl (PR_SET_PDEATHSIG, deathSignal);
        // If the parent died between fork and prctl, no death signal would ever come; a changed
        // parent id shows that case, and the child exits with 126.
        if (::getppid() != parent)
            ::_exit (126);
        if (devNull >= 0)
            ::dup2 (devNull, STDIN_FILENO);
        if (output >= 0)
        {
            ::dup2 (output, STDOUT_FILENO);
            ::dup2 (output, STDERR_FILENO);
        }
        // dup2 clears close-on-exec on the copy, but does nothing when both are the same.
        if (pass == 3)
            ::fcntl (3, F_SETFD, 0);
        else if (pass >= 0)
            ::dup2 (pass, 3);
        ::execve (argv[0], argv.data(), envp.data());
        ::_exit (127);
    }
    if (id < 0)
        failure = std::string ("fork: ") + std::strerror (errno);
    // The parent closes its copies; the child already holds its own through dup2.
    if (log >= 0)
        ::close (log);
    if (devNull >= 0)
        ::close (devNull);
}

ChildProcess::~ChildProcess()
{
    stop();
}

std::string ChildProcess::findProgram (const std::string& name)
{
    if (name.empty())
        return {};
    const char* path = std::getenv ("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // Using <= also visits an empty last field after a trailing colon; with "/a::/b" the empty
    // middle field is skipped by end > start.
    while (start <= folders.size())
    {
        const auto end = std::min (folders.find (':', start), folders.size());
        const auto candidate = folders.substr (start, end - start) + "/" + name;
        struct stat info {};
        if (end > start && ::stat (candidate.c_str(), &info) == 0 && S_ISREG (info.st_mode) && ::access (candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

bool ChildProcess::reap (bool block)
{
    if (id <= 0 || exitCode.has_value())
        return true;
    int status = 0;
    pid_t result;
    // Retrying on EINTR keeps a signal during the wait from looking like a child that still runs.
    do
        result = ::waitpid (id, &status, block ? 0 : WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == id)
    {
        // A signal death is reported as 128 + its number: SIGTERM (15) gives 143.
        exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        return true;
    }
    // Reaped elsewhere: it has ended, and its id may already be another process's.
    if (result < 0 && errno == ECHILD)
    {
        // -1 because the real status went to whoever reaped it.
        exitCode = -1;
        return true;
    }
    return false;
}

bool ChildProcess::isRunning()
{
    // A child that never started counts as not running.
    return id > 0 && ! reap (false);
}

std::optional<int> ChildProcess::waitForExit (std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // waitpid has no timeout, so this polls every 5 ms until the deadline.
    while (! reap (false))
    {
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return exitCode;
}

void ChildProcess::stop (std::chrono::milliseconds grace)
{
    if (id <= 0 || reap (false))
        return;
    ::kill (id, SIGTERM);
    // If it ends within the grace time, waitForExit has reaped it; otherwise SIGKILL cannot be
    // ignored, so the blocking reap returns.
    if (! waitForExit (grace).has_value())
    {
        ::kill (id, SIGKILL);
        reap (true);
    }
}
