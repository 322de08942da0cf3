#pragma once

#include <string>
#include <sys/types.h>

// A private X server for tests and benchmarks that need a real window. Xvfb picks a free
// display number itself (-displayfd), so parallel runs never collide, and reports it only once
// it accepts connections. The server dies with this object, by its process id; if the owning
// process crashes, the kernel sends it SIGTERM (parent-death signal), so no server outlives a
// failed run. Start and stop from the main thread.
class XvfbServer final
{
public:
    XvfbServer() = default;
    ~XvfbServer();

    XvfbServer (const XvfbServer&) = delete;
    XvfbServer& operator= (const XvfbServer&) = delete;

    // Starts a 24-bit screen of the given size; false (with error() telling why) when Xvfb is
    // missing or reports no display within the timeout.
    bool start (int screenWidth, int screenHeight, int timeoutMs = 10000);
    void stop();

    bool isRunning() const { return pid > 0; }
    const std::string& displayName() const { return name; }   // ":N"
    const std::string& error() const { return failure; }

private:
    pid_t pid = -1;
    std::string name;
    std::string failure;
};
