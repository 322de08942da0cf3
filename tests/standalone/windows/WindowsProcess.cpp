/*
 * Starts a Windows program with CreateProcessW and keeps only its process handle and id, closing
 * the thread handle at once. A null handle marks a failed start, and each method checks it first.
 * The destructor terminates a program that still runs with exit code 1, waits up to five seconds,
 * then closes the handle.
 */
#include "WindowsProcess.h"

#include <vector>

namespace standalone_test
{
    WindowsProcess::WindowsProcess (const std::wstring& program, const std::wstring& arguments)
    {
        // Quoting keeps a program path with spaces as a single first token of the command line.
        std::wstring commandLine = L"\"" + program + L"\"";
        if (! arguments.empty())
            commandLine += L" " + arguments;
        // CreateProcessW may write into the command-line buffer, so it gets a null-terminated copy
        // it can modify.
        std::vector<wchar_t> writable (commandLine.begin(), commandLine.end());
        writable.push_back (0);

        STARTUPINFOW startup {};
        startup.cb = sizeof (startup);
        PROCESS_INFORMATION info {};
        if (! CreateProcessW (program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return;
        CloseHandle (info.hThread);
        process = info.hProcess;
        processId = info.dwProcessId;
    }

    WindowsProcess::~WindowsProcess()
    {
        if (process == nullptr)
            return;
        if (isRunning())
        {
            TerminateProcess (process, 1);
            WaitForSingleObject (process, 5000);
        }
        CloseHandle (process);
    }

    bool WindowsProcess::isRunning() const
    {
        // A zero timeout only polls: WAIT_TIMEOUT means the handle is not yet signalled, so the
        // program still runs.
        return process != nullptr && WaitForSingleObject (process, 0) == WAIT_TIMEOUT;
    }

    std::optional<DWORD> WindowsProcess::waitForExit (std::chrono::milliseconds timeout) const
    {
        if (process == nullptr || WaitForSingleObject (process, static_cast<DWORD> (timeout.count())) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        if (! GetExitCodeProcess (process, &code))
            return std::nullopt;
        return code;
    }
}
