// The built Windows application end to end, under Wine in CI: it starts, shows its window with
// the "Preference" menu and the "Audio Settings" dialog, runs audio on the system's default
// device, writes its settings under %APPDATA%\Orvalt and quits by itself on the tests' switch.
// Input is real (SendInput). Wine's audio goes to ALSA, whose default device the test run
// (scripts/windows/run-tests.sh) points at a file named in VASKIRIN_ALSA_OUTPUT: while the
// application plays, that file grows.

#include "DesktopSession.h"
#include "WindowsProcess.h"

#include "BuildMachinePath.h"
#include "WaitUntil.h"
#include "Win32WindowCapture.h"

#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "standalone/FilterStateText.h"
#include "standalone/StandaloneSettings.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace standalone_test
{
    namespace
    {
        using namespace std::chrono_literals;
        using P = ParameterIndex;

        const std::wstring windowTitle = L"Orvalt Vaskirin Bass Amp";
        const std::wstring dialogTitle = L"Audio Settings";
        constexpr int quitAfterSeconds = 30;

        std::wstring applicationPath()
        {
            return juce::String (build_machine::path (VASKIRIN_STANDALONE_PATH)).toWideCharPointer();
        }

        juce::File environmentFolder (const wchar_t* name)
        {
            wchar_t value[MAX_PATH] {};
            const DWORD length = GetEnvironmentVariableW (name, value, MAX_PATH);
            return length > 0 && length < MAX_PATH ? juce::File (juce::String (value)) : juce::File();
        }

        // The file Wine's ALSA default device writes, or none outside the Wine test run.
        juce::File alsaOutput()
        {
            wchar_t value[1024] {};
            const DWORD length = GetEnvironmentVariableW (L"VASKIRIN_ALSA_OUTPUT", value, 1024);
            if (length == 0 || length >= 1024)
                return {};
            return juce::File (juce::String (build_machine::path (juce::String (value).toStdString())));
        }

        // The process's visible windows, for failure messages.
        std::string describeWindows (DWORD processId)
        {
            std::string text;
            for (auto window : desktop::visibleWindowsOf (processId))
            {
                RECT r {};
                GetWindowRect (window, &r);
                text += "\n  \"" + juce::String (desktop::titleOf (window).c_str()).toStdString() + "\" at " + std::to_string (r.left) + ","
                      + std::to_string (r.top) + " size " + std::to_string (r.right - r.left) + " x " + std::to_string (r.bottom - r.top);
            }
            return text;
        }
    }

    //==============================================================================
    class WindowsAppTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // %APPDATA% as Windows names it to every program: the expected home of the settings.
            const auto appData = environmentFolder (L"APPDATA");
            ASSERT_NE (appData, juce::File()) << "no APPDATA";
            settingsFile = appData.getChildFile ("Orvalt").getChildFile ("VaskirinBassAmp.settings");
            // A user's own settings are put aside for the test and come back afterwards.
            backup = settingsFile.getSiblingFile ("VaskirinBassAmp.settings.before-test");
            if (settingsFile.existsAsFile())
            {
                ASSERT_TRUE (settingsFile.moveFileTo (backup));
            }
        }

        void TearDown() override
        {
            // Every process this test started, by its handle, whatever happened.
            apps.clear();
            settingsFile.deleteFile();
            if (backup.existsAsFile())
                backup.moveFileTo (settingsFile);
        }

        WindowsProcess& startApp (const std::wstring& arguments)
        {
            apps.push_back (std::make_unique<WindowsProcess> (applicationPath(), arguments));
            return *apps.back();
        }

        std::optional<HWND> waitForOneWindow (const WindowsProcess& app, const std::wstring& title, std::chrono::milliseconds timeout = 30s)
        {
            std::vector<HWND> found;
            waitUntil ([&] { return (found = desktop::windowsNamed (app.id(), title)).size() == 1; }, timeout);
            if (found.size() != 1)
                return std::nullopt;
            return found.front();
        }

        // Whether the file Wine's audio writes grows over the next second, twice in a row.
        bool audioRuns (const juce::File& output)
        {
            for (int second = 0; second < 2; ++second)
            {
                const auto before = output.getSize();
                std::this_thread::sleep_for (1s);
                if (output.getSize() <= before)
                    return false;
            }
            return true;
        }

        // The pop-up menu: the application's window the framework names "menu". Its drop shadow
        // is drawn by thin windows of its own, which can show before it.
        std::optional<HWND> popupMenu (const WindowsProcess& app)
        {
            const auto menus = desktop::windowsNamed (app.id(), L"menu");
            if (menus.size() != 1)
                return std::nullopt;
            return menus.front();
        }

        // "Preference" > "Audio Settings" on the main window: a click on the menu's name opens
        // its pop-up, a click on its one item opens the dialog. The item is clicked once the
        // screen shows the menu at that point (a slow machine shows it a while after it exists);
        // a click that came before the window took it is repeated, as a user would.
        std::optional<HWND> openAudioSettings (const WindowsProcess& app, HWND window, int menuBarHeight)
        {
            const auto client = desktop::clientRectOnScreen (window);
            POINT item {};
            const auto menuTakesClicks = [&] {
                const auto menu = popupMenu (app);
                if (! menu.has_value())
                    return false;
                RECT bounds {};
                GetWindowRect (*menu, &bounds);
                item = { (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2 };
                return WindowFromPoint (item) == *menu;
            };
            for (int attempt = 0; attempt < 4; ++attempt)
            {
                if (! popupMenu (app).has_value())
                    desktop::click (client.left + 30, client.top + menuBarHeight / 2);
                if (! waitUntil (menuTakesClicks, 10s))
                    continue;
                std::this_thread::sleep_for (300ms);
                if (! menuTakesClicks())
                    continue;
                desktop::click (item.x, item.y);
                // Building the dialog lists the audio devices, which takes seconds on a busy machine.
                if (const auto dialog = waitForOneWindow (app, dialogTitle, 20s))
                    return dialog;
            }
            return std::nullopt;
        }

        std::unique_ptr<juce::PropertiesFile> readSettings() const
        {
            auto options = StandaloneSettings::options ("VaskirinBassAmp");
            options.doNotSave = true;
            return std::make_unique<juce::PropertiesFile> (settingsFile, options);
        }

        juce::File settingsFile, backup;
        std::vector<std::unique_ptr<WindowsProcess>> apps;
    };

    //==============================================================================
    TEST_F (WindowsAppTest, ShowsItsWindowRunsAudioAndQuitsByItselfKeepingItsSettings)
    {
        const auto output = alsaOutput();
        ASSERT_NE (output, juce::File()) << "VASKIRIN_ALSA_OUTPUT names no file (scripts/windows/run-tests.sh sets it)";
        output.deleteFile();

        const auto started = std::chrono::steady_clock::now();
        auto& app = startApp (L"--quit-after=" + std::to_wstring (quitAfterSeconds));
        ASSERT_TRUE (app.started()) << "the application did not start";
        const auto window = waitForOneWindow (app, windowTitle);
        ASSERT_TRUE (window.has_value()) << "no window";

        // Once it has settled, the client area holds the menu bar and the 800 x 600 editor, whole;
        // the window has a minimise and a close button but cannot be resized or maximised.
        RECT client {};
        const auto holdsTheContent = [&] {
            GetClientRect (*window, &client);
            return client.right == 800 && client.bottom > 600 + 10 && client.bottom < 600 + 40;
        };
        EXPECT_TRUE (waitUntil (holdsTheContent, 5s)) << "client area " << client.right << " x " << client.bottom;
        const int menuBarHeight = client.bottom - 600;
        const auto style = static_cast<DWORD> (GetWindowLongW (*window, GWL_STYLE));
        EXPECT_NE (style & WS_MINIMIZEBOX, 0u);
        EXPECT_NE (style & WS_SYSMENU, 0u);
        EXPECT_EQ (style & WS_THICKFRAME, 0u);
        EXPECT_EQ (style & WS_MAXIMIZEBOX, 0u);

        // Menu bar and editor are drawn, down to the editor's bottom rows, and the picture has
        // settled: a slow machine shows the window at its final size a moment before the content
        // corrected to that size is drawn in it. Two pictures a second apart must agree (only the
        // level meter moves).
        const auto drawnWhole = [&] (const RgbImage& shot) {
            return shot.width > 0 && menuBarHeight > 0 && shot.height >= menuBarHeight + 600
                && shot.drawn (0, menuBarHeight) && shot.drawn (menuBarHeight, menuBarHeight + 300)
                && shot.drawn (menuBarHeight + 570, menuBarHeight + 600);
        };
        RgbImage screenshot;
        EXPECT_TRUE (waitUntil ([&] {
            const auto earlier = win32_capture::captureClientArea (*window);
            std::this_thread::sleep_for (1s);
            screenshot = win32_capture::captureClientArea (*window);
            return drawnWhole (earlier) && drawnWhole (screenshot) && earlier.width == screenshot.width
                && earlier.height == screenshot.height
                && screenshot.differenceFrom (earlier).pixels < screenshot.width * screenshot.height / 100;
        }, 15s)) << "the window was not drawn, or its picture kept changing";
        ASSERT_GT (screenshot.width, 0);
        EXPECT_GT (screenshot.countColours (1000), 100);
        EXPECT_TRUE (screenshot.writePng (build_machine::path (VASKIRIN_SCREENSHOT_PATH))) << VASKIRIN_SCREENSHOT_PATH;

        // What the window shows is what it draws when asked for all of it: nothing is left over
        // from an earlier size.
        RedrawWindow (*window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        std::this_thread::sleep_for (1s);
        const auto redrawn = win32_capture::captureClientArea (*window);
        ASSERT_EQ (redrawn.width, screenshot.width);
        ASSERT_EQ (redrawn.height, screenshot.height);
        const auto changed = redrawn.differenceFrom (screenshot).pixels;
        const auto allowed = redrawn.width * redrawn.height / 100;
        EXPECT_LT (changed, allowed) << "pixels that a full redraw changed";
        if (changed >= allowed)
            redrawn.writePng (build_machine::path (VASKIRIN_REDRAWN_SCREENSHOT_PATH));

        // Audio runs on the default device.
        EXPECT_TRUE (waitUntil ([&] { return output.getSize() > 0; }, 10s)) << "no audio reached the default device";
        EXPECT_TRUE (audioRuns (output)) << "the audio stopped";

        // A second start, with the switch, ends at once and opens no window; the running instance
        // neither quits early on the switch handed over to it nor loses its window.
        {
            WindowsProcess second (applicationPath(), L"--quit-after=1");
            const auto secondExit = second.waitForExit (15s);
            ASSERT_TRUE (secondExit.has_value()) << "the second instance keeps running";
            EXPECT_EQ (*secondExit, 0u);
        }
        std::this_thread::sleep_for (3s);
        EXPECT_TRUE (app.isRunning());
        EXPECT_EQ (desktop::windowsNamed (app.id(), windowTitle).size(), 1u);

        // The one menu opens "Audio Settings"; Escape closes it.
        const auto dialog = openAudioSettings (app, *window, menuBarHeight);
        ASSERT_TRUE (dialog.has_value()) << "the dialog did not open; windows:" << describeWindows (app.id());
        RECT dialogClient {};
        GetClientRect (*dialog, &dialogClient);
        EXPECT_NEAR (dialogClient.right, 500, 4);   // the selector sets its own height
        RgbImage dialogShot;
        EXPECT_TRUE (waitUntil ([&] { return (dialogShot = win32_capture::captureClientArea (*dialog)).countColours (64) > 8; }, 10s))
            << "the dialog was not drawn";
        EXPECT_TRUE (dialogShot.writePng (build_machine::path (VASKIRIN_DIALOG_SCREENSHOT_PATH))) << VASKIRIN_DIALOG_SCREENSHOT_PATH;
        desktop::pressEscapeIn (*dialog);
        EXPECT_TRUE (waitUntil ([&] { return desktop::windowsNamed (app.id(), dialogTitle).empty(); }, 5s)) << "Escape left the dialog open";
        EXPECT_TRUE (audioRuns (output)) << "the audio stopped after the dialog";

        // The switch ends it normally, not before its time.
        const auto exit = app.waitForExit (std::chrono::seconds (quitAfterSeconds + 30));
        ASSERT_TRUE (exit.has_value()) << "the application did not quit by itself";
        EXPECT_EQ (*exit, 0u);
        EXPECT_GE (std::chrono::steady_clock::now() - started, std::chrono::seconds (quitAfterSeconds));

        // The settings file in %APPDATA%\Orvalt with its three keys; the state is the factory
        // program, power on.
        ASSERT_TRUE (settingsFile.existsAsFile()) << settingsFile.getFullPathName();
        const auto settings = readSettings();
        EXPECT_TRUE (settings->containsKey (StandaloneSettings::audioDeviceStateKey));
        EXPECT_TRUE (settings->getValue (StandaloneSettings::mainWindowPosKey).isNotEmpty());
        juce::MemoryBlock state;
        ASSERT_TRUE (FilterStateText::decode (settings->getValue (StandaloneSettings::filterStateKey), state));
        VaskirinBassAmpAudioProcessor processor;
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        EXPECT_EQ (processor.getParameter (P::bypass), 1.0f);
    }

    //==============================================================================
    // A device setup chosen earlier is opened at the next start, and what the device then runs
    // at is saved with it.
    TEST_F (WindowsAppTest, OpensTheSavedDeviceAndSavesWhatItRunsAt)
    {
        const auto output = alsaOutput();
        ASSERT_NE (output, juce::File()) << "VASKIRIN_ALSA_OUTPUT names no file (scripts/windows/run-tests.sh sets it)";
        output.deleteFile();

        // The system's default devices, as the application's first device kind lists them.
        juce::String deviceType, deviceName, inputName;
        {
            juce::AudioDeviceManager devices;
            auto& types = devices.getAvailableDeviceTypes();
            ASSERT_FALSE (types.isEmpty());
            auto* type = types.getFirst();
            type->scanForDevices();
            const auto names = type->getDeviceNames (false);
            ASSERT_FALSE (names.isEmpty()) << "no output device";
            deviceType = type->getTypeName();
            deviceName = names[juce::jmax (0, type->getDefaultDeviceIndex (false))];
            inputName = type->getDeviceNames (true)[juce::jmax (0, type->getDefaultDeviceIndex (true))];
        }
        {
            juce::XmlElement setup ("DEVICESETUP");
            setup.setAttribute ("deviceType", deviceType);
            setup.setAttribute ("audioOutputDeviceName", deviceName);
            setup.setAttribute ("audioInputDeviceName", inputName);
            juce::PropertiesFile settings (settingsFile, StandaloneSettings::options ("VaskirinBassAmp"));
            settings.setValue (StandaloneSettings::audioDeviceStateKey, &setup);
            ASSERT_TRUE (settings.save());
        }

        auto& app = startApp (L"--quit-after=6");
        ASSERT_TRUE (waitForOneWindow (app, windowTitle).has_value()) << "no window";
        EXPECT_TRUE (waitUntil ([&] { return output.getSize() > 0; }, 10s)) << "no audio reached " << deviceName;
        const auto exit = app.waitForExit (60s);
        ASSERT_TRUE (exit.has_value()) << "the application did not quit by itself";
        EXPECT_EQ (*exit, 0u);

        const auto saved = readSettings()->getXmlValue (StandaloneSettings::audioDeviceStateKey);
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getStringAttribute ("deviceType"), deviceType);
        EXPECT_EQ (saved->getStringAttribute ("audioOutputDeviceName"), deviceName);
        EXPECT_GT (saved->getIntAttribute ("audioDeviceRate"), 0);
    }
}
