#pragma once

// A Windows program the test starts and always stops again through its process handle: it is
// terminated on destruction if it still runs.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace standalone_test
{
    class WindowsProcess
    {
    public:
        // program: the executable's path; arguments: the rest of the command line.
        WindowsProcess (const std::wstring& program, const std::wstring& arguments);
        ~WindowsProcess();

        WindowsProcess (const WindowsProcess&) = delete;
        WindowsProcess& operator= (const WindowsProcess&) = delete;

        bool started() const noexcept { return process != nullptr; }
        DWORD id() const noexcept { return processId; }
        bool isRunning() const;

        // The exit code once the program has ended within the time given; none while it runs.
        std::optional<DWORD> waitForExit (std::chrono::milliseconds timeout) const;

    private:
        HANDLE process = nullptr;
        DWORD processId = 0;
    };
}
