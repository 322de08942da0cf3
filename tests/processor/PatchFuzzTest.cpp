// Mutated state blocks and preset files, from a state with values and paths everywhere: loading
// them never crashes and always leaves every stored value finite and inside 0..1.

#include "PatchTestSupport.h"

#include "processor/PatchXml.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace patch_test;

namespace
{
    // Tokens that mutate splices into the text: non-finite and out-of-range numbers, broken or
    // unknown entities, stray markup, texts with program or set numbers outside the model, and raw
    // high bytes.
    const char* const nastyTokens[] = {
        "nan", "-nan", "inf", "-inf", "1e39", "-1e39", "1e400", "1e-400", "9999999999999999999999",
        "-2147483649", "0x7f", "", " ", "true", "TRUE", "-", ".", "1e", "\"", "<", ">", "&", "&amp;",
        "&#0;", "&#xffffffff;", "&unknown;", "<Value property=\"ampGain\">inf</Value>", "</Channel>",
        "<Preset preset=\"12\" activeChannel=\"7\">", "activeChannel=\"-1\"", "activePreset=\"99\"", "\xc3", "\xff\xfe",
    };

    // Makes one to six random edits to a copy of the text. The loop stops early once an edit
    // leaves the text empty, so an empty input comes back unchanged.
    std::string mutate (std::string text, juce::Random& random)
    {
        const int edits = 1 + random.nextInt (6);
        for (int e = 0; e < edits && ! text.empty(); ++e)
        {
            // nextInt (n) returns 0..n-1, so at is always a valid index into the current text.
            // That is what keeps text[at], erase, insert and substr below in range.
            const auto at = static_cast<std::size_t> (random.nextInt (static_cast<int> (text.size())));
            switch (random.nextInt (6))
            {
                case 0:   // flip a byte
                    text[at] = static_cast<char> (random.nextInt (256));
                    break;
                case 1:   // drop a stretch
                    // std::string::erase and substr clamp the count to what follows at, so a
                    // length that runs past the end cuts only to the end.
                    text.erase (at, static_cast<std::size_t> (random.nextInt (64)));
                    break;
                case 2:   // repeat a stretch
                    text.insert (at, text.substr (at, static_cast<std::size_t> (random.nextInt (256))));
                    break;
                case 3:   // insert a token
                    text.insert (at, nastyTokens[random.nextInt (static_cast<int> (std::size (nastyTokens)))]);
                    break;
                // Both 4 and 5 land here, so this edit is picked twice as often as each of the
                // others. It replaces the text between the next '>' and the '<' after it with a
                // token. For example, in <Value>0.5</Value> the 0.5 becomes "inf". When either
                // character is missing, nothing changes.
                default:  // replace a number or a switch text by a token
                {
                    const auto open = text.find ('>', at);
                    // npos is carried over into close, so the single check below covers both
                    // searches failing.
                    const auto close = open == std::string::npos ? open : text.find ('<', open);
                    if (close != std::string::npos)
                        text.replace (open + 1, close - open - 1, nastyTokens[random.nextInt (static_cast<int> (std::size (nastyTokens)))]);
                    break;
                }
            }
        }
        return text;
    }

    // Gives every one of the 12 programs and both sets random values for each parameter. It also
    // gives each set an IR path containing markup characters and a non-ASCII character, and a
    // preset name. The result is a state with data everywhere for the fuzz tests to mutate.
    void fillWithValues (VaskirinBassAmpAudioProcessor& processor, juce::Random& random)
    {
        for (int i = 0; i < 12; ++i)
        {
            processor.setCurrentProgram (i);
            for (int j = 0; j < 2; ++j)
            {
                processor.setActiveChannel (j);
                for (int k = 0; k < ParameterTable::count; ++k)
                    processor.setParameter (k, random.nextFloat());
                processor.setCurrentIrPath ("/irs/" + juce::String (i) + "/" + juce::String (j) + " <&> " + juce::String::charToString (0x263a) + ".wav");
                processor.setCurrentPresetName ("Set " + juce::String (i) + juce::String (j) + ".ovbp");
            }
        }
        processor.setCurrentProgram (random.nextInt (12));
    }
}

// One processor takes all 300 mutated blocks in turn, so each load starts from whatever the
// previous load left behind.
TEST (PatchFuzz, MutatedStateBlocks)
{
    juce::Random random (0x5eed);
    VaskirinBassAmpAudioProcessor source;
    fillWithValues (source, random);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    // The explicit size copies the block byte for byte, zero bytes included.
    const std::string original (static_cast<const char*> (block.getData()), block.getSize());

    VaskirinBassAmpAudioProcessor processor;
    for (int iteration = 0; iteration < 300; ++iteration)
    {
        std::string mutated = original;
        // In one iteration out of four, a single byte of the eight-byte header is changed.
        // Otherwise the header is kept and only what follows it is mutated.
        if (random.nextInt (4) == 0)
        {
            // The header too: the length field and the magic number.
            const auto at = static_cast<std::size_t> (random.nextInt (8));
            mutated[at] = static_cast<char> (random.nextInt (256));
        }
        else
        {
            mutated = original.substr (0, 8) + mutate (original.substr (8), random);
        }
        processor.setStateInformation (mutated.data(), static_cast<int> (mutated.size()));
        // ASSERT stops at the first bad iteration, and its number is printed so it can be
        // reproduced from the fixed seed.
        ASSERT_TRUE (storedStateIsSane (processor)) << "iteration " << iteration;

        // What was loaded can be written and read again.
        juce::MemoryBlock again;
        // Whatever state was accepted must survive a second write and read into a fresh processor,
        // with the same current program.
        processor.getStateInformation (again);
        VaskirinBassAmpAudioProcessor reloaded;
        reloaded.setStateInformation (again.getData(), static_cast<int> (again.getSize()));
        ASSERT_TRUE (storedStateIsSane (reloaded)) << "iteration " << iteration;
        ASSERT_EQ (reloaded.getCurrentProgram(), processor.getCurrentProgram());
    }
}

// Each mutant is parsed twice because loadPatchXml and differsFromPreset each take the pointer,
// and the load tests expect both to leave it null.
TEST (PatchFuzz, MutatedPresetFiles)
{
    juce::Random random (0xfeed);
    VaskirinBassAmpAudioProcessor source;
    fillWithValues (source, random);
    const std::string original = source.createPatchXml (PatchMode::preset).toString().toStdString();

    VaskirinBassAmpAudioProcessor processor;
    int applied = 0;
    for (int iteration = 0; iteration < 1000; ++iteration)
    {
        const auto mutated = mutate (original, random);
        // Decodes the mutated bytes, which may no longer be valid UTF-8, into the text handed to
        // the parser.
        const auto text = juce::String::fromUTF8 (mutated.data(), static_cast<int> (mutated.size()));
        auto xml = PatchXml::parseDocument (text);
        auto again = PatchXml::parseDocument (text);
        const auto result = processor.loadPatchXml (xml, PatchMode::preset);
        // Only presetOk and newerPreset count as applied, and the final check asks for more than
        // 100 of these out of 1000.
        applied += result == PatchLoadResult::presetOk || result == PatchLoadResult::newerPreset ? 1 : 0;
        // The result is ignored. The call only has to return without crashing and leave the stored
        // state sane.
        processor.differsFromPreset (again);
        // The message carries the whole mutated text, so a failing input can be replayed directly.
        ASSERT_TRUE (storedStateIsSane (processor)) << "iteration " << iteration << '\n' << mutated;
    }
    // Many mutations still reach the entries; the rest (a stray '<' or '&', a cut tag) leave
    // no whole document, which is refused as a whole.
    EXPECT_GT (applied, 100);
}
