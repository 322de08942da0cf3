// The plug-in's editor in a Win32 host window, as a Windows host shows it: effEditGetRect gives
// its size, effEditOpen puts it into the host's window, the host pumps its message queue and
// calls effEditIdle, and effEditClose takes it out again. A screenshot of the window goes to the
// build folder for people to look at (no golden image). Real input (SendInput) types names into
// the save browser's fields.

#include "BuildMachinePath.h"
#include "BuiltPlugin.h"
#include "DocumentsFolderRedirect.h"
#include "EditorControlPoints.h"
#include "HostedVstPlugin.h"
#include "Win32Input.h"
#include "Win32WindowCapture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <system_error>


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
    void pumpMessages (HostedVstPlugin& plugin, DWORD milliseconds)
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
            plugin.idle();
            Sleep (10);
        }
    }

    bool pumpUntil (HostedVstPlugin& plugin, const std::function<bool()>& done, DWORD milliseconds)
    {
        const DWORD end = GetTickCount() + milliseconds;
        while (! done())
        {
            if (static_cast<LONG> (end - GetTickCount()) <= 0)
                return false;
            pumpMessages (plugin, 20);
        }
        return true;
    }

    // A documents folder of the test's own, in place of the user's, for the object's life.
    struct TemporaryDocuments
    {
        static std::filesystem::path made (const std::filesystem::path& folder)
        {
            std::error_code ignored;
            std::filesystem::remove_all (folder, ignored);
            std::filesystem::create_directories (folder, ignored);
            return folder;
        }

        ~TemporaryDocuments()
        {
            std::error_code ignored;
            std::filesystem::remove_all (folder, ignored);
        }

        const std::filesystem::path folder = made (std::filesystem::temp_directory_path() / L"vaskirin-editor-test-documents");
        DocumentsFolderRedirect redirect { folder.wstring() };
    };
}

TEST (PluginEditor, OpensInAHostWindowAndIsCaptured)
{
    HostedVstPlugin plugin (builtPlugin());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.error();
    ASSERT_NE (plugin.plugin()->flags & effFlagsHasEditor, 0);

    const auto before = plugin.editorSize();
    const int width = before.width;
    const int height = before.height;
    ASSERT_EQ (width, expectedEditorWidth);
    ASSERT_EQ (height, expectedEditorHeight);

    // Opened twice, so closing and reopening is covered; the screenshot is of the second.
    for (int round = 0; round < 2; ++round)
    {
        HostWindow host (width, height);
        ASSERT_NE (host.handle, nullptr);
        ASSERT_TRUE (plugin.openEditor (host.handle));
        pumpMessages (plugin, 1500);

        HWND editor = GetWindow (host.handle, GW_CHILD);
        ASSERT_NE (editor, nullptr) << "the editor put no window into the host's";
        RECT editorClient;
        GetClientRect (editor, &editorClient);
        EXPECT_EQ (editorClient.right, width);
        EXPECT_EQ (editorClient.bottom, height);
        const auto open = plugin.editorSize();
        EXPECT_EQ (open.width, width);
        EXPECT_EQ (open.height, height);

        if (round == 1)
        {
            const auto capture = win32_capture::captureClientArea (host.handle);
            ASSERT_EQ (capture.width, width);
            // A painted editor shows text and controls, not one flat colour.
            EXPECT_GT (capture.countColours (64), 8);
            EXPECT_TRUE (capture.writePng (build_machine::path (VASKIRIN_SCREENSHOT_PATH))) << VASKIRIN_SCREENSHOT_PATH;
        }

        plugin.closeEditor();
        pumpMessages (plugin, 200);
        EXPECT_EQ (GetWindow (host.handle, GW_CHILD), nullptr) << "the editor's window outlived effEditClose";
    }
}

// The save browser's name fields take typed keys: a click on the "file:" field or on NEW
// FOLDER's name field lets the player type there, edit with the arrows and Backspace, and
// confirm with SAVE, OK or Return.
TEST (PluginEditor, TypedNamesSaveAPresetAndMakeAFolder)
{
    TemporaryDocuments documents;
    ASSERT_TRUE (documents.redirect.isActive()) << "the documents folder could not be moved";
    const auto presets = documents.folder / L"Orvalt" / L"Presets" / L"VaskirinBassAmp";

    HostedVstPlugin plugin (builtPlugin());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.error();
    const auto size = plugin.editorSize();
    HostWindow host (size.width, size.height);
    ASSERT_NE (host.handle, nullptr);
    ASSERT_TRUE (plugin.openEditor (host.handle));
    SetForegroundWindow (host.handle);
    pumpMessages (plugin, 1500);

    const auto pump = [&] (int milliseconds) { pumpMessages (plugin, static_cast<DWORD> (milliseconds)); };
    const auto clickAt = [&] (editor_points::Point at) {
        POINT screen { at.x, at.y };
        ClientToScreen (host.handle, &screen);
        win32_input::click (screen.x, screen.y, pump);
        pump (300);
    };
    const auto type = [&] (const wchar_t* text) { win32_input::typeText (text, pump); };
    const auto press = [&] (WORD virtualKey) {
        win32_input::pressKey (virtualKey);
        pump (40);
    };
    const auto saveAs = [&] {
        clickAt (editor_points::savePresetAs.at);
        pump (300);
        clickAt (editor_points::savePresetAs.entry);
        pump (300);
    };
    const auto& points = editor_points::saveBrowser;

    // "Host Tne", two steps left, "o": "Host Tone"; SAVE.
    saveAs();
    clickAt (points.fileField);
    type (L"Host Tne");
    press (VK_LEFT);
    press (VK_LEFT);
    type (L"o");
    clickAt (points.saveButton);
    EXPECT_TRUE (pumpUntil (plugin, [&] { return std::filesystem::exists (presets / L"Host Tone.ovbp"); }, 3000))
        << "no preset saved under the typed name";

    // NEW FOLDER, "Gigs", Backspace: "Gig"; OK. Then "Slap" in the file field and Return.
    saveAs();
    clickAt (points.newFolderButton);
    clickAt (points.folderNameField);
    type (L"Gigs");
    press (VK_BACK);
    clickAt (points.folderOkButton);
    EXPECT_TRUE (pumpUntil (plugin, [&] { return std::filesystem::is_directory (presets / L"Gig"); }, 3000))
        << "no folder made under the typed name";
    clickAt (points.fileField);
    type (L"Slap");
    press (VK_RETURN);
    EXPECT_TRUE (pumpUntil (plugin, [&] { return std::filesystem::exists (presets / L"Slap.ovbp"); }, 3000))
        << "Return did not save under the typed name";

    plugin.closeEditor();
    pump (200);
}
