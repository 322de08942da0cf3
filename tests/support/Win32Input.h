#pragma once

// Real input on the Windows desktop (SendInput), as from a mouse and a keyboard: clicks at screen
// points, keys by virtual-key code, and text typed key by key with Shift where the keyboard needs
// it. The input goes to whichever window is under the pointer or has the keyboard focus.

#include <windows.h>

#include <string>
#include <vector>

namespace win32_input
{
    inline void send (std::vector<INPUT> inputs)
    {
        SendInput (static_cast<UINT> (inputs.size()), inputs.data(), sizeof (INPUT));
    }

    inline INPUT mouse (DWORD flags, int screenX, int screenY)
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

    inline INPUT key (WORD virtualKey, DWORD flags)
    {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        return input;
    }

    // Move there, press and release, a moment apart as a hand does; between the steps `wait`
    // (the caller's message pump, or a sleep) runs for the given milliseconds.
    template <typename Wait>
    void click (int screenX, int screenY, Wait&& wait)
    {
        send ({ mouse (MOUSEEVENTF_MOVE, screenX, screenY) });
        wait (100);
        send ({ mouse (MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, screenX, screenY) });
        wait (50);
        send ({ mouse (MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, screenX, screenY) });
    }

    inline void pressKey (WORD virtualKey)
    {
        send ({ key (virtualKey, 0), key (virtualKey, KEYEVENTF_KEYUP) });
    }

    // Each character through the key that types it on the current keyboard layout.
    template <typename Wait>
    void typeText (const std::wstring& text, Wait&& wait)
    {
        for (const wchar_t c : text)
        {
            const SHORT scan = VkKeyScanW (c);
            if (scan == -1)
                continue;
            const auto virtualKey = static_cast<WORD> (LOBYTE (scan));
            const bool shifted = (HIBYTE (scan) & 1) != 0;
            std::vector<INPUT> inputs;
            if (shifted)
                inputs.push_back (key (VK_SHIFT, 0));
            inputs.push_back (key (virtualKey, 0));
            inputs.push_back (key (virtualKey, KEYEVENTF_KEYUP));
            if (shifted)
                inputs.push_back (key (VK_SHIFT, KEYEVENTF_KEYUP));
            send (inputs);
            wait (20);
        }
    }
}
