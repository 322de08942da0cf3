#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <string>

// A VST 2.4 plug-in binary loaded the way a host loads it (dlopen; LoadLibrary on Windows, where
// a path of the build machine is read as Wine shows it) and kept loaded until this object goes,
// as hosts keep it. Its entry point, VSTPluginMain, makes one more plug-in instance per call.
class VstPluginLibrary final
{
public:
    explicit VstPluginLibrary (const std::string& path);
    ~VstPluginLibrary();

    VstPluginLibrary (const VstPluginLibrary&) = delete;
    VstPluginLibrary& operator= (const VstPluginLibrary&) = delete;

    bool isLoaded() const { return entryPoint != nullptr; }
    const std::string& error() const { return failure; }

    // A new instance, not yet opened; null when the library is not loaded or the entry point
    // refuses.
    AEffect* createEffect (audioMasterCallback host) const;

private:
    using EntryPoint = AEffect* (*) (audioMasterCallback);

    void* module = nullptr;   // the HMODULE on Windows
    EntryPoint entryPoint = nullptr;
    std::string failure;
};
