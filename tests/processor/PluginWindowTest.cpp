// The plug-in's window in a real X server, driven the way a Linux host drives it: the built VST
// binary is loaded through VSTPluginMain, its editor is attached to a host window on a private
// Xvfb, the host thread pumps the editor with effEditIdle, and real mouse input (XTest) moves
// the controls. The host must receive the automation of the parameter under the pointer, and
// the editor must close and reopen cleanly. After a pop-up menu closes, the window must show what
// it draws when asked for all of it, with and without a window manager; the plug-in must close
// cleanly after the host closed its window over an overlay. A screenshot of the window is written
// to the build folder for people to look at.

#include "ChildProcess.h"
#include "EditorControlPoints.h"
#include "PluginWindowSession.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using editor_points::ControlGesture;
    using editor_points::Gesture;

    // One X server and one plug-in instance for the whole run, as in a host session, in an empty
    // home folder: the window's file actions find no manual or preset of the user's.
    class WindowEnvironment final : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "vaskirin-plugin-window-XXXXXX").string();
            if (::mkdtemp (pattern.data()) != nullptr)
            {
                home = pattern;
                setenv ("HOME", home.c_str(), 1);
            }
            session = std::make_unique<PluginWindowSession> (VASKIRIN_VST_PATH, PluginWindowSession::Display::privateServer);
        }

        void TearDown() override
        {
            session.reset();
            if (! home.empty())
                std::filesystem::remove_all (home);
        }

        std::string home;
        std::unique_ptr<PluginWindowSession> session;
    };

    WindowEnvironment* const environment = static_cast<WindowEnvironment*> (::testing::AddGlobalTestEnvironment (new WindowEnvironment));

    class PluginWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_FALSE (environment->home.empty()) << "no home folder";
            ASSERT_TRUE (environment->session->failure().empty()) << environment->session->failure();
        }

        void TearDown() override
        {
            plugin().closeEditor();
        }

        static PluginWindowSession& session() { return *environment->session; }
        static HostedVstPlugin& plugin() { return session().plugin(); }
        static X11HostWindow& window() { return session().window(); }
        static void idleFor (int milliseconds) { session().idleFor (milliseconds); }

        static std::vector<HostedVstPlugin::HostMessage> automationOf (const std::vector<HostedVstPlugin::HostMessage>& messages)
        {
            std::vector<HostedVstPlugin::HostMessage> automation;
            for (const auto& m : messages)
                if (m.opcode == audioMasterAutomate)
                    automation.push_back (m);
            return automation;
        }

        // Performs one row of the control table with real pointer input and returns the
        // automation the host received from it.
        static std::vector<HostedVstPlugin::HostMessage> perform (const ControlGesture& row)
        {
            plugin().setParameter (row.parameterIndex, row.startValue);
            idleFor (400);   // the window shows the start value
            plugin().takeMessages();

            window().movePointer (row.at.x, row.at.y);
            idleFor (50);
            window().pressButton();
            idleFor (50);
            if (row.gesture == Gesture::drag)
            {
                constexpr int steps = 12;
                for (int s = 1; s <= steps; ++s)
                {
                    window().movePointer (row.at.x + (row.to.x - row.at.x) * s / steps,
                                          row.at.y + (row.to.y - row.at.y) * s / steps);
                    idleFor (20);
                }
            }
            window().releaseButton();
            if (row.gesture == Gesture::choose)
            {
                // The press opened the menu; released this soon, it stays open for the entry.
                idleFor (400);
                window().movePointer (row.to.x, row.to.y);
                idleFor (100);
                window().pressButton();
                idleFor (50);
                window().releaseButton();
            }

            std::vector<HostedVstPlugin::HostMessage> automation;
            session().idleUntil ([&] {
                for (const auto& m : automationOf (plugin().takeMessages()))
                    automation.push_back (m);
                const float last = row.secondParameterIndex < 0 ? row.expectedValue : row.secondExpectedValue;
                return ! automation.empty() && std::abs (automation.back().value - last) <= row.tolerance;
            }, 2000);
            idleFor (100);
            for (const auto& m : automationOf (plugin().takeMessages()))
                automation.push_back (m);

            // Park the pointer away from the controls, so the next press is no double-click.
            window().movePointer (0, 0);
            idleFor (50);
            return automation;
        }

        static void expectSent (const ControlGesture& row, const std::vector<HostedVstPlugin::HostMessage>& automation)
        {
            SCOPED_TRACE (row.control);
            ASSERT_FALSE (automation.empty()) << "no automation reached the host";
            if (row.secondParameterIndex < 0)
            {
                for (const auto& m : automation)
                    EXPECT_EQ (m.index, row.parameterIndex) << "value " << m.value;
                EXPECT_NEAR (automation.back().value, row.expectedValue, row.tolerance);
                EXPECT_FLOAT_EQ (plugin().getParameter (row.parameterIndex), automation.back().value);
                return;
            }

            // A pad sends its two parameters in pairs, the first one first.
            ASSERT_EQ (automation.size() % 2, 0u);
            for (std::size_t i = 0; i < automation.size(); i += 2)
            {
                EXPECT_EQ (automation[i].index, row.parameterIndex);
                EXPECT_EQ (automation[i + 1].index, row.secondParameterIndex);
            }
            const auto& first = automation[automation.size() - 2];
            const auto& second = automation.back();
            EXPECT_NEAR (first.value, row.expectedValue, row.tolerance);
            EXPECT_NEAR (second.value, row.secondExpectedValue, row.tolerance);
            EXPECT_FLOAT_EQ (plugin().getParameter (row.parameterIndex), first.value);
            EXPECT_FLOAT_EQ (plugin().getParameter (row.secondParameterIndex), second.value);
        }

        static std::size_t heapInUse()
        {
            const auto info = mallinfo2();
            return info.uordblks + info.hblkhd;
        }
    };
}

TEST_F (PluginWindow, OpensAtItsSizeInTheHostWindowAndDraws)
{
    const auto size = session().openEditor();
    EXPECT_EQ (size.width, editor_points::windowSize.width);
    EXPECT_EQ (size.height, editor_points::windowSize.height);

    // The editor's own X window fills the host window at the reported size.
    const auto editorWindow = window().geometry (window().childWindow());
    EXPECT_TRUE (editorWindow.viewable);
    EXPECT_EQ (editorWindow.x, 0);
    EXPECT_EQ (editorWindow.y, 0);
    EXPECT_EQ (editorWindow.width, size.width);
    EXPECT_EQ (editorWindow.height, size.height);

    // The host window is black until the editor has painted; a drawn window has many colours.
    RgbImage shot;
    const bool drawn = session().idleUntil ([&] {
        shot = window().capture();
        return shot.countColours (64) > 8;
    }, 5000);
    EXPECT_TRUE (drawn) << "the window shows no drawing";
    // The picture for people: once the first refresh ticks have set every control.
    idleFor (300);
    shot = window().capture();
    ASSERT_EQ (shot.width, size.width);
    ASSERT_EQ (shot.height, size.height);
    EXPECT_TRUE (shot.writePng (VASKIRIN_SCREENSHOT_PATH)) << VASKIRIN_SCREENSHOT_PATH;
}

TEST_F (PluginWindow, RealPointerInputAutomatesTheControlsParameter)
{
    ASSERT_GT (session().openEditor().width, 0);
    for (const auto& row : editor_points::controlGestures)
        expectSent (row, perform (row));
}

TEST_F (PluginWindow, ClosesAndReopensWithoutLeakOrCrash)
{
    const auto cycle = [] {
        session().openEditor();
        idleFor (200);   // painted
        plugin().closeEditor();
        idleFor (50);
    };

    // The first openings fill the framework's caches (fonts, glyphs, images); they level off
    // after a few openings, below a few hundred bytes per opening.
    for (int i = 0; i < 4; ++i)
        cycle();
    const std::size_t before = heapInUse();
    constexpr int cycles = 12;
    for (int i = 0; i < cycles; ++i)
    {
        cycle();
        EXPECT_EQ (window().childWindow(), 0u) << "the editor's window outlived the editor";
    }
    const std::size_t after = heapInUse();
    const double growthPerCycle = (static_cast<double> (after) - static_cast<double> (before)) / cycles;
    // A leaked slider and its parent component alone add about 6 KB per opening.
    EXPECT_LT (growthPerCycle, 4096.0) << "heap grew by " << growthPerCycle << " bytes per open and close";

    // The reopened window still takes input.
    ASSERT_GT (session().openEditor().width, 0);
    const auto& row = editor_points::controlGestures[0];
    expectSent (row, perform (row));
}

//==============================================================================
namespace
{
    // The window with a window manager framing the host's window (true) or on the bare server,
    // idled as a host's timer does, at 50 Hz.
    class PluginWindowMenus : public PluginWindow, public ::testing::WithParamInterface<bool>
    {
    protected:
        void SetUp() override
        {
            PluginWindow::SetUp();
            if (! HasFatalFailure() && GetParam())
            {
                ASSERT_TRUE (windowManager.start (session().displayName())) << windowManager.error();
            }
        }

        void TearDown() override
        {
            PluginWindow::TearDown();
            windowManager.stop();
        }

        static void hostIdle (int milliseconds) { session().idleFor (milliseconds, 20); }

        // Text drawn twice may differ by a level or two of a component at a glyph's edge.
        static constexpr int textRoundingTolerance = 8;

        // Opens the menu with real pointer input, clicks the entry once the menu shows and waits
        // until the menu's window has gone; the pointer stays where it chose. (A window manager
        // keeps pop-up windows of its own.)
        static bool choose (const editor_points::MenuChoice& choice)
        {
            const auto before = window().popupWindows();
            const auto menuShown = [&] {
                for (const auto popup : window().popupWindows())
                    if (std::find (before.begin(), before.end(), popup) == before.end())
                        return true;
                return false;
            };
            click (choice.at);
            if (! session().idleUntil (menuShown, 3000))
                return false;
            hostIdle (300);
            click (choice.entry, 100);
            return session().idleUntil ([&] { return ! menuShown(); }, 3000);
        }

        // A click with real pointer input: the pointer comes to rest before the button goes down.
        static void click (editor_points::Point at, int restMilliseconds = 60)
        {
            window().movePointer (at.x, at.y);
            hostIdle (restMilliseconds);
            window().pressButton();
            hostIdle (60);
            window().releaseButton();
        }

        // A click, and the window's answer to it.
        static void clickAt (editor_points::Point at)
        {
            click (at);
            hostIdle (200);
        }

        // Keys as a player types them, a little apart.
        static void type (const std::string& text)
        {
            for (const char c : text)
            {
                window().typeText (std::string (1, c));
                hostIdle (20);
            }
        }

        static void press (const char* keyName)
        {
            window().pressKey (keyName);
            hostIdle (40);
        }

        // The presets folder in the session's home folder, as the window finds it.
        static std::filesystem::path presetsFolder()
        {
            return std::filesystem::path (environment->home) / "Documents" / "Orvalt" / "Presets" / "VaskirinBassAmp";
        }

        WindowManager windowManager;
    };
}

// What a menu covered is drawn again once it closes, with no input after the choosing click:
// within a few hundred milliseconds the window shows what it draws when the server asks it to
// draw all of itself.
TEST_P (PluginWindowMenus, ShowsItsWholeDrawingAfterAMenuCloses)
{
    ASSERT_GT (session().openEditor().width, 0);
    hostIdle (500);   // drawn, and the first refresh ticks have set every control
    const std::string shots = std::string (VASKIRIN_SCREENSHOT_PATH).substr (0, std::string (VASKIRIN_SCREENSHOT_PATH).size() - 4)
                            + (GetParam() ? "-managed-menu-" : "-bare-menu-");
    int index = 0;
    for (const auto& choice : editor_points::menuChoices)
    {
        SCOPED_TRACE (std::string (choice.control) + " > " + choice.entryText);
        ASSERT_TRUE (choose (choice)) << "the menu did not open and close";
        hostIdle (400);
        const RgbImage shown = window().capture();
        window().requestRedraw (window().childWindow());
        hostIdle (1000);
        const RgbImage redrawn = window().capture();
        const auto d = shown.differenceFrom (redrawn, textRoundingTolerance);
        EXPECT_EQ (d.pixels, 0) << "pixels left over in x " << d.left << " to " << d.right << ", y " << d.top << " to " << d.bottom
                                << " (" << shots << index << "-*.png)";
        if (d.pixels != 0)
        {
            shown.writePng (shots + std::to_string (index) + "-shown.png");
            redrawn.writePng (shots + std::to_string (index) + "-redrawn.png");
        }
        ++index;
    }
}

// The save browser's name fields take typed keys in a host: a click on the "file:" field or on
// NEW FOLDER's name field lets the player type there, edit with the arrows and Backspace, and
// confirm with SAVE, OK or Return. Before each click the host has taken the keyboard focus for
// its own window, as hosts do when they are used (a window manager does so on every click).
TEST_P (PluginWindowMenus, TypedNamesSaveAPresetAndMakeAFolder)
{
    std::filesystem::remove_all (presetsFolder());
    ASSERT_GT (session().openEditor().width, 0);
    hostIdle (500);
    const auto& points = editor_points::saveBrowser;
    const auto exists = [] (const std::filesystem::path& path) { return std::filesystem::exists (path); };
    const auto clickField = [] (editor_points::Point at) {
        window().takeFocus();
        hostIdle (100);
        clickAt (at);
    };
    window().takeKeyEvents();

    // "Host Tne", two steps left, "o": "Host Tone"; SAVE.
    ASSERT_TRUE (choose (editor_points::savePresetAs)) << "the options menu did not open and close";
    hostIdle (300);
    clickField (points.fileField);
    type ("Host Tne");
    press ("Left");
    press ("Left");
    type ("o");
    clickAt (points.saveButton);
    EXPECT_TRUE (session().idleUntil ([&] { return exists (presetsFolder() / "Host Tone.ovbp"); }, 3000))
        << "no preset saved under the typed name";

    // NEW FOLDER, "Gigs", Backspace: "Gig"; OK. Then "Slap" in the file field and Return.
    ASSERT_TRUE (choose (editor_points::savePresetAs)) << "the options menu did not open and close";
    hostIdle (300);
    clickAt (points.newFolderButton);
    clickField (points.folderNameField);
    type ("Gigs");
    press ("BackSpace");
    clickAt (points.folderOkButton);
    EXPECT_TRUE (session().idleUntil ([&] { return std::filesystem::is_directory (presetsFolder() / "Gig"); }, 3000))
        << "no folder made under the typed name";
    clickField (points.fileField);
    type ("Slap");
    press ("Return");
    EXPECT_TRUE (session().idleUntil ([&] { return exists (presetsFolder() / "Slap.ovbp"); }, 3000))
        << "Return did not save under the typed name";

    // The fields kept every key they took; none went on to the host.
    hostIdle (100);
    const auto toHost = window().takeKeyEvents();
    EXPECT_TRUE (toHost.empty()) << toHost.size() << " key events reached the host, the first " << toHost.front();
}

// Keys that no control of the window takes go on to the host (a host's space bar starts its
// transport), press and release; a drop-down with the focus keeps its arrows.
TEST_P (PluginWindowMenus, KeysNoControlTakesGoOnToTheHost)
{
    ASSERT_GT (session().openEditor().width, 0);
    hostIdle (500);
    window().takeKeyEvents();
    const auto hostReceives = [] (const std::vector<std::string>& expected) {
        std::vector<std::string> received;
        session().idleUntil ([&] {
            for (auto& e : window().takeKeyEvents())
                received.push_back (e);
            return received.size() >= expected.size();
        }, 2000);
        hostIdle (100);
        for (auto& e : window().takeKeyEvents())
            received.push_back (e);
        return received;
    };

    // A click on the panel gives the window the focus and no control of it.
    clickAt (editor_points::noControl);
    press ("space");
    EXPECT_EQ (hostReceives ({ "press space", "release space" }), (std::vector<std::string> { "press space", "release space" }));

    // The input box, clicked, has the focus (its menu closed with Escape): Down selects the next
    // input, and only the space bar goes on.
    plugin().setParameter (1, 0.0f);
    hostIdle (200);
    plugin().takeMessages();
    const auto& inputBox = editor_points::controlGestures[4];
    ASSERT_STREQ (inputBox.control, "inChannelMenu_");
    clickAt (inputBox.at);
    hostIdle (300);
    press ("Escape");
    hostIdle (200);
    press ("Down");
    press ("space");
    EXPECT_EQ (hostReceives ({ "press space", "release space" }), (std::vector<std::string> { "press space", "release space" }));
    std::vector<HostedVstPlugin::HostMessage> automation;
    session().idleUntil ([&] {
        for (const auto& m : automationOf (plugin().takeMessages()))
            automation.push_back (m);
        return ! automation.empty();
    }, 2000);
    ASSERT_FALSE (automation.empty()) << "Down did not select the next input";
    EXPECT_EQ (automation.back().index, 1);
    EXPECT_NEAR (automation.back().value, 1.0f / 3.0f, 1e-4f);
    window().movePointer (0, 0);
    hostIdle (50);
}

INSTANTIATE_TEST_SUITE_P (WindowManager, PluginWindowMenus, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& managed) { return managed.param ? "Openbox" : "BareServer"; });

//==============================================================================
// A host that closes the window while one of the window's own overlays is up (the about box),
// then closes the plug-in: the framework keeps such an editor until the plug-in closes and then
// deletes its native window on the host's thread, racing the framework's own message thread.
// The fault lies in the plug-in's end, so each round is a fresh process running the round below.
namespace
{
    constexpr const char* closeRoundVariable = "VASKIRIN_CLOSE_WITH_OVERLAY_ROUND";

    class CloseWithOverlayRound final : public PluginWindow
    {
    public:
        void TestBody() override
        {
            ASSERT_GT (session().openEditor().width, 0);
            idleFor (300);
            window().movePointer (50, 585);   // the maker's logo: the about box
            idleFor (50);
            window().pressButton();
            idleFor (50);
            window().releaseButton();
            // Closed at once, while the window still has drawing of the about box to do.
            idleFor (5);
            plugin().closeEditor();
            // The host carries on for a while without idling the closed window; then the
            // environment closes the plug-in as the process ends.
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }
    };

    // Registered only in the rounds' processes, never listed for the test run itself.
    const bool closeRoundRegistered = std::getenv (closeRoundVariable) != nullptr
        && (::testing::RegisterTest ("PluginWindowCloseRound", "Run", nullptr, nullptr, __FILE__, __LINE__,
                                     [] () -> PluginWindow* { return new CloseWithOverlayRound; }), true);
}

TEST (PluginWindowClose, PluginClosesCleanlyAfterItsWindowClosedOverAnOverlay)
{
    // Without the mend about one round in eight crashed.
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round)
    {
        ChildProcess::Options options;
        options.arguments = { "/proc/self/exe", "--gtest_filter=PluginWindowCloseRound.*" };
        options.environment = { { closeRoundVariable, "1" } };
        ChildProcess child (options);
        ASSERT_TRUE (child.started()) << child.error();
        const auto exit = child.waitForExit (std::chrono::seconds (60));
        ASSERT_TRUE (exit.has_value()) << "round " << round << " did not end";
        ASSERT_EQ (*exit, 0) << "round " << round << " ended with " << *exit << " (a signal counts as 128 + its number)";
    }
}
