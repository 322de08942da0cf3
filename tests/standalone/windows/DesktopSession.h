#pragma once

// The test's view of the Windows desktop: a process's visible top-level windows, their titles,
// styles and client areas in screen coordinates, and real input (SendInput) at screen points.

#include <windows.h>

#include <string>
#include <vector>

namespace standalone_test
{
    namespace desktop
    {
        // The visible top-level windows of a process.
        std::vector<HWND> visibleWindowsOf (DWORD processId);
        // Those with this title.
        std::vector<HWND> windowsNamed (DWORD processId, const std::wstring& title);
        std::wstring titleOf (HWND window);
        // The client area in screen coordinates.
        RECT clientRectOnScreen (HWND window);

        void click (int screenX, int screenY);
        // Escape, with the window brought to the front first.
        void pressEscapeIn (HWND window);
    }
}
