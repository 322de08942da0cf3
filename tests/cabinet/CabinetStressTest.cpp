// The cabinet's rebuild request under load: a host thread changes cabinet and microphone
// settings in bursts, a timer thread builds whenever a rebuild is requested, and an audio thread
// processes all the while. After each burst, once the timer is idle, the last build must have
// seen the last change: a request cleared after the build (instead of taken before it) loses
// changes that land during a build. CI runs this under ThreadSanitizer too.

#include "cabinet/VaskirinCabinet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
    std::vector<double> copyOf (const double* values) { return { values, values + 8192 }; }
}

TEST (CabinetStress, NoSettingIsLostWhileBuildsAndAudioRun)
{
    constexpr float rate = 48000.0f;
    VaskirinCabinet cabinet;
    cabinet.setSampleRate (rate);
    cabinet.reset();
    cabinet.applyParameters();

    std::atomic<bool> stop { false };
    std::atomic<int> buildInFlight { 0 };

    std::thread audio ([&] {
        std::vector<float> left (128), right (128);
        uint32_t seed = 1;
        while (! stop.load())
        {
            for (size_t i = 0; i < left.size(); ++i)
            {
                seed = seed * 1664525u + 1013904223u;
                left[i] = right[i] = static_cast<float> (seed >> 8) / 16777216.0f - 0.5f;
            }
            cabinet.process (left.data(), right.data(), static_cast<int> (left.size()));
        }
    });

    std::thread timer ([&] {
        while (! stop.load())
        {
            if (cabinet.isRebuildRequested())
            {
                buildInFlight.store (1);
                cabinet.applyParameters();
                buildInFlight.store (0);
            }
            else
                std::this_thread::yield();
        }
    });

    // Settings that change the response: types, positions, distances, the mix.
    const int members[] = { VaskirinCabinet::cabIrType, VaskirinCabinet::cabTypeA, VaskirinCabinet::micTypeA, VaskirinCabinet::micAxisA,
                            VaskirinCabinet::micDistanceA, VaskirinCabinet::micPanA, VaskirinCabinet::micVolA, VaskirinCabinet::cabTypeB,
                            VaskirinCabinet::micAxisB, VaskirinCabinet::micDistanceB, VaskirinCabinet::micRatio, VaskirinCabinet::micPhaseOnB };
    uint32_t seed = 7;
    for (int burst = 0; burst < 12; ++burst)
    {
        for (int i = 0; i < 300; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            const int member = members[(seed >> 16) % (sizeof members / sizeof members[0])];
            seed = seed * 1664525u + 1013904223u;
            cabinet.setMember (member, static_cast<float> (seed >> 8) / 16777216.0f);
            if (i % 16 == 0)
                std::this_thread::sleep_for (std::chrono::microseconds (50));
        }

        // Wait until no request is pending and no build runs.
        while (cabinet.isRebuildRequested() || buildInFlight.load() != 0)
            std::this_thread::yield();

        // A cabinet given the final settings once builds the same response.
        VaskirinCabinet reference;
        reference.setSampleRate (rate);
        reference.reset();
        for (int m = 1; m < VaskirinCabinet::numParameters; ++m)
            reference.setMember (m, cabinet.getMember (m));
        reference.applyParameters();
        EXPECT_EQ (copyOf (cabinet.getStagedLeft()), copyOf (reference.getStagedLeft())) << "burst " << burst;
        EXPECT_EQ (copyOf (cabinet.getStagedRight()), copyOf (reference.getStagedRight())) << "burst " << burst;
    }

    stop.store (true);
    timer.join();
    audio.join();
}
