/*
 * Builds a session in a fixed order. It picks a display (the desktop's when asked for and set,
 * otherwise a private 1024 x 768 server), exports it as DISPLAY, creates the host window, then
 * loads and hosts the plug-in. The first step that fails leaves its message in error and ends the
 * constructor. openEditor and the idle helpers drive the editor by calling effEditIdle while
 * polling its window.
 */
#include "PluginWindowSession.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
    using Clock = std::chrono::steady_clock;
}

PluginWindowSession::PluginWindowSession (const std::string& pluginPath, Display display)
{
    std::string displayName;
    const char* desktop = std::getenv ("DISPLAY");
    if (display == Display::desktopWhenSet && desktop != nullptr && *desktop != '\0')
        displayName = desktop;
    else if (server.start (1024, 768))
        displayName = server.displayName();
    else
    {
        error = server.error();
        return;
    }
    // DISPLAY is set before the library loads, so the plug-in connects to this display.
    setenv ("DISPLAY", displayName.c_str(), 1);
    serverName = displayName;

    hostWindow = std::make_unique<X11HostWindow> (displayName, 320, 240);
    if (! hostWindow->error().empty())
    {
        error = hostWindow->error();
        return;
    }
    library = std::make_unique<VstPluginLibrary> (pluginPath);
    hosted = std::make_unique<HostedVstPlugin> (*library);
    if (! hosted->isLoaded())
    {
        error = hosted->error();
        return;
    }
    // Every resize request from the plug-in is granted by resizing the host window.
    hosted->onSizeWindow ([this] (int width, int height) {
        hostWindow->resize (width, height);
        return true;
    });
}

HostedVstPlugin::EditorSize PluginWindowSession::openEditor (int timeoutMilliseconds)
{
    if (! hosted->openEditor (reinterpret_cast<void*> (hostWindow->handle())))
        return {};
    const auto size = hosted->editorSize();
    if (size.width <= 0 || size.height <= 0)
        return {};
    hostWindow->resize (size.width, size.height);
    // Done once the host window's child is viewable at exactly the size the plug-in reported.
    const bool shown = idleUntil ([&] {
        const auto editorWindow = hostWindow->geometry (hostWindow->childWindow());
        return editorWindow.viewable && editorWindow.width == size.width && editorWindow.height == size.height;
    }, timeoutMilliseconds);
    return shown ? size : HostedVstPlugin::EditorSize {};
}

void PluginWindowSession::idleFor (int milliseconds, int periodMilliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);
    auto next = Clock::now();
    while (Clock::now() < end)
    {
        hosted->idle();
        // Deadlines advance by a fixed period from the start, so a slow idle call shortens the
        // next sleep instead of shifting the schedule.
        next += std::chrono::milliseconds (periodMilliseconds);
        std::this_thread::sleep_until (next);
    }
}

bool PluginWindowSession::idleUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds (timeoutMilliseconds);
    while (! done())
    {
        if (Clock::now() >= end)
            return false;
        hosted->idle();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}
