// The patch format: the text encoding of each parameter, and the factory set written as a
// preset file and as the host's state block, byte for byte against a fixture written by hand
// from the parameter defaults and the format's encodings.

#include "PatchTestSupport.h"

#include "processor/HostStateBlock.h"
#include "processor/PatchEncoding.h"
#include "processor/PresetFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace patch_test;

TEST (PatchEncoding, EachParameterHasTheCodeOfItsKind)
{
    using C = PatchEncoding::Code;
    // One counter per Code enumerator, indexed by its value. The five expected counts add up to
    // 59, the number of Value entries the host-block test expects in each set.
    int counts[5] = {};
    for (int k = 0; k < ParameterTable::count; ++k)
        ++counts[static_cast<int> (PatchEncoding::code (k))];
    EXPECT_EQ (counts[static_cast<int> (C::boolean)], 17);
    EXPECT_EQ (counts[static_cast<int> (C::fixed5)], 36);
    EXPECT_EQ (counts[static_cast<int> (C::floor2)], 1);
    EXPECT_EQ (counts[static_cast<int> (C::ceil5)], 2);
    EXPECT_EQ (counts[static_cast<int> (C::ceil3)], 3);
    for (int k : { P::inChannel, P::cabTypeA, P::cabTypeB })
        EXPECT_EQ (PatchEncoding::code (k), C::ceil3) << k;
    EXPECT_EQ (PatchEncoding::code (P::ampType), C::floor2);
    EXPECT_EQ (PatchEncoding::code (P::micTypeA), C::ceil5);
    EXPECT_EQ (PatchEncoding::code (P::micTypeB), C::ceil5);
    EXPECT_STREQ (PatchEncoding::typeName (P::limOn), "boolean");
    EXPECT_STREQ (PatchEncoding::typeName (P::ampType), "number");
}

TEST (PatchEncoding, WritingAndReadingTexts)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // readBack is what decode gives for text. For a choice that is the item divided by its step
    // count, so it can differ from value.
    struct Case { int index; float value; const char* text; float readBack; };
    // Worked cases: inChannel 0.1 × 3 = 0.3 rounds up to item 1 and reads back as 1/3; micTypeA
    // 0.3 × 5 = 1.5 rounds up to 2 and reads back as 0.4; ampType 0.49 × 2 = 0.98 rounds down to
    // 0. An infinity saturates to an int bound before it is divided back by 5 or 2.
    const Case cases[] = {
        { P::inputVol, 0.123456f, "0.12346", 0.12346f },
        { P::inputVol, 0.0f, "0.00000", 0.0f },
        { P::inputVol, 0.5f, "0.50000", 0.5f },
        { P::inputVol, 1.0f, "1.00000", 1.0f },
        // Choices off their grid are snapped by the writer.
        { P::inChannel, 0.1f, "1", 1.0f / 3.0f },
        { P::ampType, 0.49f, "0", 0.0f },
        { P::ampType, 0.5f, "1", 0.5f },
        { P::ampType, 1.0f, "2", 1.0f },
        { P::micTypeA, 0.3f, "2", 0.4f },
        { P::cabTypeB, 2.0f / 3.0f, "2", 2.0f / 3.0f },
        { P::gateOn, 0.0f, "false", 0.0f },
        { P::gateOn, 0.0001f, "true", 1.0f },
        // Values no processor stores still give finite, integer-safe texts.
        { P::gateOn, nan, "false", 0.0f },
        { P::inChannel, nan, "0", 0.0f },
        { P::micTypeB, inf, "2147483647", 2147483647.0f / 5.0f },
        { P::ampType, -inf, "-2147483648", -2147483648.0f * 0.5f },
        { P::inputVol, nan, "0.00000", 0.0f },
    };
    for (const auto& c : cases)
    {
        // Both directions are checked for each case, so a failure shows the index with either the
        // value or the text.
        EXPECT_EQ (PatchEncoding::encode (c.index, c.value), c.text) << c.index << ' ' << c.value;
        EXPECT_EQ (PatchEncoding::decode (c.index, c.text), c.readBack) << c.index << ' ' << c.text;
    }

    // Only the exact text "true" switches on.
    for (const char* text : { "TRUE", "True", "1", "yes", " true", "true ", "" })
        EXPECT_EQ (PatchEncoding::decode (P::limOn, text), 0.0f) << '"' << text << '"';

    // Numbers that are not finite in single precision read as 0 in every code.
    for (int index : { P::inputVol, P::inChannel, P::ampType, P::micTypeA })
        for (const char* text : { "nan", "inf", "-inf", "1e39", "-1e39", "1e400" })
            EXPECT_EQ (PatchEncoding::decode (index, text), 0.0f) << index << ' ' << text;
}

TEST (PatchEncoding, ReadingInvertsWritingOnEveryGridValue)
{
    for (int k = 0; k < ParameterTable::count; ++k)
    {
        static const float plainValues[] = { 0.0f, 0.00001f, 0.12345f, 0.5f, 0.99999f, 1.0f };
        int items = 0;   // item / (items - 1) for the choices and switches
        // The item count is one more than the code's divisor: ceil3 has items 0 to 3, floor2 has 0
        // to 2, ceil5 has 0 to 5 and boolean has 0 and 1. fixed5 keeps 0 items and is tested on
        // plainValues instead.
        switch (PatchEncoding::code (k))
        {
            case PatchEncoding::Code::boolean: items = 2; break;
            case PatchEncoding::Code::ceil3:   items = 4; break;
            case PatchEncoding::Code::floor2:  items = 3; break;
            case PatchEncoding::Code::ceil5:   items = 6; break;
            case PatchEncoding::Code::fixed5:  break;
        }
        for (int i = 0; i < items; ++i)
        {
            // i / (items - 1) lands exactly on the grid (item 2 of ceil5 is 0.4), so encoding and
            // then decoding must return the identical float.
            const float v = static_cast<float> (i) / static_cast<float> (items - 1);
            EXPECT_EQ (PatchEncoding::decode (k, PatchEncoding::encode (k, v)), v) << k << ' ' << v;
        }
        if (items == 0)
        {
            for (float v : plainValues)
                EXPECT_EQ (PatchEncoding::decode (k, PatchEncoding::encode (k, v)), v) << k << ' ' << v;
        }
    }

    // Every five-decimal value of a plain parameter survives, and the text is its decimal form.
    for (int n = 0; n <= 100000; ++n)
    {
        // n is turned into a double and then a float, so n = 12345 must give "0.12345" and n =
        // 100000 must give "1.00000".
        const float v = static_cast<float> (n / 100000.0);
        const auto text = PatchEncoding::encode (P::micRatio, v);
        // ASSERT stops at the first bad n instead of reporting as many as 100001 failures.
        ASSERT_EQ (PatchEncoding::decode (P::micRatio, text), v) << n;
        char expected[16];
        std::snprintf (expected, sizeof (expected), "%d.%05d", n / 100000, n % 100000);
        ASSERT_EQ (text, expected);
    }
}

TEST (PatchEncoding, ComparisonInTheWritersTerms)
{
    // 0.123456 against 0.12346 is 0.000004 apart; against 0.12348 it is more than 1e-5.
    EXPECT_TRUE (PatchEncoding::sameWithinTolerance (PatchEncoding::comparableValue (P::ampGain, 0.123456f),
                                                     PatchEncoding::comparableText (P::ampGain, "0.12346")));
    EXPECT_FALSE (PatchEncoding::sameWithinTolerance (PatchEncoding::comparableValue (P::ampGain, 0.123456f),
                                                      PatchEncoding::comparableText (P::ampGain, "0.12348")));
    // inChannel 0.1 is written as item 1.
    EXPECT_EQ (PatchEncoding::comparableValue (P::inChannel, 0.1f), 1.0f);
    EXPECT_EQ (PatchEncoding::comparableText (P::inChannel, "1"), 1.0f);
    // ampType 0.99 × 2 = 1.98 floors to item 1, and a switch at 0.3 counts as on, so both compare
    // as the writer would write them.
    EXPECT_EQ (PatchEncoding::comparableValue (P::ampType, 0.99f), 1.0f);
    EXPECT_EQ (PatchEncoding::comparableValue (P::limOn, 0.3f), 1.0f);
    EXPECT_EQ (PatchEncoding::comparableValue (P::limOn, 0.0f), 0.0f);
    // Text is judged by the same exact "true" rule as decode, so "TRUE" compares as off.
    EXPECT_EQ (PatchEncoding::comparableText (P::limOn, "TRUE"), 0.0f);
    // A difference of exactly 1e-5 lies outside the tolerance, and 9e-6 lies inside it.
    EXPECT_FALSE (PatchEncoding::sameWithinTolerance (0.0f, 1e-5f));
    EXPECT_TRUE (PatchEncoding::sameWithinTolerance (0.0f, 9e-6f));
}

namespace
{
    juce::String fileText (const juce::File& file)
    {
        // The whole file is read as bytes and decoded as UTF-8; a failed load is reported and
        // gives the text of an empty block.
        juce::MemoryBlock bytes;
        EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), static_cast<int> (bytes.getSize()));
    }

    // The hand-written entries of the factory set, one per line of the fixture, without their
    // indentation.
    juce::String factoryEntries()
    {
        juce::StringArray lines;
        lines.addLines (fileText (fixture ("ClassicJbass.ovbp")));
        juce::String entries;
        for (const auto& line : lines)
        {
            const auto trimmed = line.trim();
            // Only trimmed lines that open a Value or Text element are kept, joined with nothing
            // between them, which is the single-line form the host block embeds.
            if (trimmed.startsWith ("<Value ") || trimmed.startsWith ("<Text "))
                entries += trimmed;
        }
        return entries;
    }
}

TEST (PatchGolden, FactorySetAsPresetFile)
{
    VaskirinBassAmpAudioProcessor processor;
    ScratchFolder scratch;
    const auto target = scratch.folder.getChildFile ("Classic Jbass.ovbp");
    ASSERT_TRUE (PresetFile::write (target, processor.createPatchXml (PatchMode::preset)));

    juce::MemoryBlock written, expected;
    ASSERT_TRUE (target.loadFileAsData (written));
    ASSERT_TRUE (fixture ("ClassicJbass.ovbp").loadFileAsData (expected));
    // The comparison is byte for byte, so the header, indentation and line endings must all match;
    // on failure the written text is printed.
    EXPECT_EQ (written, expected) << fileText (target);
}

TEST (PatchGolden, FactoryStateAsHostBlock)
{
    VaskirinBassAmpAudioProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const juce::String entries = factoryEntries();
    // "<Value " is seven characters long, so the length lost by removing every occurrence, divided
    // by seven, counts the entries: 59 × 7 means 59 number entries.
    ASSERT_EQ (entries.length() - entries.replace ("<Value ", "").length(), 59 * 7);
    // The factory set has an empty irPath, and that entry comes last.
    ASSERT_TRUE (entries.endsWith ("<Text property=\"irPath\" type=\"text\"></Text>"));
    juce::String text = "<orvaltPatch version=\"1.0\"><DeviceName>Vaskirin Bass Amp</DeviceName>"
                        "<Properties deviceProductID=\"com.orvalt.VaskirinBassAmp\" deviceVersion=\"1.0.8\" presetVersion=\"2.0\" activePreset=\"0\">";
    // Each of the 12 programs repeats the factory entries in both channels, with the fixture's
    // file name as presetPath, and program 0 and set 0 active.
    for (int i = 0; i < 12; ++i)
    {
        text << "<Preset preset=\"" << i << "\" activeChannel=\"0\">";
        for (int j = 0; j < 2; ++j)
            text << "<Channel channel=\"" << j << "\" presetPath=\"Classic Jbass.ovbp\">" << entries << "</Channel>";
        text << "</Preset>";
    }
    text << "</Properties></orvaltPatch>";

    // Expected block: four marker bytes, the text length as four bytes with the lowest first, the
    // UTF-8 text, and one zero byte, so n + 9 bytes in all. For n = 0x12345 the length bytes would
    // be 45 23 01 00.
    const auto n = text.getNumBytesAsUTF8();
    juce::MemoryBlock expected;
    expected.append ("VC2!", 4);
    const unsigned char length[4] = { static_cast<unsigned char> (n & 0xff), static_cast<unsigned char> ((n >> 8) & 0xff),
                                      static_cast<unsigned char> ((n >> 16) & 0xff), static_cast<unsigned char> ((n >> 24) & 0xff) };
    expected.append (length, 4);
    expected.append (text.toRawUTF8(), n);
    // Appends one byte of the string literal, which is its terminating zero.
    expected.append ("", 1);

    // The size is checked first, so a length mismatch stops the test before the full byte
    // comparison.
    ASSERT_EQ (block.getSize(), expected.getSize());
    EXPECT_EQ (block, expected);
    EXPECT_EQ (block.getSize() - 9, n);
}

TEST (PatchGolden, PresetOfTheActiveSetOnly)
{
    // Program 3 with set B active: the file holds set B's values and path, and nothing of the
    // program, the A/B choice or the preset name.
    VaskirinBassAmpAudioProcessor processor;
    processor.setCurrentProgram (3);
    // This 0.25 goes to set A; the 0.75 set after the switch goes to set B, so only "0.75000"
    // belongs in the file.
    processor.setParameter (P::ampGain, 0.25f);
    processor.setActiveChannel (1);
    processor.setParameter (P::ampGain, 0.75f);
    processor.setCurrentIrPath ("/irs/b.wav");
    processor.setCurrentPresetName ("Slap/Bright.ovbp");

    const auto xml = processor.createPatchXml (PatchMode::preset);
    // The text is single-line and has no header, so the contains checks below match whole elements
    // on one line.
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_TRUE (text.contains ("<Value property=\"ampGain\" type=\"number\">0.75000</Value>")) << text;
    EXPECT_TRUE (text.contains ("<Text property=\"irPath\" type=\"text\">/irs/b.wav</Text>")) << text;
    for (const char* absent : { "activePreset", "<Preset", "<Channel", "Bright", "0.25000" })
        EXPECT_FALSE (text.contains (absent)) << absent;

    // Any mode other than the state layout writes a preset.
    const auto other = processor.createPatchXml (static_cast<PatchMode> (7));
    // Passing false keeps the attribute order significant, so the output of the unnamed mode must
    // match the preset output exactly, not just in content.
    EXPECT_TRUE (other.isEquivalentTo (&xml, false));
}
