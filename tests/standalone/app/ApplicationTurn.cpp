/*
 * Waits for a machine-wide turn in two steps that share one deadline. A flock on a shared file
 * orders the test runs, then polling the framework's instance lock with F_GETLK waits for any
 * running application to end. When the deadline passes, failure records what stood in the way. The
 * turn is held by the open descriptor and is let go only when the destructor closes it.
 */
#include "ApplicationTurn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace standalone_test
{
    namespace
    {
        std::string lockFolder()
        {
            struct stat info {};
            return ::stat ("/var/tmp", &info) == 0 && S_ISDIR (info.st_mode) ? "/var/tmp" : "/tmp";
        }

        // The process that holds the framework's instance lock, or 0.
        pid_t instanceHolder (const std::string& lockFile)
        {
            const int fd = ::open (lockFile.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return 0;
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            // F_GETLK takes no lock. It sets l_type to F_UNLCK when a write lock could be taken,
            // or else fills l_pid with the holder's process.
            const bool asked = ::fcntl (fd, F_GETLK, &probe) == 0;
            ::close (fd);
            return asked && probe.l_type != F_UNLCK ? probe.l_pid : 0;
        }
    }

    ApplicationTurn::ApplicationTurn (const std::string& applicationName, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        const auto folder = lockFolder();

        // Close-on-exec: a program the test starts must not keep the turn.
        const auto turnFile = folder + "/vaskirin-standalone-app-test.lock";
        turnLock = ::open (turnFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (turnLock < 0)
        {
            failure = "cannot open " + turnFile;
            return;
        }
        // LOCK_NB keeps the call from blocking, so the loop can check the deadline between 100 ms
        // retries.
        while (::flock (turnLock, LOCK_EX | LOCK_NB) != 0)
        {
            if (std::chrono::steady_clock::now() >= end)
            {
                failure = "another test run of the application kept its turn (" + turnFile + ")";
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }

        const auto instanceLock = folder + "/juceAppLock_" + applicationName;
        // Runs only once the turn is held, and spends whatever time of the shared deadline the
        // first wait left.
        for (pid_t holder; (holder = instanceHolder (instanceLock)) != 0;)
        {
            if (std::chrono::steady_clock::now() >= end)
            {
                failure = "the application already runs on this machine (process " + std::to_string (holder) + ")";
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }
    }

    ApplicationTurn::~ApplicationTurn()
    {
        if (turnLock >= 0)
            ::close (turnLock);   // releases the turn
    }
}
