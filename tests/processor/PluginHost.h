#pragma once

// A minimal VST 2.4 host written from the fst interface headers: it loads the built plug-in
// binary the way a host does, through the library's exported VSTPluginMain, and talks to the
// effect record through its dispatcher. The same source builds on Linux (.so) and for Windows
// (.dll, run under Wine in CI).

#include "BuildMachinePath.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#if defined(_WIN32)
    #include <windows.h>
#else
    #include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <string>

namespace plugin_host
{
    inline std::atomic<int> automationCalls { 0 };

    inline VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
    {
        switch (opcode)
        {
            case audioMasterVersion:       return kVstVersion;
            case audioMasterGetSampleRate: return 44100;
            case audioMasterGetBlockSize:  return 512;
            case audioMasterAutomate:      ++automationCalls; return 0;
            default:                       return 0;
        }
    }

    // The plug-in library, loaded once and kept loaded as hosts do; each createEffect makes one
    // more plug-in instance, opened, which the caller closes with closeEffect.
    class Library
    {
    public:
        explicit Library (const std::string& path)
        {
#if defined(_WIN32)
            module = LoadLibraryA (build_machine::path (path).c_str());
            if (module == nullptr)
                error = "LoadLibrary failed with error " + std::to_string (GetLastError());
            else
                main = reinterpret_cast<PluginMain> (reinterpret_cast<void*> (GetProcAddress (module, "VSTPluginMain")));
#else
            module = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module == nullptr)
                error = dlerror();
            else
                main = reinterpret_cast<PluginMain> (dlsym (module, "VSTPluginMain"));
#endif
            if (module != nullptr && main == nullptr)
                error = "no VSTPluginMain in " + path;
        }

        ~Library()
        {
            if (module == nullptr)
                return;
#if defined(_WIN32)
            FreeLibrary (module);
#else
            dlclose (module);
#endif
        }

        Library (const Library&) = delete;
        Library& operator= (const Library&) = delete;

        AEffect* createEffect() const
        {
            AEffect* effect = main != nullptr ? main (hostCallback) : nullptr;
            if (effect != nullptr)
                effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
            return effect;
        }

        static void closeEffect (AEffect* effect)
        {
            if (effect != nullptr)
                effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        }

        std::string error;

    private:
        using PluginMain = AEffect* (*) (audioMasterCallback);
#if defined(_WIN32)
        HMODULE module = nullptr;
#else
        void* module = nullptr;
#endif
        PluginMain main = nullptr;
    };

    // The built plug-in (VASKIRIN_VST_PATH), loaded on first use and kept for the whole run.
    inline const Library& builtPlugin()
    {
        static const Library library (VASKIRIN_VST_PATH);
        return library;
    }

    inline VstIntPtr dispatch (AEffect* effect, int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    inline std::string text (AEffect* effect, int opcode, int index = 0)
    {
        char buffer[256] = {};
        dispatch (effect, opcode, index, 0, buffer);
        return buffer;
    }
}
