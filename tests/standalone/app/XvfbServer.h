#pragma once

// An X server of the test's own on a display number it picks itself (-displayfd).

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace standalone_test
{
    class XvfbServer
    {
    public:
        static constexpr int screenWidth = 1280;
        static constexpr int screenHeight = 1024;

        explicit XvfbServer (const std::string& logFile);

        // ":N", or empty when the server did not come up.
        const std::string& display() const noexcept { return displayName; }

    private:
        std::unique_ptr<ChildProcess> process;
        std::string displayName;
    };
}
