#pragma once

#include <juce_events/juce_events.h>

#include <optional>

// The command-line switch "--quit-after=SECONDS" (1 to 3600), used by the application's own
// tests: the application quits by itself that many seconds after it started, the same way as
// when its window is closed (state, device setup and position saved). Nothing else on the
// command line is looked at, and a malformed value or one out of range is ignored, so the switch
// is harmless in a user's hands. Only the starting instance counts it: a second start hands its
// command line to the running one, which ignores it. Message thread.
class QuitAfterSwitch final : private juce::Timer
{
public:
    static constexpr const char* prefix = "--quit-after=";
    static constexpr int maxSeconds = 3600;

    QuitAfterSwitch() = default;
    ~QuitAfterSwitch() override;

    // The seconds the command line asks for, or none.
    static std::optional<int> secondsIn (const juce::String& commandLine);

    // Starts counting when the command line asks for it.
    void start (const juce::String& commandLine);
    void cancel();

private:
    void timerCallback() override;
};
