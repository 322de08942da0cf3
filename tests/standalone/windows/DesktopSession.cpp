#include "DesktopSession.h"

namespace standalone_test::desktop
{
    namespace
    {
        struct Search
        {
            DWORD processId;
            std::vector<HWND> found;
        };

        BOOL CALLBACK collect (HWND window, LPARAM context)
        {
            auto& search = *reinterpret_cast<Search*> (context);
            DWORD owner = 0;
            GetWindowThreadProcessId (window, &owner);
            if (owner == search.processId && IsWindowVisible (window))
                search.found.push_back (window);
            return TRUE;
        }

        void send (std::vector<INPUT> inputs)
        {
            SendInput (static_cast<UINT> (inputs.size()), inputs.data(), sizeof (INPUT));
        }

        INPUT mouse (DWORD flags, int screenX, int screenY)
        {
            // Absolute positions count from 0 to 65535 across the primary screen.
            const int width = GetSystemMetrics (SM_CXSCREEN), height = GetSystemMetrics (SM_CYSCREEN);
            INPUT input {};
            input.type = INPUT_MOUSE;
            input.mi.dx = MulDiv (screenX, 65535, width - 1);
            input.mi.dy = MulDiv (screenY, 65535, height - 1);
            input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
            return input;
        }

        INPUT key (WORD virtualKey, DWORD flags)
        {
            INPUT input {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = virtualKey;
            input.ki.dwFlags = flags;
            return input;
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
        OffsetRect (&client, topLeft.x, topLeft.y);
        return client;
    }

    void click (int screenX, int screenY)
    {
        send ({ mouse (MOUSEEVENTF_MOVE, screenX, screenY) });
        Sleep (100);
        send ({ mouse (MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, screenX, screenY) });
        Sleep (50);
        send ({ mouse (MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, screenX, screenY) });
    }

    void pressEscapeIn (HWND window)
    {
        SetForegroundWindow (window);
        Sleep (200);
        send ({ key (VK_ESCAPE, 0), key (VK_ESCAPE, KEYEVENTF_KEYUP) });
    }
}
