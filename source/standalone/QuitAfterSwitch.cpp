/*
 * Reads the quit-after switch and, through a private timer, asks the application for its normal
 * quit once the seconds pass. The destructor cancels the timer, so it cannot fire after the object
 * is gone.
 */
#include "standalone/QuitAfterSwitch.h"

#include <juce_events/juce_events.h>

QuitAfterSwitch::~QuitAfterSwitch()
{
    cancel();
}

std::optional<int> QuitAfterSwitch::secondsIn (const juce::String& commandLine)
{
    // Quoted arguments (paths with spaces) stay one token, so a switch inside one is no switch.
    const auto arguments = juce::StringArray::fromTokens (commandLine, true);
    for (const auto& argument : arguments)
    {
        // The first argument with the prefix decides. A malformed one yields none without looking
        // further.
        if (! argument.startsWith (prefix))
            continue;
        const auto value = argument.fromFirstOccurrenceOf (prefix, false, false);
        // At most four digits keeps getIntValue within range before the range test:
        // "--quit-after=0" and "--quit-after=5000" are both ignored.
        if (value.isEmpty() || value.length() > 4 || ! value.containsOnly ("0123456789"))
            return std::nullopt;
        const int seconds = value.getIntValue();
        if (seconds < 1 || seconds > maxSeconds)
            return std::nullopt;
        return seconds;
    }
    return std::nullopt;
}

void QuitAfterSwitch::start (const juce::String& commandLine)
{
    if (const auto seconds = secondsIn (commandLine))
        startTimer (*seconds * 1000);
}

void QuitAfterSwitch::cancel()
{
    stopTimer();
}

void QuitAfterSwitch::timerCallback()
{
    // Stopped first so the quit is requested once, not again every period.
    stopTimer();
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}
