#pragma once

// A path of the build machine as a test program sees it. Windows programs run under Wine,
// which shows the build machine's root folder as drive Z:.

#include <algorithm>
#include <string>

namespace build_machine
{
    inline std::string path (std::string unixPath)
    {
#if defined(_WIN32)
        if (! unixPath.empty() && unixPath.front() == '/')
        {
            std::replace (unixPath.begin(), unixPath.end(), '/', '\\');
            unixPath.insert (0, "Z:");
        }
#endif
        return unixPath;
    }
}
