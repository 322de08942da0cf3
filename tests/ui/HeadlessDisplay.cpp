// test_ui paints into images and never needs a window. The framework opens the X display named
// in DISPLAY, or ":0" when none is named, and another test program may run an X server there
// for a while: a server that goes away under a test ends the test with it. Before anything
// reaches the framework, DISPLAY names a local socket that does not exist, so the framework
// runs without a display.

#include <cstdlib>

namespace
{
[[maybe_unused]] const bool noDisplay = [] { return ::setenv ("DISPLAY", "unix:64999", 1) == 0; }();
}
