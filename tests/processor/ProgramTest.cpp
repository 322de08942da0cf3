// The 12 programs with their A and B sets: factory state, program changes with host
// notification and flags, the A/B accessors and the copy between sets.

#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
    using P = ParameterIndex;

    // Records every parameter notification the processor sends to its listeners (the host).
    struct NotificationRecorder final : juce::AudioProcessorListener
    {
        // Holds one entry per notification, in the order received, as (parameter index, new
        // value).
        std::vector<std::pair<int, float>> changes;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    // Resets all nine flags that the program and channel code can raise.
    void clearFlags (VaskirinBassAmpAudioProcessor& p)
    {
        for (auto* flag : { &p.presetLoaded, &p.parametersChanged, &p.channelChanged, &p.cabinetAChanged, &p.cabinetBChanged,
                            &p.irTypeChanged, &p.micAChanged, &p.micBChanged, &p.irFileChanged })
            flag->store (false);
    }

    // Returns how many of the same nine flags are set, a number from 0 to 9.
    int raisedFlags (VaskirinBassAmpAudioProcessor& p)
    {
        int count = 0;
        for (auto* flag : { &p.presetLoaded, &p.parametersChanged, &p.channelChanged, &p.cabinetAChanged, &p.cabinetBChanged,
                            &p.irTypeChanged, &p.micAChanged, &p.micBChanged, &p.irFileChanged })
            count += flag->load() ? 1 : 0;
        return count;
    }
}

TEST (Programs, FactoryState)
{
    VaskirinBassAmpAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 12);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getActiveChannel(), 0);
    EXPECT_TRUE (processor.cabinetViewVisible.load());
    // Every program starts from the same factory preset with no impulse-response path.
    for (int program = 0; program < 12; ++program)
    {
        processor.setCurrentProgram (program);
        EXPECT_EQ (processor.getCurrentPresetName(), "Classic Jbass.ovbp");
        EXPECT_EQ (processor.getCurrentIrPath(), "");
        EXPECT_EQ (processor.getChannelPresetName (1), "Classic Jbass.ovbp");
        EXPECT_EQ (processor.getProgramName (program), "Classic Jbass");
    }
    processor.changeProgramName (0, "Other");
    // Renaming has no effect. The name comes from the preset name, as the later checks show.
    EXPECT_EQ (processor.getProgramName (0), "Classic Jbass");
}

TEST (Programs, ProgramChangeSendsAllValuesInOrderAndRaisesItsFlags)
{
    VaskirinBassAmpAudioProcessor processor;
    // Program 3 is changed and then left, so that returning to it has non-default values to
    // report.
    processor.setCurrentProgram (3);
    processor.setParameter (P::ampGain, 0.9f);
    processor.setParameter (P::micTypeB, 1.0f);
    processor.setCurrentProgram (0);

    NotificationRecorder recorder;
    processor.addListener (&recorder);
    clearFlags (processor);
    processor.setCurrentProgram (3);
    processor.removeListener (&recorder);

    EXPECT_EQ (processor.getCurrentProgram(), 3);
    // Exactly 59 notifications arrive, one per parameter, in index order, each carrying the value
    // now stored.
    ASSERT_EQ (recorder.changes.size(), 59u);
    for (int i = 0; i < 59; ++i)
    {
        EXPECT_EQ (recorder.changes[static_cast<size_t> (i)].first, i);
        EXPECT_EQ (recorder.changes[static_cast<size_t> (i)].second, processor.getParameter (i));
    }
    // Entry i carries index i, so an index into changes is also a parameter index.
    EXPECT_EQ (recorder.changes[P::ampGain].second, 0.9f);
    EXPECT_EQ (processor.getLiveParameter (P::micTypeB), 1.0f);
    for (auto* flag : { &processor.irFileChanged, &processor.parametersChanged, &processor.channelChanged, &processor.presetLoaded })
        EXPECT_TRUE (flag->load());

    clearFlags (processor);
    // Out-of-range program numbers are ignored: the current program stays 3 and no flag is raised.
    processor.setCurrentProgram (12);
    processor.setCurrentProgram (-1);
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (raisedFlags (processor), 0);
}

TEST (Programs, ParameterWritesGoToTheActiveSetOnly)
{
    VaskirinBassAmpAudioProcessor processor;
    processor.setActiveChannel (1);
    processor.setParameter (P::ampHigh, 0.1f);
    EXPECT_EQ (processor.getParameter (P::ampHigh), 0.1f);
    processor.setActiveChannel (0);
    // Set 0 still holds its default of 0.5, since the write went only to set 1.
    EXPECT_EQ (processor.getParameter (P::ampHigh), 0.5f);

    processor.setCurrentProgram (1);
    // Program 1 is untouched by program 0's changes.
    EXPECT_EQ (processor.getParameter (P::ampHigh), 0.5f);
}

TEST (Programs, CopyChannelCopiesValuesAndPathButNotTheNameAndRaisesNoFlag)
{
    VaskirinBassAmpAudioProcessor processor;
    processor.setParameter (P::ampGain, 0.8f);
    processor.setCurrentIrPath ("/irs/a.wav");
    processor.setCurrentPresetName ("A.ovbp");
    processor.setActiveChannel (1);
    processor.setCurrentPresetName ("B.ovbp");
    processor.setActiveChannel (0);

    NotificationRecorder recorder;
    processor.addListener (&recorder);
    clearFlags (processor);
    // Copying set 0 onto set 1 brings over its values and IR path but not its preset name. Copying
    // a set onto itself also raises nothing and notifies no one.
    processor.copyChannel (0, 1);
    processor.copyChannel (1, 1);
    processor.removeListener (&recorder);
    EXPECT_EQ (raisedFlags (processor), 0);
    EXPECT_TRUE (recorder.changes.empty());

    EXPECT_EQ (processor.getChannelIrPath (1), "/irs/a.wav");
    EXPECT_EQ (processor.getChannelPresetName (1), "B.ovbp");
    processor.setActiveChannel (1);
    EXPECT_EQ (processor.getParameter (P::ampGain), 0.8f);
    EXPECT_EQ (processor.getCurrentIrPath(), "/irs/a.wav");
    EXPECT_EQ (processor.getCurrentPresetName(), "B.ovbp");
    // Set 1 is active, so program 0's name comes from that set's preset name without its
    // extension: "B.ovbp" becomes "B".
    EXPECT_EQ (processor.getProgramName (0), "B");
}

TEST (Programs, StateRoundTripRestoresProgramsSetsAndCurrentProgram)
{
    VaskirinBassAmpAudioProcessor source;
    source.setCurrentProgram (7);
    source.setActiveChannel (1);
    source.setParameter (P::micAxisB, 0.123f);
    source.setCurrentIrPath ("/irs/b.wav");
    source.setCurrentPresetName ("Slap/Bright.ovbp");
    juce::MemoryBlock state;
    source.getStateInformation (state);

    VaskirinBassAmpAudioProcessor target;
    target.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (target.getCurrentProgram(), 7);
    EXPECT_EQ (target.getActiveChannel(), 1);
    EXPECT_NEAR (target.getParameter (P::micAxisB), 0.123f, 1e-5f);
    EXPECT_EQ (target.getCurrentIrPath(), "/irs/b.wav");
    // The folder part and the extension are dropped from the preset name: "Slap/Bright.ovbp"
    // becomes "Bright".
    EXPECT_EQ (target.getProgramName (7), "Bright");

    // A block that is not a state changes nothing.
    const char junk[] = "not a state block";
    // A block that is not a state leaves the restored program where it was.
    target.setStateInformation (junk, sizeof (junk));
    EXPECT_EQ (target.getCurrentProgram(), 7);
}
