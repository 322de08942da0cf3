#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <memory>
#include <string>

// A private X server for tests and benchmarks that need a real window. Xvfb picks a free
// display number itself (-displayfd), so parallel runs never collide, and reports it only once
// it accepts connections. The server is stopped by its process id with this object; if the
// owning process dies first, the kernel sends it SIGTERM (parent-death signal), so no server
// outlives a failed run. Start and stop from the main thread.
class XvfbServer final
{
public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }

    XvfbServer (const XvfbServer&) = delete;
    XvfbServer& operator= (const XvfbServer&) = delete;

    // Starts a 24-bit screen of the given size, its output appended to logFile (none: discarded);
    // false, with error() telling why, when Xvfb is missing or reports no display in time.
    bool start (int screenWidth, int screenHeight, const std::string& logFile = {},
                std::chrono::milliseconds timeout = std::chrono::seconds (15));
    void stop();

    bool isRunning() const { return process != nullptr; }
    const std::string& displayName() const { return name; }   // ":N"
    const std::string& error() const { return failure; }

private:
    std::unique_ptr<ChildProcess> process;
    std::string name;
    std::string failure;
};
