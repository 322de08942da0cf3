// The plug-in's window in a real X server, driven the way a Linux host drives it: the built VST
// binary is loaded through VSTPluginMain, its editor is attached to a host window on a private
// Xvfb, the host thread pumps the editor with effEditIdle, and real mouse input (XTest) moves
// the controls. The host must receive the automation of the parameter under the pointer, and
// the editor must close and reopen cleanly. A screenshot of the window is written to the build
// folder for people to look at.

#include "EditorControlPoints.h"
#include "PluginWindowSession.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
    using editor_points::ControlGesture;
    using editor_points::Gesture;

    // One X server and one plug-in instance for the whole run, as in a host session.
    class WindowEnvironment final : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            session = std::make_unique<PluginWindowSession> (VASKIRIN_VST_PATH, PluginWindowSession::Display::privateServer);
        }

        void TearDown() override { session.reset(); }

        std::unique_ptr<PluginWindowSession> session;
    };

    WindowEnvironment* const environment = static_cast<WindowEnvironment*> (::testing::AddGlobalTestEnvironment (new WindowEnvironment));

    class PluginWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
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
