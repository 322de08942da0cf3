#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <memory>
#include <string>

// A window manager (openbox) on a test's X server, as on a desktop: it reparents top-level
// windows into frames of its own, places them and moves the focus between them. Started and
// stopped by its process id with this object; its settings, cache and log live in a temporary
// folder of its own, removed when it stops, so no file lands in the user's home. Start and stop
// from the thread that owns it.
class WindowManager final
{
public:
    WindowManager() = default;
    ~WindowManager() { stop(); }

    WindowManager (const WindowManager&) = delete;
    WindowManager& operator= (const WindowManager&) = delete;

    // Starts it on the display and waits until it manages the screen; false, with error()
    // telling why, when it is missing, ends or does not take the screen in time.
    bool start (const std::string& displayName, std::chrono::milliseconds timeout = std::chrono::seconds (10));
    void stop();

    bool isRunning() const { return process != nullptr; }
    const std::string& error() const { return failure; }

private:
    std::unique_ptr<ChildProcess> process;
    std::string folder;
    std::string failure;
};
