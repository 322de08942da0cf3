#pragma once

// The built plug-in (VASKIRIN_VST_PATH), loaded on first use and kept loaded for the whole run, as
// hosts keep a plug-in's library. The same source builds on Linux (.so) and for Windows (.dll, run
// under Wine in CI).

#include "VstPluginLibrary.h"

inline const VstPluginLibrary& builtPlugin()
{
    static const VstPluginLibrary library (VASKIRIN_VST_PATH);
    return library;
}
