// The window's tests run headless, painting into images and calling handlers directly. An X
// server that happens to run on the machine (another program's, which may come and go) must not
// be reached: the display is cleared before the framework starts.

#include <cstdlib>

namespace
{
[[maybe_unused]] const bool displayCleared = (::unsetenv ("DISPLAY"), true);
}
