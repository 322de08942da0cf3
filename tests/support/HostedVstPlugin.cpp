/*
 * Hosts one plug-in instance. The constructor asks the library for an effect, passing the static
 * callback, then opens it. Later requests go through dispatch or the effect's function pointers,
 * and the plug-in's calls back land in answer. The callback finds its host through effect->user,
 * or through hostBeingCreated while the entry point runs and user is not set yet. Messages
 * recorded by answer are guarded by a mutex and collected with takeMessages.
 */
#include "HostedVstPlugin.h"

#include <cstring>
#include <utility>

namespace
{
    // The host being created: VSTPluginMain calls back before the effect record can carry it.
    HostedVstPlugin* hostBeingCreated = nullptr;
}

HostedVstPlugin::HostedVstPlugin (const VstPluginLibrary& library, int hostSampleRate, int hostBlockSize)
    : sampleRate (hostSampleRate), blockSize (hostBlockSize)
{
    if (! library.isLoaded())
    {
        failure = library.error();
        return;
    }
    // The pointer is set only around createEffect, so callbacks made inside the entry point reach
    // this host; after that, effect->user takes over.
    hostBeingCreated = this;
    effect = library.createEffect (&HostedVstPlugin::callback);
    hostBeingCreated = nullptr;
    // A record without kEffectMagic counts as no effect, so nothing is ever dispatched to it.
    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        failure = "VSTPluginMain returned no effect";
        effect = nullptr;
        return;
    }
    effect->user = this;
    dispatch (effOpen);
}

HostedVstPlugin::~HostedVstPlugin()
{
    if (effect == nullptr)
        return;
    // closeEditor still dispatches to the effect, so it has to come before effClose.
    closeEditor();
    dispatch (effClose);   // deletes the effect
}

VstIntPtr HostedVstPlugin::dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    // Before a successful load, or after a failed one, every dispatch answers 0 without reaching a
    // plug-in.
    return effect != nullptr ? effect->dispatcher (effect, opcode, index, value, ptr, opt) : 0;
}

std::string HostedVstPlugin::text (int opcode, int index)
{
    char buffer[256] = {};
    dispatch (opcode, index, 0, buffer);
    // The last byte is forced to zero, so a plug-in that fills the whole buffer still yields a
    // terminated string.
    buffer[sizeof (buffer) - 1] = '\0';
    return buffer;
}

float HostedVstPlugin::getParameter (int index) const
{
    return effect->getParameter (effect, index);
}

void HostedVstPlugin::setParameter (int index, float value)
{
    effect->setParameter (effect, index, value);
}

void HostedVstPlugin::processReplacing (float** inputs, float** outputs, int numFrames)
{
    effect->processReplacing (effect, inputs, outputs, numFrames);
}

bool HostedVstPlugin::openEditor (void* parentWindow)
{
    if (effect == nullptr || (effect->flags & effFlagsHasEditor) == 0)
        return false;
    editorOpen = dispatch (effEditOpen, 0, 0, parentWindow) != 0;
    return editorOpen;
}

HostedVstPlugin::EditorSize HostedVstPlugin::editorSize()
{
    ERect* rect = nullptr;
    // The plug-in writes a pointer to its own rectangle into rect, and a null left here means it
    // gave no size; left 0, right 400, top 0, bottom 300 gives 400 x 300.
    dispatch (effEditGetRect, 0, 0, &rect);
    if (rect == nullptr)
        return {};
    return { rect->right - rect->left, rect->bottom - rect->top };
}

void HostedVstPlugin::closeEditor()
{
    if (! editorOpen)
        return;
    dispatch (effEditClose);
    editorOpen = false;
}

void HostedVstPlugin::idle()
{
    if (editorOpen)
        dispatch (effEditIdle);
}

std::vector<HostedVstPlugin::HostMessage> HostedVstPlugin::takeMessages()
{
    std::lock_guard<std::mutex> lock (messagesLock);
    return std::exchange (messages, {});
}

VstIntPtr HostedVstPlugin::callback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    auto* host = effect != nullptr && effect->user != nullptr ? static_cast<HostedVstPlugin*> (effect->user) : hostBeingCreated;
    if (host != nullptr)
        return host->answer (opcode, index, value, ptr, opt);
    // With no host known, only the version question gets a real answer.
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

VstIntPtr HostedVstPlugin::answer (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
        case audioMasterVersion:       return kVstVersion;
        case audioMasterGetSampleRate: return sampleRate;
        case audioMasterGetBlockSize:  return blockSize;
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        {
            std::lock_guard<std::mutex> lock (messagesLock);
            messages.push_back ({ opcode, index, opt });
            return 0;
        }
        case audioMasterCanDo:
            // "sizeWindow" is claimed only while a resize handler is installed.
            return ptr != nullptr && std::strcmp (static_cast<const char*> (ptr), "sizeWindow") == 0 && sizeWindow ? 1 : 0;
        case audioMasterSizeWindow:
            return sizeWindow && sizeWindow (index, static_cast<int> (value)) ? 1 : 0;
        default:
            return 0;
    }
}
