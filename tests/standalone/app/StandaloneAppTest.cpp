// The built application end to end: under an X server of the test's own, on a JACK server with
// the dummy driver, fed and recorded by a JACK client of the test's own, driven through real X
// input. The window's content is whatever editor the processor makes, so only the window, its
// menu bar and the dialog are looked at, and the audio is judged against the processor run
// offline on the same signal.

#include "ApplicationTurn.h"
#include "JackDummyServer.h"
#include "JackLoopClient.h"
#include "XSession.h"

#include "ChildProcess.h"
#include "EditorControlPoints.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"
#include "WindowManager.h"
#include "XvfbServer.h"

#include "processor/PresetsFolder.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "standalone/FilterStateText.h"
#include "standalone/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace standalone_test
{
    namespace
    {
        using P = ParameterIndex;
        using namespace std::chrono_literals;

        constexpr const char* windowTitle = "Orvalt Vaskirin Bass Amp";
        constexpr const char* jackClientName = "Orvalt Vaskirin Bass Amp";   // the plug-in's name
        constexpr const char* dialogTitle = "Audio Settings";
        constexpr int rate = JackDummyServer::sampleRate;
        constexpr int screenWidth = 1280;
        constexpr int screenHeight = 1024;

        // One second of a bass note with a quieter treble tone; both repeat exactly each second.
        std::vector<float> testLoop()
        {
            std::vector<float> loop (static_cast<size_t> (rate));
            for (size_t k = 0; k < loop.size(); ++k)
            {
                const double t = static_cast<double> (k) / rate;
                loop[k] = static_cast<float> (0.25 * std::sin (2 * M_PI * 110.0 * t) + 0.05 * std::sin (2 * M_PI * 2000.0 * t));
            }
            return loop;
        }

        // The amplitude of one frequency in dB of full scale: Goertzel over a Hann window.
        double levelDb (const std::vector<float>& x, double frequency)
        {
            const double w = 2 * M_PI * frequency / rate;
            double re = 0.0, im = 0.0, windowSum = 0.0;
            const auto n = static_cast<double> (x.size());
            for (size_t k = 0; k < x.size(); ++k)
            {
                const double hann = 0.5 - 0.5 * std::cos (2 * M_PI * static_cast<double> (k) / n);
                re += hann * x[k] * std::cos (w * static_cast<double> (k));
                im -= hann * x[k] * std::sin (w * static_cast<double> (k));
                windowSum += hann;
            }
            return 20.0 * std::log10 (std::max (2.0 * std::hypot (re, im) / windowSum, 1e-12));
        }

        double rms (const std::vector<float>& x)
        {
            double sum = 0.0;
            for (float v : x)
                sum += static_cast<double> (v) * v;
            return std::sqrt (sum / static_cast<double> (x.size()));
        }

        // What the factory program makes of the loop: the processor alone, two in and two out,
        // at the server's rate and period, after as many seconds as the application has run.
        std::vector<float> predictedOutput (const std::vector<float>& loop, int seconds, int keep)
        {
            VaskirinBassAmpAudioProcessor processor;
            juce::AudioProcessor::BusesLayout stereo;
            stereo.inputBuses.add (juce::AudioChannelSet::stereo());
            stereo.outputBuses.add (juce::AudioChannelSet::stereo());
            processor.setBusesLayout (stereo);
            processor.prepareToPlay (rate, JackDummyServer::periodSize);

            std::vector<float> out;
            juce::AudioBuffer<float> buffer (2, JackDummyServer::periodSize);
            juce::MidiBuffer midi;
            for (int start = 0; start < seconds * rate; start += JackDummyServer::periodSize)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < JackDummyServer::periodSize; ++i)
                        buffer.setSample (c, i, loop[static_cast<size_t> (start + i) % loop.size()]);
                processor.processBlock (buffer, midi);
                out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + JackDummyServer::periodSize);
            }
            return { out.end() - keep, out.end() };
        }
    }

    //==============================================================================
    class StandaloneAppTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            turn = std::make_unique<ApplicationTurn> ("VaskirinBassAmp", 60s);
            ASSERT_TRUE (turn->obstacle().empty()) << turn->obstacle();
            scratch = std::make_unique<ScratchFolder> ("standalone-app");
            work = scratch->folder;
            ASSERT_TRUE (work.isDirectory());
            xvfb = std::make_unique<XvfbServer>();
            ASSERT_TRUE (xvfb->start (screenWidth, screenHeight, logPath ("xvfb")))
                << "Xvfb did not start: " << xvfb->error() << "; see " << logPath ("xvfb");
            x = std::make_unique<XSession> (xvfb->displayName());
            ASSERT_TRUE (x->connected());
        }

        void TearDown() override
        {
            // Every process this test started, by its id, whatever happened.
            apps.clear();
            loopClient.reset();
            jack.reset();
            x.reset();
            windowManager.reset();
            xvfb.reset();
            turn.reset();
            if (HasFailure() && scratch != nullptr)
            {
                scratch->keep = true;
                std::cout << "Logs kept in " << work.getFullPathName() << std::endl;
            }
            scratch.reset();
        }

        std::string logPath (const std::string& name) const
        {
            return work.getChildFile (name + ".log").getFullPathName().toStdString();
        }

        void startJack()
        {
            jack = std::make_unique<JackDummyServer> ("vaskirin-test-" + std::to_string (::getpid()), logPath ("jackd"));
            ASSERT_TRUE (jack->ready()) << "jackd did not start: " << logPath ("jackd");
        }

        // The application as a user starts it, with its own home and configuration folders.
        ChildProcess& startApp()
        {
            ChildProcess::Options options;
            options.arguments = { VASKIRIN_STANDALONE_PATH };
            options.environment = {
                { "HOME", work.getChildFile ("home").getFullPathName().toStdString() },
                { "XDG_CONFIG_HOME", work.getChildFile ("config").getFullPathName().toStdString() },
                { "DISPLAY", xvfb->displayName() },
                { "JACK_DEFAULT_SERVER", jack != nullptr ? jack->name() : "vaskirin-test-no-server" },
                { "JACK_NO_START_SERVER", "1" },
            };
            options.logFile = logPath ("app");
            apps.push_back (std::make_unique<ChildProcess> (options));
            return *apps.back();
        }

        std::optional<Window> waitForOneWindow (const char* title)
        {
            std::vector<Window> found;
            waitUntil ([&] { return (found = x->windowsNamed (title)).size() == 1; }, 20s);
            if (found.size() != 1)
                return std::nullopt;
            return found.front();
        }

        // The pop-up windows on the screen that are not among those (a window manager keeps
        // some of its own).
        std::vector<Window> popupsBesides (const std::vector<Window>& known)
        {
            std::vector<Window> found;
            for (const Window popup : x->popupWindows())
                if (std::find (known.begin(), known.end(), popup) == known.end())
                    found.push_back (popup);
            return found;
        }

        struct OpenedDialog
        {
            std::optional<XSession::Geometry> popup;   // the "Preference" menu as it first opened
            std::optional<Window> dialog;
        };

        // "Preference" > "Audio Settings" on a window at g; on a busy machine a click can come
        // before the menu takes it, so the user's way is repeated: open the menu again if it is
        // gone, click the item again.
        OpenedDialog openAudioSettings (const XSession::Geometry& g, int menuBarHeight)
        {
            OpenedDialog opened;
            const auto before = x->popupWindows();
            for (int attempt = 0; attempt < 3 && ! opened.dialog.has_value(); ++attempt)
            {
                std::vector<Window> popups;
                if (popupsBesides (before).empty())
                    x->click (g.x + 30, g.y + menuBarHeight / 2);
                if (! waitUntil ([&] { return (popups = popupsBesides (before)).size() == 1; }, 5s))
                    continue;
                const auto popup = x->geometry (popups.front());
                if (! popup.has_value())
                    continue;
                if (! opened.popup.has_value())
                    opened.popup = popup;
                std::this_thread::sleep_for (300ms);
                x->click (popup->x + popup->width / 2, popup->y + popup->height / 2);
                std::vector<Window> found;
                if (waitUntil ([&] { return (found = x->windowsNamed (dialogTitle)).size() == 1; }, 5s))
                    opened.dialog = found.front();
            }
            return opened;
        }

        juce::File settingsFile() const
        {
            return work.getChildFile ("config").getChildFile ("Orvalt").getChildFile ("VaskirinBassAmp.settings");
        }

        // A read-only look at the settings file as it is on disk now.
        std::unique_ptr<juce::PropertiesFile> readSettings() const
        {
            auto options = StandaloneSettings::options ("VaskirinBassAmp");
            options.doNotSave = true;
            return std::make_unique<juce::PropertiesFile> (settingsFile(), options);
        }

        void writeSetting (const juce::String& key, const juce::var& value) const
        {
            juce::PropertiesFile settings (settingsFile(), StandaloneSettings::options ("VaskirinBassAmp"));
            settings.setValue (key, value);
            ASSERT_TRUE (settings.save());
        }

        // The JACK device with both of the dummy driver's ports, as a user would have chosen it
        // (what the device then runs at is left out, for the application to add).
        void chooseJackDevice() const
        {
            juce::XmlElement setup ("DEVICESETUP");
            setup.setAttribute ("deviceType", "JACK");
            setup.setAttribute ("audioOutputDeviceName", "system");
            setup.setAttribute ("audioInputDeviceName", "system");
            writeSetting (StandaloneSettings::audioDeviceStateKey, setup.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
        }

        std::unique_ptr<ApplicationTurn> turn;
        std::unique_ptr<ScratchFolder> scratch;
        juce::File work;
        std::unique_ptr<XvfbServer> xvfb;
        std::unique_ptr<WindowManager> windowManager;
        std::unique_ptr<XSession> x;
        std::unique_ptr<JackDummyServer> jack;
        std::unique_ptr<JackLoopClient> loopClient;
        std::vector<std::unique_ptr<ChildProcess>> apps;
    };

    //==============================================================================
    TEST_F (StandaloneAppTest, WindowShowsTheEditorUnderItsOneMenuAndTheDialogSavesTheDeviceSetup)
    {
        startJack();
        chooseJackDevice();
        auto& app = startApp();
        const auto started = std::chrono::steady_clock::now();
        const auto window = waitForOneWindow (windowTitle);
        ASSERT_TRUE (window.has_value()) << "no window; see " << logPath ("app");

        // 800 x 600 of editor below the menu bar, centred, and not resizable by the window
        // manager.
        const auto g = x->geometry (*window);
        ASSERT_TRUE (g.has_value());
        const int menuBarHeight = g->height - 600;
        EXPECT_EQ (g->width, 800);
        EXPECT_GT (menuBarHeight, 10);
        EXPECT_LT (menuBarHeight, 40);
        EXPECT_NEAR (g->x, (screenWidth - g->width) / 2, 1);
        EXPECT_NEAR (g->y, (screenHeight - g->height) / 2, 1);
        const auto functions = x->windowFunctions (*window);
        ASSERT_TRUE (functions.has_value()) << "the window tells the window manager nothing";
        EXPECT_FALSE (functions->resize);
        EXPECT_TRUE (functions->move);
        EXPECT_TRUE (functions->minimise);
        EXPECT_TRUE (functions->close);

        // Menu bar and editor are drawn (whatever the editor shows): neither band is one colour.
        RgbImage screenshot;
        EXPECT_TRUE (waitUntil ([&] {
            screenshot = x->capture (*window);
            return ! screenshot.empty() && screenshot.drawn (0, menuBarHeight) && screenshot.drawn (menuBarHeight, screenshot.height);
        }, 10s)) << "the window was not drawn";
        ASSERT_FALSE (screenshot.empty());
        EXPECT_TRUE (screenshot.writePng (VASKIRIN_SCREENSHOT_PATH)) << VASKIRIN_SCREENSHOT_PATH;

        // A second start ends by itself and opens no second window.
        auto& second = startApp();
        const auto secondExit = second.waitForExit (15s);
        ASSERT_TRUE (secondExit.has_value()) << "the second instance keeps running";
        EXPECT_EQ (*secondExit, 0);
        EXPECT_EQ (x->windowsNamed (windowTitle).size(), 1u);
        EXPECT_TRUE (app.isRunning());

        // Nothing writes the settings before the dialog closes (the framework's timer included).
        std::this_thread::sleep_until (started + 4s);
        EXPECT_FALSE (readSettings()->getValue (StandaloneSettings::audioDeviceStateKey).contains ("audioDeviceRate"));

        // One menu: nothing opens right of "Preference"; its pop-up holds one item.
        x->click (g->x + 400, g->y + menuBarHeight / 2);
        std::this_thread::sleep_for (500ms);
        EXPECT_TRUE (x->popupWindows().empty()) << "a second menu opened";
        x->pressEscape();

        const auto [popup, dialog] = openAudioSettings (*g, menuBarHeight);
        ASSERT_TRUE (popup.has_value()) << "the menu did not open";
        EXPECT_LT (popup->height, 2 * menuBarHeight + 16) << "more than one item";
        ASSERT_TRUE (dialog.has_value()) << "the dialog did not open";
        const auto dialogGeometry = x->geometry (*dialog);
        ASSERT_TRUE (dialogGeometry.has_value());
        EXPECT_NEAR (dialogGeometry->width, 500, 4);   // the selector sets its own height

        // Escape closes it, and the device setup, now with what the device runs at, is saved.
        x->focus (*dialog);
        x->pressEscape();
        EXPECT_TRUE (waitUntil ([&] { return x->windowsNamed (dialogTitle).empty(); }, 5s)) << "Escape left the dialog open";
        EXPECT_TRUE (waitUntil ([&] {
            const auto saved = readSettings()->getXmlValue (StandaloneSettings::audioDeviceStateKey);
            return saved != nullptr && saved->getStringAttribute ("deviceType") == "JACK"
                && saved->getIntAttribute ("audioDeviceRate") == rate;
        }, 5s)) << "the device setup was not saved when the dialog closed";
        EXPECT_TRUE (app.isRunning());

        x->requestClose (*window);
        const auto exit = app.waitForExit (15s);
        ASSERT_TRUE (exit.has_value()) << "closing the window did not quit";
        EXPECT_EQ (*exit, 0);
    }

    //==============================================================================
    TEST_F (StandaloneAppTest, ProcessesTheInputAndRestoresAChangedStateAtTheNextStart)
    {
        startJack();
        chooseJackDevice();
        const auto loop = testLoop();
        constexpr int recorded = rate;   // one second
        loopClient = std::make_unique<JackLoopClient> (jack->name(), loop, recorded);
        ASSERT_TRUE (loopClient->opened());

        // Plays the loop into a freshly started application, lets it settle and records.
        const auto run = [&] (const char* what) -> std::optional<Window>
        {
            startApp();
            const auto window = waitForOneWindow (windowTitle);
            if (! window.has_value())
                return std::nullopt;
            EXPECT_TRUE (waitUntil ([&] { return loopClient->connectTo (jackClientName); }, 10s)) << what << ": no JACK ports";
            std::this_thread::sleep_for (2s);
            EXPECT_TRUE (loopClient->record (10000)) << what << ": nothing recorded";
            return window;
        };
        const auto quit = [&] (Window window)
        {
            x->requestClose (window);
            const auto exit = apps.back()->waitForExit (15s);
            ASSERT_TRUE (exit.has_value()) << "closing the window did not quit";
            EXPECT_EQ (*exit, 0);
        };

        // First run: the factory program.
        {
            const auto window = run ("factory program");
            ASSERT_TRUE (window.has_value()) << "no window; see " << logPath ("app");
            const auto& out = loopClient->recorded (0);
            for (float v : out)
                ASSERT_TRUE (std::isfinite (v));
            EXPECT_GT (rms (out), 0.01) << "silence";

            std::vector<float> dry (static_cast<size_t> (recorded));
            for (int k = 0; k < recorded; ++k)
                dry[static_cast<size_t> (k)] = loopClient->playedAt (k);
            const auto predicted = predictedOutput (loop, 3, recorded);

            // The bass note's level, its overtones and the treble tone come out as the processor
            // alone makes them, and that is not what went in.
            for (double f : { 110.0, 220.0, 330.0, 440.0, 2000.0 })
            {
                const double expected = levelDb (predicted, f);
                if (expected > -60.0)
                {
                    EXPECT_NEAR (levelDb (out, f), expected, 2.0) << f << " Hz";
                }
            }
            const double tiltIn = levelDb (dry, 2000.0) - levelDb (dry, 110.0);
            const double tiltOut = levelDb (out, 2000.0) - levelDb (out, 110.0);
            EXPECT_GT (std::abs (tiltOut - tiltIn), 3.0) << "the spectrum is the dry input's";
            EXPECT_NEAR (20 * std::log10 (rms (out)), 20 * std::log10 (rms (predicted)), 1.0);

            quit (*window);
        }

        // The settings file holds the three keys; switch the power off through the saved state.
        {
            const auto settings = readSettings();
            for (const char* key : { StandaloneSettings::audioDeviceStateKey, StandaloneSettings::filterStateKey, StandaloneSettings::mainWindowPosKey })
                EXPECT_TRUE (settings->getValue (key).isNotEmpty()) << key;

            juce::MemoryBlock state;
            ASSERT_TRUE (FilterStateText::decode (settings->getValue (StandaloneSettings::filterStateKey), state));
            VaskirinBassAmpAudioProcessor processor;
            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            EXPECT_EQ (processor.getParameter (P::bypass), 1.0f) << "the factory program has the power on";
            processor.setParameter (P::bypass, 0.0f);
            processor.getStateInformation (state);
            writeSetting (StandaloneSettings::filterStateKey, FilterStateText::encode (state));
        }

        // Second run: with the power off the input comes out untouched.
        {
            const auto window = run ("power off");
            ASSERT_TRUE (window.has_value()) << "no window at the second start; see " << logPath ("app");
            // Sample for sample, at the one lag the graph puts between playing and recording;
            // a cycle lost to a busy machine may spoil a period or two.
            for (int c = 0; c < JackLoopClient::channels; ++c)
            {
                const auto& out = loopClient->recorded (c);
                int bestLag = 0, mostEqual = 0;
                for (int lag = 0; lag <= 4 * JackDummyServer::periodSize; ++lag)
                {
                    int equal = 0;
                    for (int k = lag; k < recorded; ++k)
                        equal += out[static_cast<size_t> (k)] == loopClient->playedAt (k - lag);
                    if (equal > mostEqual)
                        mostEqual = equal, bestLag = lag;
                }
                EXPECT_GT (mostEqual, (recorded - bestLag) * 98 / 100) << "output " << c << " at lag " << bestLag;
            }
            quit (*window);
        }

        juce::MemoryBlock state;
        ASSERT_TRUE (FilterStateText::decode (readSettings()->getValue (StandaloneSettings::filterStateKey), state));
        VaskirinBassAmpAudioProcessor processor;
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        EXPECT_EQ (processor.getParameter (P::bypass), 0.0f);
    }

    //==============================================================================
    // Quitting while "Audio Settings" is open: the dialog goes before the audio host it watches,
    // and the application ends normally with its state saved.
    TEST_F (StandaloneAppTest, QuittingWithTheAudioSettingsOpenEndsNormallyAndSaves)
    {
        auto& app = startApp();
        const auto window = waitForOneWindow (windowTitle);
        ASSERT_TRUE (window.has_value()) << "no window; see " << logPath ("app");
        const auto g = x->geometry (*window);
        ASSERT_TRUE (g.has_value());
        ASSERT_TRUE (openAudioSettings (*g, g->height - 600).dialog.has_value()) << "the dialog did not open";

        x->requestClose (*window);
        const auto exit = app.waitForExit (15s);
        ASSERT_TRUE (exit.has_value()) << "closing the window with the dialog open did not quit";
        EXPECT_EQ (*exit, 0);
        const auto settings = readSettings();
        EXPECT_TRUE (settings->getValue (StandaloneSettings::filterStateKey).isNotEmpty());
        EXPECT_TRUE (settings->getValue (StandaloneSettings::mainWindowPosKey).isNotEmpty());
    }

    //==============================================================================
    TEST_F (StandaloneAppTest, FirstStartWithoutAnyAudioDeviceShowsTheWindowAndSavesTheKeys)
    {
        auto& app = startApp();
        const auto window = waitForOneWindow (windowTitle);
        ASSERT_TRUE (window.has_value()) << "no window; see " << logPath ("app");
        x->requestClose (*window);
        const auto exit = app.waitForExit (15s);
        ASSERT_TRUE (exit.has_value()) << "closing the window did not quit";
        EXPECT_EQ (*exit, 0);

        ASSERT_TRUE (settingsFile().existsAsFile());
        const auto settings = readSettings();
        EXPECT_TRUE (settings->containsKey (StandaloneSettings::audioDeviceStateKey));
        EXPECT_TRUE (settings->getValue (StandaloneSettings::filterStateKey).isNotEmpty());
        EXPECT_TRUE (settings->getValue (StandaloneSettings::mainWindowPosKey).isNotEmpty());
    }

    //==============================================================================
    // The window with a window manager (true) or on the bare server.
    class StandaloneAppMenus : public StandaloneAppTest, public ::testing::WithParamInterface<bool>
    {
    protected:
        void SetUp() override
        {
            StandaloneAppTest::SetUp();
            if (! HasFatalFailure() && GetParam())
            {
                windowManager = std::make_unique<WindowManager>();
                ASSERT_TRUE (windowManager->start (xvfb->displayName())) << windowManager->error();
            }
        }

        // The application's one window, once it shows both its menu bar and the editor.
        void waitUntilDrawn (std::optional<Window>& window, std::optional<XSession::Geometry>& g)
        {
            window = waitForOneWindow (windowTitle);
            ASSERT_TRUE (window.has_value()) << "no window; see " << logPath ("app");
            g = x->geometry (*window);
            ASSERT_TRUE (g.has_value());
            const int menuBarHeight = g->height - 600;
            EXPECT_TRUE (waitUntil ([&] {
                const auto shot = x->capture (*window);
                return ! shot.empty() && shot.drawn (0, menuBarHeight) && shot.drawn (menuBarHeight, shot.height);
            }, 10s)) << "the window was not drawn";
        }

        // Blackens an area of a picture.
        static void leaveOut (RgbImage& picture, int left, int top, int width, int height)
        {
            for (int y = std::max (0, top); y < std::min (picture.height, top + height); ++y)
                for (int column = std::max (0, left); column < std::min (picture.width, left + width); ++column)
                    std::fill_n (&picture.pixels[3 * (static_cast<size_t> (y) * static_cast<size_t> (picture.width) + static_cast<size_t> (column))], 3, 0);
        }

        // The window shows what it draws when asked to draw all of itself, a few hundred
        // milliseconds after a menu has closed with no input since; pixels under `covered` (a
        // window of the program's own over it) are left out. Text drawn twice may differ by a
        // level or two of a component at a glyph's edge.
        void expectWholeDrawing (Window window, const std::string& what, const std::optional<XSession::Geometry>& covered = {})
        {
            std::this_thread::sleep_for (400ms);
            RgbImage shown = x->capture (window);
            x->requestRedraw (window);
            std::this_thread::sleep_for (1s);
            RgbImage redrawn = x->capture (window);
            const auto g = x->geometry (window);
            ASSERT_TRUE (g.has_value());
            if (covered.has_value())
                for (auto* picture : { &shown, &redrawn })
                    leaveOut (*picture, covered->x - g->x, covered->y - g->y, covered->width, covered->height);
            const auto d = shown.differenceFrom (redrawn, 8);
            const auto shots = std::string (VASKIRIN_SCREENSHOT_PATH).substr (0, std::string (VASKIRIN_SCREENSHOT_PATH).size() - 4)
                             + (GetParam() ? "-managed-" : "-bare-") + what;
            EXPECT_EQ (d.pixels, 0) << what << ": pixels left over in x " << d.left << " to " << d.right << ", y " << d.top
                                    << " to " << d.bottom << " (" << shots << "-*.png)";
            if (d.pixels != 0)
            {
                shown.writePng (shots + "-shown.png");
                redrawn.writePng (shots + "-redrawn.png");
            }
        }
    };

    // "Preference" > "Audio Settings" (the dialog open), then the editor's menus, each closed by
    // choosing an entry: what the menu covered is drawn again.
    TEST_P (StandaloneAppMenus, WindowShowsItsWholeDrawingAfterAMenuCloses)
    {
        auto& app = startApp();
        std::optional<Window> window;
        std::optional<XSession::Geometry> g;
        ASSERT_NO_FATAL_FAILURE (waitUntilDrawn (window, g));
        const int menuBarHeight = g->height - 600;
        std::this_thread::sleep_for (500ms);   // the first refresh ticks have set every control

        const auto [popup, dialog] = openAudioSettings (*g, menuBarHeight);
        ASSERT_TRUE (dialog.has_value()) << "the dialog did not open";
        expectWholeDrawing (*window, "preference", x->geometry (*dialog));
        x->focus (*dialog);
        x->pressEscape();
        ASSERT_TRUE (waitUntil ([&] { return x->windowsNamed (dialogTitle).empty(); }, 5s)) << "Escape left the dialog open";

        const auto before = x->popupWindows();
        int index = 0;
        for (const auto& choice : editor_points::menuChoices)
        {
            const std::string what = "menu-" + std::to_string (index++);
            SCOPED_TRACE (std::string (choice.control) + " > " + choice.entryText);
            x->click (g->x + choice.at.x, g->y + menuBarHeight + choice.at.y);
            ASSERT_TRUE (waitUntil ([&] { return ! popupsBesides (before).empty(); }, 5s)) << "the menu did not open";
            std::this_thread::sleep_for (300ms);
            x->click (g->x + choice.entry.x, g->y + menuBarHeight + choice.entry.y);
            ASSERT_TRUE (waitUntil ([&] { return popupsBesides (before).empty(); }, 5s)) << "the menu did not close";
            expectWholeDrawing (*window, what);
        }

        x->requestClose (*window);
        const auto exit = app.waitForExit (15s);
        ASSERT_TRUE (exit.has_value()) << "closing the window did not quit";
        EXPECT_EQ (*exit, 0);
    }

    // A player pauses before most clicks. After more than three seconds without drawing, the
    // window's next drawing has the window manager confirm the window's place; a click on a
    // drop-down then opens a menu that stays open, while a real move of the window still closes it.
    TEST_P (StandaloneAppMenus, ADropDownClickedOnceAfterAPauseOpensItsMenu)
    {
        const auto presets = PresetsFolder::locationIn (work.getChildFile ("home").getChildFile ("Documents"));
        ASSERT_TRUE (presets.createDirectory().wasOk());
        ASSERT_TRUE (presets.getChildFile ("Slap Tone.ovbp").replaceWithText ("<preset/>"));

        auto& app = startApp();
        std::optional<Window> window;
        std::optional<XSession::Geometry> g;
        ASSERT_NO_FATAL_FAILURE (waitUntilDrawn (window, g));
        const int menuBarHeight = g->height - 600;

        const auto before = x->popupWindows();
        const auto menuOpen = [&] { return ! popupsBesides (before).empty(); };
        const struct { const char* control; editor_points::Point at; } boxes[] = {
            { "micTypeLeft_", editor_points::menuChoices[0].at },
            { "presetMenu_", editor_points::presetName },
        };
        for (const auto& box : boxes)
        {
            SCOPED_TRACE (box.control);
            std::this_thread::sleep_for (5500ms);   // no input, no drawing
            x->click (g->x + box.at.x, g->y + menuBarHeight + box.at.y);
            ASSERT_TRUE (waitUntil (menuOpen, 5s)) << "one click after a pause opened no menu";
            std::this_thread::sleep_for (1s);
            EXPECT_TRUE (menuOpen()) << "the menu closed by itself";
            x->pressEscape();
            ASSERT_TRUE (waitUntil ([&] { return ! menuOpen(); }, 5s)) << "Escape left the menu open";
        }

        // The window moved: the menu over it closes.
        std::this_thread::sleep_for (3500ms);
        x->click (g->x + boxes[0].at.x, g->y + menuBarHeight + boxes[0].at.y);
        ASSERT_TRUE (waitUntil (menuOpen, 5s)) << "the menu did not open";
        x->moveWindow (*window, g->x - 40, g->y - 40);
        EXPECT_TRUE (waitUntil ([&] { return ! menuOpen(); }, 5s)) << "moving the window left its menu open";

        x->requestClose (*window);
        const auto exit = app.waitForExit (15s);
        ASSERT_TRUE (exit.has_value()) << "closing the window did not quit";
        EXPECT_EQ (*exit, 0);
    }

    INSTANTIATE_TEST_SUITE_P (WindowManager, StandaloneAppMenus, ::testing::Values (false, true),
                              [] (const ::testing::TestParamInfo<bool>& managed) { return managed.param ? "Openbox" : "BareServer"; });
}
