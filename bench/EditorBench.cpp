// The plug-in window as a host opens it: the built VST binary, its editor attached to an X
// window ($DISPLAY when set, else a private Xvfb), the host thread calling effEditIdle. Measures
// whatever the processor's createEditor returns:
// - EditorOpen: the time from effEditOpen until the editor's window is on screen at its size,
//   for the first opening in the process (decoding, fonts, caches) and the second; and the
//   resident memory that the first open editor adds once it has painted.
// - EditorIdle: the CPU of the message thread (the host thread, which runs the editor's timers
//   and painting) while the editor is open and idle and the host calls effEditIdle at 50 Hz, as
//   a share of one core; beside it the whole process with the editor open and with it closed.

#include "PluginWindowSession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include <unistd.h>

namespace
{
    using Clock = std::chrono::steady_clock;

    constexpr int hostIdlePeriodMs = 20;   // a host's idle timer: effEditIdle at 50 Hz
    constexpr int measureMs = 5000;

    PluginWindowSession& session()
    {
        static PluginWindowSession instance (VASKIRIN_VST_PATH, PluginWindowSession::Display::desktopWhenSet);
        return instance;
    }

    // Milliseconds from effEditOpen until the editor's window is on screen at its size.
    double openEditor()
    {
        const auto start = Clock::now();
        if (session().openEditor (10000).width <= 0)
            return -1.0;
        return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    }

    double residentMegabytes()
    {
        long pages = 0, resident = 0;
        if (FILE* statm = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose (statm);
        }
        return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE)) / (1024.0 * 1024.0);
    }

    double cpuSeconds (clockid_t clock)
    {
        timespec t {};
        clock_gettime (clock, &t);
        return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_nsec) * 1e-9;
    }

    // Share of one core that the given clock counted while work ran, in percent.
    template <typename Work>
    double cpuPercent (clockid_t clock, Work&& work)
    {
        const double cpuStart = cpuSeconds (clock);
        const auto wallStart = Clock::now();
        work();
        const double wall = std::chrono::duration<double> (Clock::now() - wallStart).count();
        return 100.0 * (cpuSeconds (clock) - cpuStart) / wall;
    }

    bool sessionReady (benchmark::State& state)
    {
        if (session().failure().empty())
            return true;
        state.SkipWithError (session().failure().c_str());
        return false;
    }

    void editorOpen (benchmark::State& state)
    {
        if (! sessionReady (state))
            return;
        for (auto _ : state)
        {
            const double residentBefore = residentMegabytes();
            const double first = openEditor();
            session().idleFor (500, hostIdlePeriodMs);   // painted
            const double residentAdded = residentMegabytes() - residentBefore;
            session().plugin().closeEditor();

            const double second = openEditor();
            session().idleFor (200, hostIdlePeriodMs);
            session().plugin().closeEditor();

            if (first < 0.0 || second < 0.0)
            {
                state.SkipWithError ("the editor's window did not appear");
                return;
            }
            state.SetIterationTime (first / 1000.0);
            state.counters["first ms"] = first;
            state.counters["second ms"] = second;
            state.counters["RSS added MB"] = residentAdded;
        }
    }

    void editorIdle (benchmark::State& state)
    {
        if (! sessionReady (state))
            return;
        for (auto _ : state)
        {
            // Without an editor the plug-in's own message thread runs its timers.
            const double closedProcess = cpuPercent (CLOCK_PROCESS_CPUTIME_ID, [] {
                std::this_thread::sleep_for (std::chrono::milliseconds (measureMs));
            });

            if (openEditor() < 0.0)
            {
                state.SkipWithError ("the editor's window did not appear");
                return;
            }
            session().idleFor (1000, hostIdlePeriodMs);   // opening and first paint done

            double messageThread = 0.0;
            const double openProcess = cpuPercent (CLOCK_PROCESS_CPUTIME_ID, [&] {
                messageThread = cpuPercent (CLOCK_THREAD_CPUTIME_ID, [] { session().idleFor (measureMs, hostIdlePeriodMs); });
            });
            session().plugin().closeEditor();

            state.counters["message thread %"] = messageThread;
            state.counters["process % open"] = openProcess;
            state.counters["process % closed"] = closedProcess;
        }
    }
}

BENCHMARK (editorOpen)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (editorIdle)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
