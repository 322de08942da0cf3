#pragma once

#include "VstPluginLibrary.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// One plug-in instance in a minimal VST 2.4 host written from the fst interface headers: made
// through the library's VSTPluginMain and opened, closed (which deletes it) with this object. The
// host answers the sample rate and block size it was given, records what the plug-in tells it
// (automation, edit gestures) and answers window size requests through a handler. Editor calls
// are made the way hosts make them: from one thread, which becomes the plug-in's message thread
// while its window is open; on Linux that thread must call idle() regularly to let the editor
// handle its X events and timers. Instances are created one at a time.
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

    explicit HostedVstPlugin (const VstPluginLibrary& library, int hostSampleRate = 44100, int hostBlockSize = 512);
    ~HostedVstPlugin();

    HostedVstPlugin (const HostedVstPlugin&) = delete;
    HostedVstPlugin& operator= (const HostedVstPlugin&) = delete;

    bool isLoaded() const { return effect != nullptr; }
    const std::string& error() const { return failure; }
    AEffect* plugin() const { return effect; }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    // A text the plug-in writes into the host's buffer (names, parameter displays).
    std::string text (int opcode, int index = 0);
    float getParameter (int index) const;
    void setParameter (int index, float value);
    void processReplacing (float** inputs, float** outputs, int numFrames);

    // The editor as a child of a window of the host (an X window id, or an HWND).
    bool openEditor (void* parentWindow);
    EditorSize editorSize();   // effEditGetRect; 0 x 0 when the plug-in answers nothing
    void closeEditor();
    void idle();               // effEditIdle while the editor is open

    std::vector<HostMessage> takeMessages();

    // Called when the plug-in asks the host to resize its window; the host answers "sizeWindow".
    void onSizeWindow (std::function<bool (int width, int height)> handler) { sizeWindow = std::move (handler); }

private:
    static VstIntPtr callback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);
    VstIntPtr answer (int opcode, int index, VstIntPtr value, void* ptr, float opt);

    const int sampleRate;
    const int blockSize;
    AEffect* effect = nullptr;
    bool editorOpen = false;
    std::string failure;

    std::mutex messagesLock;   // the plug-in may call back from its own message thread
    std::vector<HostMessage> messages;
    std::function<bool (int, int)> sizeWindow;
};
