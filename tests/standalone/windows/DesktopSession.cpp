/*
 * Finds a process's visible top-level windows through EnumWindows and filters them by title. It
 * maps client areas to screen coordinates and sends real input through win32_input, with Sleep as
 * its delay.
 */
#include "DesktopSession.h"

#include "Win32Input.h"

namespace standalone_test::desktop
{
    namespace
    {
        struct Search
        {
            DWORD processId;
            std::vector<HWND> found;
        };

        // Called once per top-level window; returning TRUE keeps the enumeration going, and the
        // Search passed through LPARAM collects the matches.
        BOOL CALLBACK collect (HWND window, LPARAM context)
        {
            auto& search = *reinterpret_cast<Search*> (context);
            DWORD owner = 0;
            GetWindowThreadProcessId (window, &owner);
            if (owner == search.processId && IsWindowVisible (window))
                search.found.push_back (window);
            return TRUE;
        }
    }

    std::vector<HWND> visibleWindowsOf (DWORD processId)
    {
        Search search { processId, {} };
        EnumWindows (collect, reinterpret_cast<LPARAM> (&search));
        return search.found;
    }

    std::vector<HWND> windowsNamed (DWORD processId, const std::wstring& title)
    {
        std::vector<HWND> named;
        for (auto window : visibleWindowsOf (processId))
            if (titleOf (window) == title)
                named.push_back (window);
        return named;
    }

    std::wstring titleOf (HWND window)
    {
        wchar_t title[256] {};
        GetWindowTextW (window, title, 256);
        return title;
    }

    RECT clientRectOnScreen (HWND window)
    {
        RECT client {};
        GetClientRect (window, &client);
        POINT topLeft { 0, 0 };
        ClientToScreen (window, &topLeft);
        // The client rect starts at (0,0), so shifting it by the client origin's screen position
        // places it: an origin of (100,50) and a size of 800x600 give 100,50 to 900,650.
        OffsetRect (&client, topLeft.x, topLeft.y);
        return client;
    }

    void click (int screenX, int screenY)
    {
        win32_input::click (screenX, screenY, [] (int milliseconds) { Sleep (static_cast<DWORD> (milliseconds)); });
    }

    void pressEscapeIn (HWND window)
    {
        // The 200 ms lets the window become the foreground window, since SendInput goes to
        // whichever window has focus.
        SetForegroundWindow (window);
        Sleep (200);
        win32_input::pressKey (VK_ESCAPE);
    }
}
