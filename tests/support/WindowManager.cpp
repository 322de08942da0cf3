/*
 * Starts a window manager process for an X display, in a temporary home folder of its own. It then
 * waits until the screen's WM_S0 selection has an owner. stop ends the process and deletes the
 * folder. Every failure path goes through stop, and a second start first stops the first.
 */
#include "WindowManager.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
    // A window manager owns the screen's WM_S0 selection (ICCCM 2.8) once it manages the screen.
    bool screenIsManaged (Display* display)
    {
        const Atom selection = XInternAtom (display, "WM_S0", False);
        return XGetSelectionOwner (display, selection) != None;
    }
}

bool WindowManager::start (const std::string& displayName, std::chrono::milliseconds timeout)
{
    stop();
    failure.clear();

    std::string pattern = (std::filesystem::temp_directory_path() / "vaskirin-wm-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name.
    if (::mkdtemp (pattern.data()) == nullptr)
    {
        failure = "cannot make a folder for the window manager";
        return false;
    }
    folder = pattern;

    Display* display = XOpenDisplay (displayName.c_str());
    if (display == nullptr)
    {
        failure = "cannot open display " + displayName;
        stop();
        return false;
    }
    // A selection that already has an owner would make the wait below succeed at once without this
    // process managing anything, so start refuses.
    if (screenIsManaged (display))
    {
        failure = "another window manager already manages " + displayName;
        XCloseDisplay (display);
        stop();
        return false;
    }

    ChildProcess::Options options;
    options.arguments = { "openbox", "--sm-disable" };
    // HOME and the XDG folders point inside the private folder, so the manager's configuration,
    // cache and data stay there.
    options.environment = { { "DISPLAY", displayName },
                            { "HOME", folder },
                            { "XDG_CONFIG_HOME", folder + "/config" },
                            { "XDG_CACHE_HOME", folder + "/cache" },
                            { "XDG_DATA_HOME", folder + "/data" } };
    options.logFile = folder + "/openbox.log";
    options.parentDeathSignal = SIGTERM;
    process = std::make_unique<ChildProcess> (options);

    const auto end = std::chrono::steady_clock::now() + timeout;
    bool managed = false;
    // Polls every 20 ms until the selection has an owner, the process ends or the timeout passes;
    // managed keeps the result of the last check.
    while (process->started() && process->isRunning() && ! (managed = screenIsManaged (display))
           && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    XCloseDisplay (display);

    if (! managed)
    {
        std::ostringstream log;
        log << std::ifstream (folder + "/openbox.log").rdbuf();
        failure = ! process->started() ? process->error()
                : ! process->isRunning() ? "openbox ended at its start: " + log.str()
                                         : "openbox did not manage the screen within " + std::to_string (timeout.count()) + " ms";
        stop();
        return false;
    }
    return true;
}

void WindowManager::stop()
{
    process.reset();   // stops it by its id
    if (! folder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
        folder.clear();
    }
}
