#pragma once

#include "HostedVstPlugin.h"
#include "X11HostWindow.h"
#include "XvfbServer.h"

#include <functional>
#include <memory>
#include <string>

// A host session around one plug-in window: an X display (a private Xvfb, or the desktop's
// $DISPLAY where asked), the host window, and the plug-in, loaded once the display is known
// because its framework connects when it loads and keeps the connection until it unloads. The
// plug-in goes before the server. All calls come from the thread that created the session,
// which is the plug-in's message thread while its editor is open.
class PluginWindowSession final
{
public:
    enum class Display
    {
        privateServer,
        desktopWhenSet
    };

    PluginWindowSession (const std::string& pluginPath, Display display);

    const std::string& failure() const { return error; }
    const std::string& displayName() const { return serverName; }
    HostedVstPlugin& plugin() { return *hosted; }
    X11HostWindow& window() { return *hostWindow; }

    // What a host does to show the editor: effEditOpen with the host window as parent, the host
    // window sized to effEditGetRect, then the idle loop until the editor's window is on screen
    // at that size. Empty when the plug-in opens no window in time.
    HostedVstPlugin::EditorSize openEditor (int timeoutMilliseconds = 5000);

    // The host's idle loop (effEditIdle every period): the editor handles its X events, timers
    // and painting only in here.
    void idleFor (int milliseconds, int periodMilliseconds = 1);
    bool idleUntil (const std::function<bool()>& done, int timeoutMilliseconds);

private:
    XvfbServer server;
    std::string serverName;   // the display the window is on
    std::unique_ptr<X11HostWindow> hostWindow;
    std::unique_ptr<VstPluginLibrary> library;
    std::unique_ptr<HostedVstPlugin> hosted;
    std::string error;
};
