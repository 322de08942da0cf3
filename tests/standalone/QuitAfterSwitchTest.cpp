// The tests' quit switch: only a well-formed switch within range counts, wherever it stands
// among other arguments, and never from inside a quoted argument.

#include "standalone/QuitAfterSwitch.h"

#include <gtest/gtest.h>

namespace standalone_test
{
    // Rows cover the value's range and digits, the switch's spelling and place among other
    // arguments, and quoting.
    TEST (QuitAfterSwitchTest, CountsOnlyAWellFormedSwitchWithinRange)
    {
        // Each row pairs a whole command line with the seconds expected, nullopt meaning the
        // switch does not count. Accepted values run from 1 to 3600 with leading zeros allowed, so
        // "0005" gives 5 while 0, 3601 and an eleven-digit value are refused.
        const struct { const char* commandLine; std::optional<int> seconds; } cases[] = {
            { "", std::nullopt },
            { "--quit-after=5", 5 },
            { "--quit-after=1", 1 },
            { "--quit-after=3600", 3600 },
            { "--quit-after=0005", 5 },
            { "-x \"C:\\My Presets\\a b.ovbp\" --quit-after=12 --other", 12 },
            { "--quit-after=0", std::nullopt },
            { "--quit-after=3601", std::nullopt },
            { "--quit-after=99999999999", std::nullopt },
            { "--quit-after=-5", std::nullopt },
            { "--quit-after=5s", std::nullopt },
            { "--quit-after=", std::nullopt },
            { "--quit-after 5", std::nullopt },
            { "--QUIT-AFTER=5", std::nullopt },
            { "x--quit-after=5", std::nullopt },
            { "\"--quit-after=5\"", std::nullopt },
            { "\"C:\\folder --quit-after=5\\file.wav\"", std::nullopt },
        };
        // Streaming the command line into the failure message names the failing row, since every
        // row goes through this one assertion.
        for (const auto& c : cases)
            EXPECT_EQ (QuitAfterSwitch::secondsIn (c.commandLine), c.seconds) << c.commandLine;
    }
}
