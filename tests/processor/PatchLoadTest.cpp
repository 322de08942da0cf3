// Loading patches into the processor: the whole state (round trips of every program, set,
// value, path and name; documents outside the data model) and preset files (result codes,
// notifications, format versions), and the comparison of the active set with a preset file.

#include "PatchTestSupport.h"

#include "processor/PatchEncoding.h"
#include "processor/PresetsFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace patch_test;

namespace
{
    // A value on the grid of parameter k: what the writer keeps exactly.
    float gridValue (int k, juce::Random& random)
    {
        // Picks a value that the encoding of parameter k keeps exactly: 0 or 1 for boolean, thirds
        // for ceil3, halves for floor2, fifths for ceil5. For example, ceil3 with nextInt (4)
        // returning 2 gives 2/3.
        switch (PatchEncoding::code (k))
        {
            case PatchEncoding::Code::boolean: return random.nextBool() ? 1.0f : 0.0f;
            case PatchEncoding::Code::ceil3:   return static_cast<float> (random.nextInt (4)) / 3.0f;
            case PatchEncoding::Code::floor2:  return static_cast<float> (random.nextInt (3)) / 2.0f;
            case PatchEncoding::Code::ceil5:   return static_cast<float> (random.nextInt (6)) / 5.0f;
            case PatchEncoding::Code::fixed5:  break;
        }
        // fixed5 falls through to here. nextInt (100001) gives 0..100000, so the value is a
        // five-decimal step in 0..1 inclusive. The division is done in double before the cast to
        // float.
        return static_cast<float> (random.nextInt (100001) / 100000.0);
    }

    juce::String pathFor (int i, int j)
    {
        // With i in 0..11 and j in 0..1, the path is empty for (0,0), (4,1), (5,0), (9,1) and
        // (10,0), so the round trip also covers empty paths.
        if ((i + j) % 5 == 0)
            return {};
        // Characters the writer escapes, a tab, a non-ASCII letter and leading blanks.
        return juce::String ("  C:\\IRs\\Cab ") + juce::String (i) + " & \"Mic\" <" + juce::String (j) + ">\t'caf"
             + juce::String::charToString (0xe9) + "'.wav";
    }

    std::unique_ptr<juce::XmlElement> stateDocument (const juce::String& properties, const juce::String& programs)
    {
        return parse ("<orvaltPatch version=\"1.0\"><DeviceName>Vaskirin Bass Amp</DeviceName><Properties " + properties + ">"
                      + programs + "</Properties></orvaltPatch>");
    }

    // Builds one Preset element. Set A is always written with presetPath a.ovbp, and set B only
    // when channelB is non-empty. Every element says preset="0". The tests below number programs
    // by their order in the document, and ActivePresetChoosesProgramAndSet depends on that.
    juce::String program (int activeChannel, const juce::String& channelA, const juce::String& channelB = {})
    {
        juce::String text = "<Preset preset=\"0\" activeChannel=\"" + juce::String (activeChannel) + "\">";
        text << "<Channel channel=\"0\" presetPath=\"a.ovbp\">" << channelA << "</Channel>";
        if (channelB.isNotEmpty())
            text << "<Channel channel=\"1\" presetPath=\"b.ovbp\">" << channelB << "</Channel>";
        return text + "</Preset>";
    }

    // The product identifier, device version and format version 2.0 used by the state documents
    // here. Each test appends its own activePreset.
    const juce::String stateProperties = "deviceProductID=\"com.orvalt.VaskirinBassAmp\" deviceVersion=\"1.0.8\" presetVersion=\"2.0\"";
}

// Only grid values are used, so the restored state can be compared exactly rather than within the
// writer's precision.
TEST (StateRoundTrip, RestoresEveryProgramSetValuePathAndName)
{
    VaskirinBassAmpAudioProcessor source;
    juce::Random random (20240611);
    for (int i = 0; i < 12; ++i)
    {
        source.setCurrentProgram (i);
        for (int j = 0; j < 2; ++j)
        {
            source.setActiveChannel (j);
            for (int k = 0; k < ParameterTable::count; ++k)
                source.setParameter (k, gridValue (k, random));
            source.setCurrentIrPath (pathFor (i, j));
            source.setCurrentPresetName (juce::String (j == 0 ? "Slap\\" : "Live/") + "Take " + juce::String (i) + "." + juce::String (j) + ".ovbp");
        }
        // A random active set per program makes the program-name checks below follow set A in some
        // programs and set B in others.
        source.setActiveChannel (random.nextInt (2));
    }
    source.setCurrentProgram (5);
    source.setActiveChannel (1);
    // The snapshot is taken after choosing program 5, set B, which the restored processor must
    // come back to.
    const auto expected = source.getPatchState();

    juce::MemoryBlock block;
    source.getStateInformation (block);

    VaskirinBassAmpAudioProcessor restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    const auto actual = restored.getPatchState();

    ASSERT_TRUE (sameState (actual, expected));
    EXPECT_EQ (restored.getCurrentProgram(), 5);
    EXPECT_EQ (restored.getActiveChannel(), 1);
    EXPECT_EQ (restored.getCurrentIrPath(), pathFor (5, 1));
    for (int k = 0; k < ParameterTable::count; ++k)
        EXPECT_EQ (restored.getLiveParameter (k), expected.programs[5].sets[1].values[static_cast<std::size_t> (k)]) << k;
    for (int i = 0; i < 12; ++i)
    {
        const int active = expected.programs[static_cast<std::size_t> (i)].activeChannel;
        // The program name is the active set's preset name without its folder and extension. For
        // example, "Slap\\Take 3.0.ovbp" gives "Take 3.0" and "Live/Take 3.1.ovbp" gives "Take
        // 3.1".
        EXPECT_EQ (restored.getProgramName (i), "Take " + juce::String (i) + "." + juce::String (active)) << i;
    }

    // Written again, the restored state gives the same block.
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // The block must match byte for byte, so writing the same state twice has to give the same
    // output.
    EXPECT_EQ (again, block);
}

// Each value is off the grid, so the checks show how each encoding rounds. fixed5 is allowed just
// over half of 1e-5. Boolean turns any value above 0 into 1. ceil3 rounds up, so 0.4 gives ceil
// (1.2) / 3 = 2/3. floor2 rounds down, so 0.7 gives floor (1.4) * 0.5 = 0.5. ceil5 turns 0.41 into
// ceil (2.05) / 5 = 0.6.
TEST (StateRoundTrip, OffGridValuesComeBackToFiveDecimalsAndChoicesOnTheirItem)
{
    VaskirinBassAmpAudioProcessor source;
    juce::Random random (7);
    std::vector<float> written (ParameterTable::count);
    for (int k = 0; k < ParameterTable::count; ++k)
    {
        written[static_cast<std::size_t> (k)] = random.nextFloat();
        source.setParameter (k, written[static_cast<std::size_t> (k)]);
    }
    juce::MemoryBlock block;
    source.getStateInformation (block);
    VaskirinBassAmpAudioProcessor restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    for (int k = 0; k < ParameterTable::count; ++k)
    {
        const float v = written[static_cast<std::size_t> (k)];
        const float r = restored.getParameter (k);
        switch (PatchEncoding::code (k))
        {
            case PatchEncoding::Code::fixed5:  EXPECT_NEAR (r, v, 5.01e-6) << k; break;
            case PatchEncoding::Code::boolean: EXPECT_EQ (r, v > 0.0f ? 1.0f : 0.0f) << k; break;
            case PatchEncoding::Code::ceil3:   EXPECT_EQ (r, std::ceil (v * 3.0f) / 3.0f) << k; break;
            case PatchEncoding::Code::floor2:  EXPECT_EQ (r, std::floor (v * 2.0f) * 0.5f) << k; break;
            case PatchEncoding::Code::ceil5:   EXPECT_EQ (r, std::ceil (v * 5.0f) / 5.0f) << k; break;
        }
    }
}

// A fresh processor names every program "Classic Jbass". After a preset name is set, the name
// loses its folder (either separator) and only its last extension, so "Live.Take.ovbp" gives
// "Live.Take". An empty preset name gives "VaskirinBassAmp".
TEST (StateLoad, ProgramNamesFollowTheActiveSetsPreset)
{
    VaskirinBassAmpAudioProcessor processor;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (processor.getProgramName (i), "Classic Jbass");

    processor.setCurrentProgram (2);
    processor.setCurrentPresetName ("Slap\\Bright.ovbp");
    processor.setActiveChannel (1);
    processor.setCurrentPresetName ("Live.Take.ovbp");
    EXPECT_EQ (processor.getProgramName (2), "Live.Take");
    processor.setActiveChannel (0);
    EXPECT_EQ (processor.getProgramName (2), "Bright");
    processor.setCurrentPresetName ("");
    EXPECT_EQ (processor.getProgramName (2), "VaskirinBassAmp");

    // Program 0 declares set B active, but since channelB is empty it carries only set A's
    // element. Both names come from the presetPath a.ovbp of set A.
    auto xml = stateDocument (stateProperties + " activePreset=\"0\"", program (1, "", "") + program (0, ""));
    processor.loadPatchXml (xml, PatchMode::state);
    EXPECT_EQ (processor.getProgramName (0), "a");   // program 0 has set B active, but only set A's element
    EXPECT_EQ (processor.getProgramName (1), "a");
}

TEST (StateLoad, ActivePresetChoosesProgramAndSet)
{
    // Each case gives the activePreset text, the activeChannel written on program 7, and the
    // program and set expected to become current.
    struct Case { const char* activePreset; int eighthActiveChannel; int program; int set; };
    const Case cases[] = {
        { "7", 1, 7, 1 },
        { "7", 0, 7, 0 },
        { "15", 1, 0, 0 },     // no such program
        { "-1", 1, 0, 0 },
        { "7", 5, 0, 0 },      // the eighth program's set number is outside 0..1
        { "", 1, 0, 1 },       // missing: reads as 0, and program 0's active set B matches
        { " +7xyz", 1, 7, 1 }, // integers are read like atol
    };
    for (const auto& c : cases)
    {
        juce::String programs;
        for (int i = 0; i < 12; ++i)
            programs += program (i == 7 ? c.eighthActiveChannel : 1, value ("ampGain", juce::String (i) + ".0e-1"),
                                 value ("ampGain", "0.95"));
        const juce::String properties = stateProperties + (juce::String (c.activePreset).isEmpty() ? juce::String()
                                                                                                   : " activePreset=\"" + juce::String (c.activePreset) + "\"");
        VaskirinBassAmpAudioProcessor processor;
        auto xml = stateDocument (properties, programs);
        // An activePreset outside 0..11, or one naming a program whose set number is outside 0..1,
        // falls back to program 0 set A, not to program 0's own active set B. Only the missing
        // attribute, read as 0, picks program 0's active set.
        EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::state), PatchLoadResult::stateLoaded);
        // The load takes the pointer and leaves it null.
        EXPECT_EQ (xml, nullptr);
        EXPECT_EQ (processor.getCurrentProgram(), c.program) << c.activePreset;
        EXPECT_EQ (processor.getActiveChannel(), c.set) << c.activePreset;
        EXPECT_EQ (processor.getLiveParameter (P::ampGain), c.set == 1 ? 0.95f : static_cast<float> (c.program / 10.0)) << c.activePreset;
        // A set number outside 0..1 is stored as set A.
        EXPECT_EQ (processor.getPatchState().programs[7].activeChannel, c.eighthActiveChannel == 1 ? 1 : 0) << c.activePreset;
        EXPECT_TRUE (storedStateIsSane (processor));
    }
}

// Program 0 carries three Channel elements and there are 14 programs. Only the first two sets and
// the first 12 programs are expected to be read.
TEST (StateLoad, ElementsBeyondTheDataModelAreIgnored)
{
    // Fourteen programs, the first with three sets: the extra ones must not be written anywhere.
    juce::String programs = "<Preset preset=\"0\" activeChannel=\"1\">"
                            "<Channel channel=\"0\" presetPath=\"a.ovbp\">" + value ("ampGain", "0.1") + "</Channel>"
                            "<Channel channel=\"1\" presetPath=\"b.ovbp\">" + value ("ampGain", "0.2") + "</Channel>"
                            "<Channel channel=\"2\" presetPath=\"c.ovbp\">" + value ("ampGain", "0.3") + irEntry ("/c.wav") + "</Channel>"
                            "</Preset>";
    for (int i = 1; i < 14; ++i)
        programs += program (0, value ("ampGain", "0.0" + juce::String (i % 10)) + irEntry ("/p" + juce::String (i) + ".wav"));

    VaskirinBassAmpAudioProcessor processor;
    auto xml = stateDocument (stateProperties + " activePreset=\"13\"", programs);
    EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::state), PatchLoadResult::stateLoaded);

    const auto state = processor.getPatchState();
    EXPECT_EQ (state.currentProgram, 0);   // program 13 is not in the model
    // Expected 0 even though the element says 1, together with the fallback of the current program
    // to 0.
    EXPECT_EQ (state.programs[0].activeChannel, 0);
    EXPECT_EQ (state.programs[0].sets[0].values[P::ampGain], 0.1f);
    EXPECT_EQ (state.programs[0].sets[1].values[P::ampGain], 0.2f);
    // The stored preset name is the presetPath as written, extension included, unlike the program
    // name built from it.
    EXPECT_EQ (state.programs[0].presetName[1], "b.ovbp");
    // The IR entry in the third Channel element must not land in set B.
    EXPECT_EQ (state.programs[0].sets[1].irPath, "");
    // Program 11 is the last one read, so its path arrives and programs 12 and 13 are dropped.
    EXPECT_EQ (state.programs[11].sets[0].irPath, "/p11.wav");
    EXPECT_TRUE (storedStateIsSane (processor));
}

// ampVol and the IR path set before the load must survive because no entry names them. The unknown
// property is skipped. The later ampGain 0.4 overrides 0.3, and since activePreset 1 makes program
// 1 set A live, 0.4 also reaches the live value.
TEST (StateLoad, EntriesOverwriteOnlyWhatTheyName)
{
    VaskirinBassAmpAudioProcessor processor;
    processor.setCurrentProgram (1);
    processor.setParameter (P::ampVol, 0.9f);
    processor.setCurrentIrPath ("/kept.wav");

    // Program 1's set A names only ampGain, an unknown property and a later duplicate.
    auto xml = stateDocument (stateProperties + " activePreset=\"1\"",
                              program (0, value ("ampGain", "0.3")) + program (0, value ("ampGain", "0.3") + value ("noSuchThing", "1")
                                                                                     + value ("ampGain", "0.4")));
    processor.loadPatchXml (xml, PatchMode::state);
    const auto state = processor.getPatchState();
    EXPECT_EQ (state.programs[1].sets[0].values[P::ampGain], 0.4f);
    EXPECT_EQ (state.programs[1].sets[0].values[P::ampVol], 0.9f);
    EXPECT_EQ (state.programs[1].sets[0].irPath, "/kept.wav");
    EXPECT_EQ (processor.getLiveParameter (P::ampGain), 0.4f);
}

TEST (StateLoad, FirstFormatVersionSwitchesResamplingOffInEverySet)
{
    juce::String programs;
    for (int i = 0; i < 12; ++i)
        programs += program (0, "<Value property=\"autoResample\" type=\"boolean\">true</Value>",
                             "<Value property=\"autoResample\" type=\"boolean\">true</Value>");
    // Every one of the 24 sets says autoResample is true. Under presetVersion "1.0" all of them
    // must end at 0, while "2.0" keeps 1.
    for (const char* version : { "1.0", "2.0" })
    {
        VaskirinBassAmpAudioProcessor processor;
        auto xml = stateDocument (juce::String ("deviceProductID=\"x\" deviceVersion=\"1.0.8\" presetVersion=\"") + version + "\" activePreset=\"0\"", programs);
        processor.loadPatchXml (xml, PatchMode::state);
        const auto state = processor.getPatchState();
        for (const auto& p : state.programs)
            for (const auto& set : p.sets)
                EXPECT_EQ (set.values[P::autoResample], juce::String (version) == "1.0" ? 0.0f : 1.0f) << version;
    }
}

// Each case is a document that parses but does not fit the model, and the load still reports
// stateLoaded. changes says whether the stored state may differ afterwards. The placeholder
// attributes such as a="" show the loader is expected to read attributes by position, not by name.
TEST (StateLoad, MalformedDocumentsLeaveAStateInsideTheModel)
{
    struct Case { const char* name; juce::String text; bool changes; };
    // Texts that become non-finite or leave 0..1, one per parameter. Each is checked one by one at
    // the end of this test.
    const juce::String numbers = value ("ampGain", "nan") + value ("ampVol", "inf") + value ("inputVol", "1e39")
                               + value ("outputVol", "-1e39") + value ("micRatio", "7") + value ("ampLow", "-0.5")
                               + value ("inChannel", "1e9") + value ("ampType", "-2147483649") + value ("micTypeA", "3e38");
    const Case cases[] = {
        { "another root", "<patch><Properties/></patch>", false },
        { "no Properties", "<orvaltPatch version=\"1.0\"><DeviceName>x</DeviceName></orvaltPatch>", false },
        { "no programs", "<orvaltPatch><Properties a=\"\" b=\"\" c=\"2.0\" d=\"3\"/></orvaltPatch>", false },
        { "bad numbers", "<orvaltPatch><Properties " + stateProperties + " activePreset=\"0\">" + program (0, numbers) + "</Properties></orvaltPatch>", true },
        { "letter case of names", "<ORVALTPATCH><properties " + stateProperties + " activePreset=\"0\">" + program (0, value ("ampGain", "0.5")) + "</properties></ORVALTPATCH>", true },
        { "text between elements", "<orvaltPatch><Properties " + stateProperties + " activePreset=\"0\">stray<Preset a=\"\" activeChannel=\"1\">text<Channel x=\"\" presetPath=\"n\">more" + value ("ampGain", "0.5") + "</Channel></Preset></Properties></orvaltPatch>", true },
    };
    for (const auto& c : cases)
    {
        VaskirinBassAmpAudioProcessor processor;
        // A non-default ampGain in the starting state lets a case that loads ampGain show up as a
        // change.
        processor.setParameter (P::ampGain, 0.123f);
        const auto before = processor.getPatchState();
        auto xml = parse (c.text);
        ASSERT_NE (xml, nullptr) << c.name;
        EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::state), PatchLoadResult::stateLoaded) << c.name;
        EXPECT_EQ (! sameState (processor.getPatchState(), before), c.changes) << c.name;
        EXPECT_TRUE (storedStateIsSane (processor)) << c.name;
    }

    // The bad numbers, one by one: every non-finite or out-of-range text ends inside 0..1.
    VaskirinBassAmpAudioProcessor processor;
    auto xml = parse ("<orvaltPatch><Properties " + stateProperties + " activePreset=\"0\">" + program (0, numbers) + "</Properties></orvaltPatch>");
    processor.loadPatchXml (xml, PatchMode::state);
    // Per these expectations, nan, inf, and 1e39 (beyond float's range) end at 0. Finite texts
    // clamp to the nearest end: 7 and 1e9 go to 1, -0.5 goes to 0, and 3e38, still a finite float,
    // goes to 1.
    EXPECT_EQ (processor.getParameter (P::ampGain), 0.0f);
    EXPECT_EQ (processor.getParameter (P::ampVol), 0.0f);
    EXPECT_EQ (processor.getParameter (P::inputVol), 0.0f);
    EXPECT_EQ (processor.getParameter (P::outputVol), 0.0f);
    EXPECT_EQ (processor.getParameter (P::micRatio), 1.0f);
    EXPECT_EQ (processor.getParameter (P::ampLow), 0.0f);
    EXPECT_EQ (processor.getParameter (P::inChannel), 1.0f);
    EXPECT_EQ (processor.getParameter (P::ampType), 0.0f);
    EXPECT_EQ (processor.getParameter (P::micTypeA), 1.0f);
}

// A null pointer is refused as notPatch in both modes, and differsFromPreset reports no
// difference. A parsed document is consumed on every path, even a foreign root or an empty patch.
TEST (PatchLoad, TakesTheDocumentOverOnEveryPath)
{
    VaskirinBassAmpAudioProcessor processor;
    std::unique_ptr<juce::XmlElement> none;
    EXPECT_EQ (processor.loadPatchXml (none, PatchMode::preset), PatchLoadResult::notPatch);
    EXPECT_EQ (processor.loadPatchXml (none, PatchMode::state), PatchLoadResult::notPatch);
    EXPECT_FALSE (processor.differsFromPreset (none));

    for (const char* text : { "<a/>", "<orvaltPatch/>" })
        for (auto mode : { PatchMode::preset, PatchMode::state })
        {
            auto xml = parse (text);
            processor.loadPatchXml (xml, mode);
            EXPECT_EQ (xml, nullptr);
            xml = parse (text);
            processor.differsFromPreset (xml);
            EXPECT_EQ (xml, nullptr);
        }
}

TEST (PresetLoad, ResultCodesOfMalformedAndForeignDocuments)
{
    const juce::String entries = value ("ampGain", "0.9") + irEntry ("/new.wav");
    const juce::String id = "deviceProductID=\"com.orvalt.VaskirinBassAmp\"";
    // applied says whether ampGain 0.9 and /new.wav must arrive. Otherwise the state must stay
    // exactly as it was.
    struct Case { const char* name; juce::String text; PatchLoadResult result; bool applied; };
    // Root and Properties names match whatever their letter case, but the product identifier must
    // match exactly and in first place. A missing, non-finite, or overflowing version, or one
    // equal to 2, counts as current. Only a finite version above 2, such as 2.1 or 3.0, gives
    // newerPreset, and that still applies the entries.
    const Case cases[] = {
        { "valid", presetText (entries), PatchLoadResult::presetOk, true },
        { "root in other letter case", presetText (entries, id + " a=\"\" presetVersion=\"2.0\"", "OrvaltPATCH"), PatchLoadResult::presetOk, true },
        { "Properties in other letter case", presetText (entries).replace ("Properties", "PROPERTIES"), PatchLoadResult::presetOk, true },
        { "wrong root", presetText (entries, id, "orvaltPatches"), PatchLoadResult::notPatch, false },
        { "missing Properties", "<orvaltPatch version=\"1.0\"><DeviceName>Vaskirin Bass Amp</DeviceName>" + entries + "</orvaltPatch>", PatchLoadResult::notPatch, false },
        { "foreign product", presetText (entries, "deviceProductID=\"com.other.Amp\" deviceVersion=\"1.0.8\" presetVersion=\"2.0\""), PatchLoadResult::otherProduct, false },
        { "identifier in other case", presetText (entries, "deviceProductID=\"COM.ORVALT.VASKIRINBASSAMP\""), PatchLoadResult::otherProduct, false },
        { "no attributes", presetText (entries, ""), PatchLoadResult::otherProduct, false },
        { "attributes in another order", presetText (entries, "presetVersion=\"2.0\" " + id + " deviceVersion=\"1.0.8\""), PatchLoadResult::otherProduct, false },
        { "newer version", presetText (entries, id + " deviceVersion=\"9.9\" presetVersion=\"3.0\""), PatchLoadResult::newerPreset, true },
        { "version 2", presetText (entries, id + " v=\"\" presetVersion=\"2\""), PatchLoadResult::presetOk, true },
        { "version 2.00", presetText (entries, id + " v=\"\" presetVersion=\"2.00\""), PatchLoadResult::presetOk, true },
        { "version missing", presetText (entries, id), PatchLoadResult::presetOk, true },
        { "version nan", presetText (entries, id + " v=\"\" presetVersion=\"nan\""), PatchLoadResult::presetOk, true },
        { "version inf", presetText (entries, id + " v=\"\" presetVersion=\"inf\""), PatchLoadResult::presetOk, true },
        { "version 1e400", presetText (entries, id + " v=\"\" presetVersion=\"1e400\""), PatchLoadResult::presetOk, true },
        { "version 2.1", presetText (entries, id + " v=\"\" presetVersion=\"2.1\""), PatchLoadResult::newerPreset, true },
    };
    for (const auto& c : cases)
    {
        VaskirinBassAmpAudioProcessor processor;
        // A starting path lets the applied cases show it being replaced.
        processor.setCurrentIrPath ("/old.wav");
        const auto before = processor.getPatchState();
        auto xml = parse (c.text);
        EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::preset), c.result) << c.name;
        if (c.applied)
        {
            EXPECT_EQ (processor.getParameter (P::ampGain), 0.9f) << c.name;
            EXPECT_EQ (processor.getCurrentIrPath(), "/new.wav") << c.name;
        }
        else
        {
            EXPECT_TRUE (sameState (processor.getPatchState(), before)) << c.name;
        }
        EXPECT_TRUE (storedStateIsSane (processor)) << c.name;
    }
}

TEST (PresetLoad, EntriesGoToTheActiveSetWithHostNotificationInDocumentOrder)
{
    VaskirinBassAmpAudioProcessor processor;
    processor.setCurrentProgram (4);
    processor.setActiveChannel (1);
    processor.setCurrentIrPath ("/b.wav");
    processor.setCurrentPresetName ("Mine.ovbp");
    // Clears the flags so the checks below reflect only this load.
    clearFlags (processor);

    NotificationRecorder recorder;
    processor.addListener (&recorder);
    // The text "3" for micTypeA is expected to come back as 0.6, not clamped to 1. dryWet 2.5
    // clamps to 1, gateThr -1 to 0, and ampMidLow nan to 0. The unknown property produces no
    // notification.
    auto xml = parse (presetText (value ("ampVol", "0.25") + "<Value property=\"limOn\" type=\"boolean\">false</Value>"
                                  + value ("noSuchParameter", "1") + value ("micTypeA", "3") + value ("ampVol", "0.75")
                                  + value ("dryWet", "2.5") + value ("gateThr", "-1") + value ("ampMidLow", "nan")));
    EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::preset), PatchLoadResult::presetOk);
    processor.removeListener (&recorder);

    // Notified in document order, the later ampVol last; values clamped as every write is.
    const std::vector<std::pair<int, float>> expected = {
        { P::ampVol, 0.25f }, { P::limOn, 0.0f }, { P::micTypeA, 0.6f }, { P::ampVol, 0.75f },
        { P::dryWet, 1.0f }, { P::gateThr, 0.0f }, { P::ampMidLow, 0.0f },
    };
    EXPECT_EQ (recorder.changes, expected);
    EXPECT_EQ (processor.getParameter (P::ampVol), 0.75f);
    EXPECT_EQ (processor.getParameter (P::micTypeA), 0.6f);
    EXPECT_EQ (processor.getLiveParameter (P::ampVol), 0.75f);
    EXPECT_TRUE (processor.parametersChanged.load());
    EXPECT_FALSE (processor.irFileChanged.load());   // no path entry: the path stays as it was

    const auto state = processor.getPatchState();
    EXPECT_EQ (state.programs[4].sets[1].values[P::ampVol], 0.75f);
    EXPECT_EQ (state.programs[4].sets[0].values[P::ampVol], ParameterTable::defaultValue (P::ampVol));   // set A untouched
    EXPECT_EQ (state.programs[4].sets[1].irPath, "/b.wav");
    EXPECT_EQ (state.programs[4].presetName[1], "Mine.ovbp");   // a preset carries no name

    clearFlags (processor);
    // An empty path entry still counts: it clears the path and raises both flags.
    xml = parse (presetText (irEntry ("")));
    processor.loadPatchXml (xml, PatchMode::preset);
    EXPECT_EQ (processor.getCurrentIrPath(), "");
    EXPECT_TRUE (processor.irFileChanged.load());
    EXPECT_TRUE (processor.parametersChanged.load());
}

// A first-format preset applies autoResample true as written and then switches it off. The host is
// notified of both values in that order.
TEST (PresetLoad, FirstFormatSwitchesResamplingOffAndTellsTheHost)
{
    VaskirinBassAmpAudioProcessor processor;
    NotificationRecorder recorder;
    processor.addListener (&recorder);
    const juce::String firstFormat = "deviceProductID=\"com.orvalt.VaskirinBassAmp\" deviceVersion=\"1.0.0\" presetVersion=\"1.0\"";
    auto xml = parse (presetText ("<Value property=\"autoResample\" type=\"boolean\">true</Value>", firstFormat));
    EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::preset), PatchLoadResult::presetOk);
    processor.removeListener (&recorder);

    const std::vector<std::pair<int, float>> expected = { { P::autoResample, 1.0f }, { P::autoResample, 0.0f } };
    EXPECT_EQ (recorder.changes, expected);
    EXPECT_EQ (processor.getParameter (P::autoResample), 0.0f);

    // While resampling is on again, the set differs from a file of that format.
    const auto text = presetText (value ("ampGain", "0.5"), firstFormat);
    xml = parse (text);
    processor.loadPatchXml (xml, PatchMode::preset);
    xml = parse (text);
    EXPECT_FALSE (processor.differsFromPreset (xml));
    processor.setParameter (P::autoResample, 1.0f);
    xml = parse (text);
    EXPECT_TRUE (processor.differsFromPreset (xml));
}

TEST (PresetCompare, DiffersOnlyBeyondTheWritersPrecision)
{
    struct Case { const char* name; int index; float current; juce::String entry; bool differs; };
    // Values are compared at the writer's precision. 0.123456 matches 0.12346 but not 0.12348.
    // inChannel 0.1 matches item 1, and any limOn above 0 is on. "TRUE" is not read as true, so it
    // differs from 1. An entry that is not finite or names no known property is ignored, and paths
    // compare with letter case.
    const Case cases[] = {
        { "five decimals", P::ampGain, 0.123456f, value ("ampGain", "0.12346"), false },
        { "beyond five decimals", P::ampGain, 0.123456f, value ("ampGain", "0.12348"), true },
        { "choice by its item", P::inChannel, 0.1f, value ("inChannel", "1"), false },
        { "other item", P::inChannel, 0.1f, value ("inChannel", "2"), true },
        { "floor of ampType", P::ampType, 0.99f, value ("ampType", "1"), false },
        { "switch on", P::limOn, 0.3f, "<Value property=\"limOn\" type=\"boolean\">true</Value>", false },
        { "switch text is case-sensitive", P::limOn, 1.0f, "<Value property=\"limOn\" type=\"boolean\">TRUE</Value>", true },
        { "number that is not finite", P::ampGain, 0.0f, value ("ampGain", "inf"), false },
        { "unknown property", P::ampGain, 0.5f, value ("ampGainX", "0.1"), false },
        { "path", P::ampGain, 0.5f, irEntry ("/a.wav"), false },
        { "other path", P::ampGain, 0.5f, irEntry ("/A.wav"), true },
    };
    for (const auto& c : cases)
    {
        VaskirinBassAmpAudioProcessor processor;
        processor.setParameter (c.index, c.current);
        processor.setCurrentIrPath ("/a.wav");
        auto xml = parse (presetText (c.entry));
        EXPECT_EQ (processor.differsFromPreset (xml), c.differs) << c.name;
    }

    // The set against the file it was saved to: the same, until one value moves.
    VaskirinBassAmpAudioProcessor processor;
    juce::Random random (3);
    for (int k = 0; k < ParameterTable::count; ++k)
        processor.setParameter (k, random.nextFloat());
    // A fixed micPanB replaces its random value, so the nudge below has a known size.
    processor.setParameter (P::micPanB, 0.3f);
    processor.setCurrentIrPath ("/x.wav");
    const auto saved = processor.createPatchXml (PatchMode::preset).toString();
    auto xml = parse (saved);
    EXPECT_FALSE (processor.differsFromPreset (xml));
    // 0.30002 is 2e-5 away from the saved 0.3, beyond the five decimals the writer keeps.
    processor.setParameter (P::micPanB, 0.30002f);
    xml = parse (saved);
    EXPECT_TRUE (processor.differsFromPreset (xml));

    // Not a patch: nothing to differ from.
    xml = parse ("<other><Properties>" + value ("ampGain", "0.9") + "</Properties></other>");
    EXPECT_FALSE (processor.differsFromPreset (xml));
}

TEST (PresetLoad, ImpulseResponsePathIsOnlyData)
{
    // A path that would do something if it were ever handed to a shell or used to create a
    // file: it is stored as it stands, and nothing appears on disk.
    ScratchFolder scratch;
    const auto inside = scratch.folder.getChildFile ("made.wav");
    const juce::String path = inside.getFullPathName() + "; touch " + scratch.folder.getChildFile ("pwned").getFullPathName()
                            + " $(id) `id` | cat";
    VaskirinBassAmpAudioProcessor processor;
    // Escaping & and < keeps the path literal through XML parsing, so the stored path must equal
    // the raw string.
    auto xml = parse (presetText (irEntry (juce::String (path).replace ("&", "&amp;").replace ("<", "&lt;"))));
    EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::preset), PatchLoadResult::presetOk);
    EXPECT_EQ (processor.getCurrentIrPath(), path);
    // Runs the timer callback three times so that anything it does with the new path has happened
    // before the folder is counted.
    for (int i = 0; i < 3; ++i)
        processor.timerCallback();
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    juce::MemoryBlock block;
    // The path must also survive a state round trip unchanged and, after the restored processor's
    // timer runs, still create nothing.
    processor.getStateInformation (block);
    VaskirinBassAmpAudioProcessor restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    for (int i = 0; i < 3; ++i)
        restored.timerCallback();
    EXPECT_EQ (restored.getCurrentIrPath(), path);
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
