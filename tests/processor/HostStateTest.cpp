// The host's state block (its layout, and blocks that are not one), program names from preset
// names, the presets folder and the replacement of preset files on disk.

#include "ForkedCall.h"
#include "PatchTestSupport.h"

#include "processor/HostStateBlock.h"
#include "processor/PatchXml.h"
#include "processor/PresetFile.h"
#include "processor/PresetsFolder.h"

#include <gtest/gtest.h>

#include <cstring>

#if defined(_WIN32)
    #include <windows.h>
    #include <shlobj.h>
#else
    #include <sys/resource.h>
#endif

using namespace patch_test;

namespace
{
#if defined(_WIN32)
    // The user's documents folder as the Windows shell names it.
    juce::File shellDocumentsFolder()
    {
        WCHAR path[MAX_PATH] = {};
        if (FAILED (SHGetFolderPathW (nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
            return {};
        return juce::File (juce::String (path));
    }
#endif

    juce::MemoryBlock blockOf (const std::string& text, int lengthField, bool terminator = true)
    {
        juce::MemoryBlock block;
        block.append ("VC2!", 4);
        const auto n = static_cast<uint32_t> (lengthField);
        const unsigned char length[4] = { static_cast<unsigned char> (n), static_cast<unsigned char> (n >> 8),
                                          static_cast<unsigned char> (n >> 16), static_cast<unsigned char> (n >> 24) };
        block.append (length, 4);
        block.append (text.data(), text.size());
        if (terminator)
            block.append ("", 1);
        return block;
    }

    const std::string smallState = "<orvaltPatch><Properties a=\"\" b=\"\" c=\"2.0\" activePreset=\"3\">"
                                    "<Preset/><Preset/><Preset/><Preset preset=\"3\" activeChannel=\"1\"><Channel/>"
                                    "<Channel channel=\"1\" presetPath=\"B.ovbp\"><Value property=\"ampGain\" type=\"number\">0.25000</Value></Channel>"
                                    "</Preset></Properties></orvaltPatch>";
}

TEST (HostState, BlocksThatAreNotAStateChangeNothing)
{
    const auto good = blockOf (smallState, static_cast<int> (smallState.size()));
    struct Case { const char* name; juce::MemoryBlock block; int size; };
    juce::MemoryBlock otherMagic (good);
    static_cast<char*> (otherMagic.getData())[0] = 'W';
    const Case cases[] = {
        { "empty", {}, 0 },
        { "header only", good, 8 },
        { "other magic", otherMagic, static_cast<int> (otherMagic.getSize()) },
        { "length 0", blockOf (smallState, 0), static_cast<int> (good.getSize()) },
        { "negative length", blockOf (smallState, -5), static_cast<int> (good.getSize()) },
        { "not XML", blockOf ("this is no XML <", 16), 25 },
        { "cut in the middle", good, static_cast<int> (good.getSize()) / 2 },
        { "length beyond the block", blockOf (smallState, 1 << 30, false), 0 },
        { "another root", blockOf ("<state><Properties/></state>", 28), 37 },
        { "document type", blockOf ("<!DOCTYPE orvaltPatch [<!ENTITY x \"&x;\">]><orvaltPatch><Properties>&x;</Properties></orvaltPatch>", 1000), 0 },
    };
    for (const auto& c : cases)
    {
        VaskirinBassAmpAudioProcessor processor;
        processor.setCurrentProgram (1);
        processor.setParameter (P::ampGain, 0.5f);
        const auto before = processor.getPatchState();
        const int size = c.size > 0 || c.block.isEmpty() ? c.size : static_cast<int> (c.block.getSize());
        processor.setStateInformation (c.block.getData(), size);
        EXPECT_TRUE (sameState (processor.getPatchState(), before)) << c.name;
    }

    VaskirinBassAmpAudioProcessor processor;
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (good.getData(), -1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST (HostState, ReadsWithOrWithoutDeclarationAndNeverPastTheBlock)
{
    struct Case { const char* name; juce::MemoryBlock block; };
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + smallState;
    const Case cases[] = {
        { "as written", blockOf (smallState, static_cast<int> (smallState.size())) },
        { "with a declaration", blockOf (declared, static_cast<int> (declared.size())) },
        { "no zero byte", blockOf (smallState, static_cast<int> (smallState.size()), false) },
    };
    for (const auto& c : cases)
    {
        VaskirinBassAmpAudioProcessor processor;
        processor.setStateInformation (c.block.getData(), static_cast<int> (c.block.getSize()));
        EXPECT_EQ (processor.getCurrentProgram(), 3) << c.name;
        EXPECT_EQ (processor.getActiveChannel(), 1) << c.name;
        EXPECT_EQ (processor.getParameter (P::ampGain), 0.25f) << c.name;
        EXPECT_EQ (processor.getCurrentPresetName(), "B.ovbp") << c.name;
    }

    // A length that stops the text early: only the bytes it covers are read, here no document.
    const auto cut = blockOf (smallState, 20);
    EXPECT_EQ (HostStateBlock::unpack (cut.getData(), static_cast<int> (cut.getSize())), nullptr);

    // Text that is not UTF-8 is not a document: a lead byte without its continuation bytes,
    // inside the text or cut off by the end of the block.
    const std::string accented = "<orvaltPatch a=\"caf\xc3\xa9\"/>";
    const auto valid = blockOf (accented, static_cast<int> (accented.size()));
    auto xml = HostStateBlock::unpack (valid.getData(), static_cast<int> (valid.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("a"), "caf" + juce::String::charToString (0xe9));
    for (const std::string& text : { std::string ("<orvaltPatch a=\"\xc3\"/>"), accented + "\xf0\x9f" })
    {
        const auto block = blockOf (text, static_cast<int> (text.size()), false);
        EXPECT_EQ (HostStateBlock::unpack (block.getData(), static_cast<int> (block.getSize())), nullptr);
    }
}

TEST (HostState, ParsingRefusesWhatNoPatchContains)
{
    // Entity definitions and deep nesting would make the parser recurse or expand as far as
    // the text asks.
    juce::String deep;
    for (int i = 0; i < 100000; ++i)
        deep << "<a>";
    const juce::String shallow = "<a><b><c><d><e><f/></e></d></c></b></a>";
    const juce::String tricky = "<a x=\"/>\"><a y='/>'><!-- <a> --><![CDATA[<a><a>]]></a></a>";
    EXPECT_EQ (PatchXml::parseDocument (deep), nullptr);
    EXPECT_EQ (PatchXml::parseDocument ("<!DOCTYPE a [<!ENTITY x \"&x;&x;\">]><a>&x;</a>"), nullptr);
    EXPECT_EQ (PatchXml::parseDocument ("<!doctype a SYSTEM \"/etc/passwd\"><a>&x;</a>"), nullptr);
    EXPECT_NE (PatchXml::parseDocument (shallow), nullptr);
    EXPECT_NE (PatchXml::parseDocument (tricky), nullptr);

    juce::String fooled;   // quoted "/>" must not hide the depth
    for (int i = 0; i < 40; ++i)
        fooled << "<a x=\"/>\">";
    for (int i = 0; i < 40; ++i)
        fooled << "</a>";
    EXPECT_EQ (PatchXml::parseDocument (fooled), nullptr);

    const auto block = blockOf (deep.toStdString(), static_cast<int> (deep.getNumBytesAsUTF8()));
    VaskirinBassAmpAudioProcessor processor;
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST (HostState, ProcessingInstructionFollowedByTextIsRefusedWithoutHanging)
{
    // The framework's parser loops forever on a processing instruction followed by text inside
    // an element; the state call and the preset reader must refuse such text before it gets
    // there. Each runs in a child process that is killed if it hangs.
    VaskirinBassAmpAudioProcessor source;
    source.setParameter (P::ampGain, 0.25f);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    const std::string stateText (static_cast<const char*> (state.getData()) + 8, state.getSize() - 9);
    const auto presetFileText = source.createPatchXml (PatchMode::preset).toString (PresetFile::textFormat()).toStdString();

    const auto inject = [] (std::string text) {
        const auto at = text.find ("0.25000</Value>");
        return text.replace (at, 7, "<?x?>0.75000");
    };
    const std::string documents[] = { "<a><?x?>b</a>", inject (stateText), inject (presetFileText) };

    ScratchFolder scratch;
    for (const auto& text : documents)
    {
        const auto block = blockOf (text, static_cast<int> (text.size()));
        const auto file = scratch.folder.getChildFile ("Instruction.ovbp");
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        VaskirinBassAmpAudioProcessor processor;
        processor.setCurrentProgram (2);
        const auto before = processor.getPatchState();
        const int result = forked_call::run ([&] {
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            const bool stateKept = sameState (processor.getPatchState(), before);
            const bool presetRefused = PresetFile::read (file) == nullptr;
            return stateKept && presetRefused ? 0 : 1;
        });
        EXPECT_EQ (result, 0) << (result == forked_call::timedOut ? "hung: " : "accepted: ") << text.substr (0, 80);
    }
}

TEST (HostState, BlockCutShortOrUnfinishedChangesNothing)
{
    // A whole state with a value in every set; cut right after a "</" in the fourth program,
    // the framework's parser would close the open elements and read programs 0 to 3.
    VaskirinBassAmpAudioProcessor source;
    for (int i = 0; i < 12; ++i)
    {
        source.setCurrentProgram (i);
        source.setParameter (P::ampGain, 0.01f * static_cast<float> (i + 1));
    }
    source.setCurrentProgram (7);
    juce::MemoryBlock whole;
    source.getStateInformation (whole);
    const std::string text (static_cast<const char*> (whole.getData()) + 8, whole.getSize() - 9);
    std::size_t preset = 0;
    for (int i = 0; i < 4; ++i)
        preset = text.find ("<Preset ", preset + 1);
    const auto cutAt = text.find ("</", text.find ("ampGain", preset)) + 2;
    const std::string cut = text.substr (0, cutAt);

    std::string withZero = text;
    withZero[cutAt] = 0;

    struct Case { const char* name; juce::MemoryBlock block; int size; };
    const Case cases[] = {
        { "text shorter than the header says", whole, static_cast<int> (8 + cutAt) },
        { "header matching the cut text", blockOf (cut, static_cast<int> (cut.size())), 0 },
        { "zero byte inside the text", blockOf (withZero, static_cast<int> (withZero.size())), 0 },
    };
    for (const auto& c : cases)
    {
        VaskirinBassAmpAudioProcessor processor;
        processor.setCurrentProgram (4);
        processor.setParameter (P::ampGain, 0.5f);
        const auto before = processor.getPatchState();
        processor.setStateInformation (c.block.getData(), c.size > 0 ? c.size : static_cast<int> (c.block.getSize()));
        EXPECT_TRUE (sameState (processor.getPatchState(), before)) << c.name;
        EXPECT_EQ (processor.getCurrentProgram(), 4) << c.name;
    }

    // The whole block loads, and is written back the same.
    VaskirinBassAmpAudioProcessor processor;
    processor.setStateInformation (whole.getData(), static_cast<int> (whole.getSize()));
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    juce::MemoryBlock again;
    processor.getStateInformation (again);
    EXPECT_EQ (again, whole);
}

TEST (ProgramNames, LastComponentWithoutExtensionWhicheverSeparator)
{
    struct Case { const char* presetName; const char* programName; };
    const Case cases[] = {
        { "Classic Jbass.ovbp", "Classic Jbass" },
        { "Slap\\Bright.ovbp", "Bright" },
        { "Slap/Bright.ovbp", "Bright" },
        { "Deep\\Slap/Bright.ovbp", "Bright" },
        { "Live.Take.ovbp", "Live.Take" },
        { "", "VaskirinBassAmp" },
        { "\\", "VaskirinBassAmp" },
        { "Slap\\", "Slap" },
        { "Slap//", "Slap" },
        { "No Extension", "No Extension" },
        { "v1.2\\Plain", "Plain" },
        { ".ovbp", ".ovbp" },
        { "Slap\\.hidden", ".hidden" },
        { "C:\\Users\\me\\Documents\\Orvalt\\Presets\\VaskirinBassAmp\\Round.ovbp", "Round" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PresetsFolder::programName (c.presetName), c.programName) << '"' << c.presetName << '"';
}

TEST (PresetsFolder, CreatedWithItsParentsOnceBelowTheDocumentsFolder)
{
    ScratchFolder documents;
    const auto folder = PresetsFolder::locationIn (documents.folder);
#if defined(_WIN32)
    EXPECT_EQ (folder.getFullPathName(), documents.folder.getFullPathName() + "\\Orvalt\\Presets\\VaskirinBassAmp");
#else
    EXPECT_EQ (folder.getFullPathName(), documents.folder.getFullPathName() + "/Orvalt/Presets/VaskirinBassAmp");
#endif
    EXPECT_FALSE (documents.folder.getChildFile ("Orvalt").exists());

    EXPECT_TRUE (PresetsFolder::ensure (folder));
    EXPECT_TRUE (folder.isDirectory());
    const auto created = folder.getCreationTime();
    EXPECT_TRUE (PresetsFolder::ensure (folder));
    EXPECT_EQ (folder.getCreationTime(), created);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // A file where a folder should be: reported, not replaced.
    ScratchFolder other;
    ASSERT_TRUE (other.folder.getChildFile ("Orvalt").replaceWithText ("not a folder"));
    EXPECT_FALSE (PresetsFolder::ensure (PresetsFolder::locationIn (other.folder)));
    EXPECT_TRUE (other.folder.getChildFile ("Orvalt").existsAsFile());

    // The user's folder is built from the documents location.
    EXPECT_EQ (PresetsFolder::location(), PresetsFolder::locationIn (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)));
#if defined(_WIN32)
    ASSERT_NE (shellDocumentsFolder(), juce::File());
    EXPECT_EQ (PresetsFolder::location(), PresetsFolder::locationIn (shellDocumentsFolder()));
#endif
}

TEST (PresetFile, WrittenWholeOrNotAtAll)
{
    ScratchFolder scratch;
    const auto target = scratch.folder.getChildFile ("Sub").getChildFile ("Good.ovbp");
    VaskirinBassAmpAudioProcessor processor;
    processor.setParameter (P::ampGain, 0.25f);

    ASSERT_TRUE (PresetFile::write (target, processor.createPatchXml (PatchMode::preset)));
    const auto original = target.loadFileAsString();
    EXPECT_TRUE (original.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));

    // A writer that fails half-way: the previous file stays, and no temporary file is left.
    EXPECT_FALSE (PresetFile::replaceAtomically (target, [] (juce::OutputStream& out) {
        out << "<orvaltPatch version=\"1.0\"><Devi";
        return false;
    }));
    EXPECT_EQ (target.loadFileAsString(), original);
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Where no file can go: a folder in the way, or a file where the parent folder should be.
    EXPECT_FALSE (PresetFile::write (scratch.folder.getChildFile ("Sub"), processor.createPatchXml (PatchMode::preset)));
    EXPECT_FALSE (PresetFile::write (target.getChildFile ("Inner.ovbp"), processor.createPatchXml (PatchMode::preset)));
    EXPECT_EQ (target.loadFileAsString(), original);

    // Replacing with new content, and reading it back into another processor.
    processor.setParameter (P::ampGain, 0.75f);
    ASSERT_TRUE (PresetFile::write (target, processor.createPatchXml (PatchMode::preset)));
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    VaskirinBassAmpAudioProcessor reader;
    auto xml = PresetFile::read (target);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (reader.loadPatchXml (xml, PatchMode::preset), PatchLoadResult::presetOk);
    EXPECT_EQ (reader.getParameter (P::ampGain), 0.75f);

    EXPECT_EQ (PresetFile::read (scratch.folder.getChildFile ("Missing.ovbp")), nullptr);
    EXPECT_EQ (PresetFile::read (scratch.folder), nullptr);
}

#if ! defined(_WIN32)
TEST (PresetFile, ShortWriteUnderAFileSizeLimitKeepsTheOldFile)
{
    // A full disk, a quota or a file-size limit cuts the last write short without an error from
    // the stream. Under a file-size limit (in a child process, with the signal it raises
    // ignored) the write must report failure and leave the previous file whole.
    ScratchFolder scratch;
    const auto target = scratch.folder.getChildFile ("Limited.ovbp");
    VaskirinBassAmpAudioProcessor processor;
    ASSERT_TRUE (PresetFile::write (target, processor.createPatchXml (PatchMode::preset)));
    const auto original = target.loadFileAsString();
    processor.setParameter (P::ampGain, 0.75f);
    const auto replacement = processor.createPatchXml (PatchMode::preset);

    const auto size = static_cast<rlim_t> (target.getSize());
    for (const rlim_t limit : { rlim_t { 0 }, size / 2, size - 1 })
    {
        const int result = forked_call::run ([&] {
            std::signal (SIGXFSZ, SIG_IGN);
            const rlimit fileSize { limit, limit };
            if (setrlimit (RLIMIT_FSIZE, &fileSize) != 0)
                return 2;
            return PresetFile::write (target, replacement) ? 1 : 0;
        });
        EXPECT_EQ (result, 0) << "limit " << limit;
        EXPECT_EQ (target.loadFileAsString(), original) << "limit " << limit;
        EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "limit " << limit;
    }

    // Without a limit the same write goes through.
    ASSERT_TRUE (PresetFile::write (target, replacement));
    EXPECT_NE (target.loadFileAsString(), original);
}
#endif

TEST (PresetFile, FilesFarLargerThanAPresetAreNotRead)
{
    // A valid preset padded past the limit with white space (which the parser would accept)
    // is refused without being read; the same preset at its own size reads.
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("Huge.ovbp");
    VaskirinBassAmpAudioProcessor processor;
    ASSERT_TRUE (PresetFile::write (file, processor.createPatchXml (PatchMode::preset)));
    ASSERT_NE (PresetFile::read (file), nullptr);

    const auto text = file.loadFileAsString();
    const auto padding = std::string (static_cast<size_t> (PresetFile::maxFileBytes), ' ');
    ASSERT_TRUE (file.replaceWithText (text + juce::String (padding)));
    EXPECT_GT (file.getSize(), PresetFile::maxFileBytes);
    EXPECT_EQ (PresetFile::read (file), nullptr);
}

TEST (PresetFile, FactoryFixtureLoadsAsTheFactorySet)
{
    VaskirinBassAmpAudioProcessor processor;
    juce::Random random (11);
    for (int k = 0; k < ParameterTable::count; ++k)
        processor.setParameter (k, random.nextFloat());
    auto xml = PresetFile::read (fixture ("ClassicJbass.ovbp"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::preset), PatchLoadResult::presetOk);
    for (int k = 0; k < ParameterTable::count; ++k)
        EXPECT_NEAR (processor.getParameter (k), ParameterTable::defaultValue (k), 5e-6) << k;
    xml = PresetFile::read (fixture ("ClassicJbass.ovbp"));
    EXPECT_FALSE (processor.differsFromPreset (xml));
}

TEST (PresetFile, FactorySetReadsTheSameInOtherWritersLayouts)
{
    // The same preset as the framework's writer lays it out by default (line ends CR LF,
    // attributes wrapped past 60 columns), behind a byte-order mark, and with a comment:
    // attributes are read by position, so none of this may matter.
    const auto original = fixture ("ClassicJbass.ovbp").loadFileAsString();
    const juce::String wrapped = original.replace ("deviceVersion=\"1.0.8\" presetVersion", "deviceVersion=\"1.0.8\"\n              presetVersion")
                                         .replace ("\n", "\r\n");
    ASSERT_NE (wrapped, original.replace ("\n", "\r\n"));
    const juce::String variants[] = {
        wrapped,
        juce::String::fromUTF8 ("\xef\xbb\xbf") + original,
        original.replace ("<DeviceName>", "<!-- saved by hand --><DeviceName>"),
    };

    ScratchFolder scratch;
    for (const auto& text : variants)
    {
        const auto file = scratch.folder.getChildFile ("Variant.ovbp");
        ASSERT_TRUE (file.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8()));

        VaskirinBassAmpAudioProcessor processor;
        juce::Random random (5);
        for (int k = 0; k < ParameterTable::count; ++k)
            processor.setParameter (k, random.nextFloat());
        processor.setCurrentIrPath ("/old.wav");
        auto xml = PresetFile::read (file);
        ASSERT_NE (xml, nullptr) << text;
        EXPECT_EQ (processor.loadPatchXml (xml, PatchMode::preset), PatchLoadResult::presetOk) << text;
        for (int k = 0; k < ParameterTable::count; ++k)
            EXPECT_NEAR (processor.getParameter (k), ParameterTable::defaultValue (k), 5e-6) << k;
        EXPECT_EQ (processor.getCurrentIrPath(), "");
        xml = PresetFile::read (file);
        EXPECT_FALSE (processor.differsFromPreset (xml)) << text;
    }
}
