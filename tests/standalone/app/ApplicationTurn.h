#pragma once

// The application runs once per machine: the framework keeps its instance lock in
// /var/tmp/juceAppLock_<application name> (/tmp when there is no /var/tmp), so an application
// started by another test run, or by a user, on the same machine would make the test's own one
// end at once as a second instance. Test runs of several build folders take turns through a lock
// of their own, and a run whose turn it is waits for any other instance to end.

#include <chrono>
#include <string>

namespace standalone_test
{
    class ApplicationTurn
    {
    public:
        // Waits up to timeout for the turn and for the machine to have no instance running.
        ApplicationTurn (const std::string& applicationName, std::chrono::milliseconds timeout);
        ~ApplicationTurn();

        ApplicationTurn (const ApplicationTurn&) = delete;
        ApplicationTurn& operator= (const ApplicationTurn&) = delete;

        // Empty once the turn is ours and no instance runs; else what stands in the way.
        const std::string& obstacle() const noexcept { return failure; }

    private:
        int turnLock = -1;
        std::string failure;
    };
}
