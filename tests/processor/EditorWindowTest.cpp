// The plug-in's editor in a Win32 host window, as a Windows host shows it: effEditGetRect gives
// its size, effEditOpen puts it into the host's window, the host pumps its message queue and
// calls effEditIdle, and effEditClose takes it out again. A screenshot of the window goes to the
// build folder for people to look at (no golden image).

#include "PluginHost.h"
#include "ScreenshotPng.h"
#include "Win32WindowCapture.h"

#include <gtest/gtest.h>

#include <windows.h>


namespace
{
    // The plug-in's window, as the host must see it.
    constexpr int expectedEditorWidth = 800;
    constexpr int expectedEditorHeight = 600;

    // The host's top-level window, its client area sized to the editor's rectangle.
    class HostWindow
    {
    public:
        HostWindow (int width, int height)
        {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW (nullptr);
            windowClass.lpszClassName = L"VaskirinTestHost";
            windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
            RegisterClassW (&windowClass);   // already registered by an earlier window: fine

            RECT frame { 0, 0, width, height };
            const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
            AdjustWindowRect (&frame, style, FALSE);
            handle = CreateWindowExW (0, windowClass.lpszClassName, L"Vaskirin test host", style, 0, 0,
                                      frame.right - frame.left, frame.bottom - frame.top,
                                      nullptr, nullptr, windowClass.hInstance, nullptr);
            if (handle != nullptr)
                ShowWindow (handle, SW_SHOWNORMAL);
        }

        ~HostWindow()
        {
            if (handle != nullptr)
                DestroyWindow (handle);
        }

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

        HWND handle = nullptr;
    };

    // The host's message loop for a while, idling the editor as hosts do.
    void pumpMessages (AEffect* effect, DWORD milliseconds)
    {
        const DWORD end = GetTickCount() + milliseconds;
        while (static_cast<LONG> (end - GetTickCount()) > 0)
        {
            MSG message;
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }
            plugin_host::dispatch (effect, effEditIdle);
            Sleep (10);
        }
    }

    ERect editorRect (AEffect* effect)
    {
        ERect* rect = nullptr;
        plugin_host::dispatch (effect, effEditGetRect, 0, 0, &rect);
        return rect != nullptr ? *rect : ERect {};
    }
}

TEST (PluginEditor, OpensInAHostWindowAndIsCaptured)
{
    const auto& library = plugin_host::builtPlugin();
    AEffect* effect = library.createEffect();
    ASSERT_NE (effect, nullptr) << library.error;
    ASSERT_NE (effect->flags & effFlagsHasEditor, 0);

    const ERect before = editorRect (effect);
    const int width = before.right - before.left;
    const int height = before.bottom - before.top;
    ASSERT_EQ (width, expectedEditorWidth);
    ASSERT_EQ (height, expectedEditorHeight);

    // Opened twice, so closing and reopening is covered; the screenshot is of the second.
    for (int round = 0; round < 2; ++round)
    {
        HostWindow host (width, height);
        ASSERT_NE (host.handle, nullptr);
        plugin_host::dispatch (effect, effEditOpen, 0, 0, host.handle);
        pumpMessages (effect, 1500);

        HWND editor = GetWindow (host.handle, GW_CHILD);
        ASSERT_NE (editor, nullptr) << "the editor put no window into the host's";
        RECT editorClient;
        GetClientRect (editor, &editorClient);
        EXPECT_EQ (editorClient.right, width);
        EXPECT_EQ (editorClient.bottom, height);
        const ERect open = editorRect (effect);
        EXPECT_EQ (open.right - open.left, width);
        EXPECT_EQ (open.bottom - open.top, height);

        if (round == 1)
        {
            const auto capture = win32_capture::captureClientArea (host.handle);
            ASSERT_EQ (capture.width, width);
            // A painted editor shows text and controls, not one flat colour.
            EXPECT_GT (capture.distinctColours(), 8u);
            EXPECT_TRUE (screenshot_png::write (build_machine::path (VASKIRIN_SCREENSHOT_PATH), capture.width, capture.height, capture.rgb))
                << VASKIRIN_SCREENSHOT_PATH;
        }

        plugin_host::dispatch (effect, effEditClose);
        pumpMessages (effect, 200);
        EXPECT_EQ (GetWindow (host.handle, GW_CHILD), nullptr) << "the editor's window outlived effEditClose";
    }
    plugin_host::Library::closeEffect (effect);
}
