#pragma once

#include <pluginterfaces/fst/aeffectx.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A minimal VST 2.4 host for one plug-in binary, written from the fst interface headers: loads
// the library, creates the effect through VSTPluginMain, opens it, and records what the plug-in
// tells the host (automation, edit gestures, window size requests). The editor calls are made the
// way a Linux host makes them: from one thread, which becomes the plug-in's message thread while
// its window is open and must call idle() regularly to let it handle its X events and timers.
class HostedVstPlugin final
{
public:
    struct HostMessage
    {
        int opcode;   // audioMasterAutomate, audioMasterBeginEdit or audioMasterEndEdit
        int index;
        float value;
    };

    struct EditorSize
    {
        int width = 0;
        int height = 0;
    };

    explicit HostedVstPlugin (const std::string& libraryPath);
    ~HostedVstPlugin();

    HostedVstPlugin (const HostedVstPlugin&) = delete;
    HostedVstPlugin& operator= (const HostedVstPlugin&) = delete;

    bool isLoaded() const { return effect != nullptr; }
    const std::string& error() const { return failure; }
    AEffect* plugin() const { return effect; }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    float getParameter (int index) const;
    void setParameter (int index, float value);

    // The editor as a child of an X window of the host.
    bool openEditor (unsigned long parentWindow);
    EditorSize editorSize();   // effEditGetRect; 0 x 0 when the plug-in answers nothing
    void closeEditor();
    void idle();               // effEditIdle

    std::vector<HostMessage> takeMessages();

    // Called when the plug-in asks the host to resize its window; the host answers "sizeWindow".
    void onSizeWindow (std::function<bool (int width, int height)> handler) { sizeWindow = std::move (handler); }

private:
    static VstIntPtr callback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);
    VstIntPtr answer (int opcode, int index, VstIntPtr value, void* ptr, float opt);

    void* library = nullptr;
    AEffect* effect = nullptr;
    bool editorOpen = false;
    std::string failure;

    std::mutex messagesLock;   // the plug-in may call back from its own message thread
    std::vector<HostMessage> messages;
    std::function<bool (int, int)> sizeWindow;
};
