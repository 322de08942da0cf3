/*
 * Loads the plug-in binary with the platform loader, looks up VSTPluginMain and unloads the binary
 * on destruction. A module that loads but has no entry point stays loaded, reports an error and
 * makes no effects.
 */
#include "VstPluginLibrary.h"

#include "BuildMachinePath.h"

#if defined(_WIN32)
    #include <windows.h>
#else
    #include <dlfcn.h>
#endif

VstPluginLibrary::VstPluginLibrary (const std::string& path)
{
#if defined(_WIN32)
    HMODULE library = LoadLibraryA (build_machine::path (path).c_str());
    if (library == nullptr)
    {
        failure = "LoadLibrary failed with error " + std::to_string (GetLastError());
        return;
    }
    module = library;
    entryPoint = reinterpret_cast<EntryPoint> (reinterpret_cast<void*> (GetProcAddress (library, "VSTPluginMain")));
#else
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here; RTLD_LOCAL keeps
    // the plug-in's symbols out of the global namespace.
    module = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        const char* reason = dlerror();
        failure = "dlopen: " + std::string (reason != nullptr ? reason : "unknown error");
        return;
    }
    entryPoint = reinterpret_cast<EntryPoint> (dlsym (module, "VSTPluginMain"));
#endif
    if (entryPoint == nullptr)
        failure = "no VSTPluginMain in " + path;
}

VstPluginLibrary::~VstPluginLibrary()
{
    if (module == nullptr)
        return;
#if defined(_WIN32)
    FreeLibrary (static_cast<HMODULE> (module));
#else
    dlclose (module);
#endif
}

AEffect* VstPluginLibrary::createEffect (audioMasterCallback host) const
{
    return entryPoint != nullptr ? entryPoint (host) : nullptr;
}
